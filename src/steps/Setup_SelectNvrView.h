#pragma once
// The table of found recorders inside the recorder search page: a radio mark, a running number,
// the IPv4 address and the MAC address per row. The rows are the discovery client's own reply
// list (shared, filled while a scan runs), so every row is read within the list's bounds.

#include "device/SearchDevice.h"
#include "device/TZarvoReply.h"
#include "controls/furniture/ContentBox.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class Setup_SelectNvrView;
}

class Setup_SelectNvrView : public QWidget {
    Q_OBJECT
public:
    using ReplyList = SearchDevice::ReplyList;

    explicit Setup_SelectNvrView(QWidget* parent = nullptr);
    ~Setup_SelectNvrView() override;

    void setSearchDeviceList(std::shared_ptr<ReplyList> list) { deviceList = std::move(list); }
    void setSearchDeviceRegList(const std::shared_ptr<QStringList>&) {}
    // A copy of the selected row's record; nothing when no row (or no longer existing row) is selected.
    std::unique_ptr<TZarvoReply> getSelcetedNvr() const;

    Q_SLOT void pageShown();

    QString selectedDevicesMAC() const { return m_selectedDevicesMAC; }
    int rowCount() const;

    void onTableViewClicked();
    void onRescanClicked();
    void onMacAddresssClicked();
    void onCheckNVRInternetClicked();

signals:
    // The Rescan link was clicked (sender: this view), for the step page.
    void onRescanClicked(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TZarvoReply* recordAt(int row) const;
    int selectedRow() const;
    void reloadData();
    void reloadMarks();
    void setLanguageText();

    std::unique_ptr<Ui::Setup_SelectNvrView> m_ui;
    std::shared_ptr<ReplyList> deviceList;
    QPixmap radioOn;
    QPixmap radioOff;
    QString m_selectedDevicesMAC;
    // The MAC of the row the user picked (click or keys); empty until then and after Rescan.
    QString m_chosenMac;
    QRect m_tip2Frame;
    QSize m_rescanSize;
};
