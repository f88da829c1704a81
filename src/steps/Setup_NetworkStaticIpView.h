#pragma once
// The static address form of the network step: the recorder's new address, subnet mask,
// gateway and two DNS servers, four octet fields each. It fills itself from the recorder's
// record, checks every row (the address must be a private one), pings the gateway and the new
// address before the step may go on, shows each problem in a note beside its row, and builds
// the record the step sends to the recorder.
// Dormant with the network step (Setup_NetworkView.h): no page of the wizard leads there.

#include "device/TZarvoReply.h"
#include "controls/furniture/ContentBox.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class CustomTextFieldFormatter;
class QLabel;
class QLineEdit;
namespace Ui {
class Setup_NetworkStaticIpView;
}

class Setup_NetworkStaticIpView : public QWidget {
    Q_OBJECT
public:
    // One echo request to a dotted address; result(true) when it was answered. Reports once,
    // later, unless context is gone by then.
    using PingFacility = std::function<void(const QString& address, QObject* context, std::function<void(bool)> result)>;

    explicit Setup_NetworkStaticIpView(QWidget* parent = nullptr);
    ~Setup_NetworkStaticIpView() override;

    // The ping of every form (null: the ICMP echo with its 1 s limit).
    static void setPingFacility(PingFacility facility);

    void showNetworkInfo(const TZarvoReply* record);
    // The form's record with the five rows written in, or null when a row fails its check
    // (its note then says why).
    TZarvoReply* getNetworkInfo();

    void pingItForGateway();
    void pingIt();
    void pingResultForGateway(bool answered);
    void pingResult(bool answered);

    // The octet rules; each takes the four texts of a row, first octet first.
    static bool checkAddress(const QString& a1, const QString& a2, const QString& a3, const QString& a4);
    static bool checkIP(const QString& a1, const QString& a2, const QString& a3, const QString& a4);
    static bool checkMask(const QString& a1, const QString& a2, const QString& a3, const QString& a4);
    static bool checkPrivateIPValid(const QString& a1, const QString& a2, const QString& a3, const QString& a4);
    // An octet text read as an integer: leading white space, optional sign, digits up to the
    // first other character; 0 when there are none; clamped to the int range.
    static int octetValue(const QString& text);

    void clearNote();
    void onChanged();
    void setFailToSetStaticIP(int fail) { failToSetStaticIP = fail; }
    void setFailIP(const QString& ip) { failIP = ip; }

    Q_SLOT void pageShown();

    QString getOriginalIP() const { return originalIP; }
    QString getNewIP() const { return theNewIP; }

signals:
    // Both pings of a Next passed.
    void transferControll();
    // The ping chain stopped at a note: the user corrects the form.
    void pingFailed();

private:
    struct Row {
        std::array<QLineEdit*, 4> fields;
        QLabel* label;
        QLabel* note;
        std::size_t offset; // of the record field
        const char* labelKey;
        const char* noteKey;
    };
    enum RowIndex { kAddressRow, kMaskRow, kGatewayRow, kPrimaryDnsRow, kSecondaryDnsRow, kRowCount };

    void setLanguageText();
    QString typed(const Row& row) const; // "%@.%@.%@.%@" of the row's fields
    bool rowPasses(int row) const;
    void failChain();
    void ping(const QString& address, void (Setup_NetworkStaticIpView::*then)(bool));

    std::unique_ptr<Ui::Setup_NetworkStaticIpView> m_ui;
    std::array<Row, kRowCount> m_rows;
    CustomTextFieldFormatter* m_formatter = nullptr;
    const TZarvoReply* selectedNvr = nullptr;
    TZarvoReply newNvr;
    QString originalIP;
    QString theNewIP;
    int failToSetStaticIP = 0;
    QString failIP;
};
