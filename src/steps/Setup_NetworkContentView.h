#pragma once
// The network settings panel: DHCP or a static address as two radio buttons, below them the
// DHCP display or the static address form, and the new settings record for the network step.
// Dormant with the network step (Setup_NetworkView.h): no page of the wizard leads there.

#include "device/TZarvoReply.h"
#include "steps/StepCommon.h"
#include "controls/furniture/ContentBox.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QButtonGroup;
class Setup_NetworkDhcpView;
class Setup_NetworkStaticIpView;
namespace Ui {
class Setup_NetworkContentView;
}

class Setup_NetworkContentView : public QWidget {
    Q_OBJECT
public:
    explicit Setup_NetworkContentView(QWidget* parent = nullptr);
    ~Setup_NetworkContentView() override;

    // Keeps the record (not owned) and shows what it says: the DHCP display, the static form,
    // or nothing for a recorder that takes no settings.
    void refreshNetworkInfo(TZarvoReply* record);
    // The chosen kind as its number (ViewTag::Dhcp or ViewTag::StaticIp), -1 when neither is
    // chosen yet.
    int getInternetIndex() const;
    void doPing();
    // The static form's pings passed: afterPing.
    void transferControll();
    // The settings to send: the static form's record (null when a row fails its check) or a
    // copy of the recorder's record set to DHCP.
    TZarvoReply* getNewInternetInfo();
    void onInternetChange(ViewTag kind);
    void setFailToSetStaticIP(int fail) { failToSetStaticIP = fail; }
    void setFailIP(const QString& ip) { failIP = ip; }

    Q_SLOT void pageShown();

    Setup_NetworkDhcpView* dhcpView() const { return m_dhcp.get(); }
    Setup_NetworkStaticIpView* staticIpView() const { return m_static.get(); }
    QWidget* shownView() const;

signals:
    // Both pings of a Next passed.
    void afterPing();
    // The static form's ping chain stopped at a note (passed on from the form).
    void pingFailed();

private:
    void select(ViewTag kind);

    std::unique_ptr<Ui::Setup_NetworkContentView> m_ui;
    std::unique_ptr<Setup_NetworkDhcpView> m_dhcp;
    std::unique_ptr<Setup_NetworkStaticIpView> m_static;
    QButtonGroup* m_group = nullptr;
    TZarvoReply* selectedNvr = nullptr;
    TZarvoReply* newNvr = nullptr;
    TZarvoReply m_dhcpSettings;
    int failToSetStaticIP = 0;
    QString failIP;
};
