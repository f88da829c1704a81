#pragma once
// The DHCP display of the network step: the recorder's current address, mask, gateway and DNS
// servers as the recorder reported them, read-only.
// Dormant with the network step (Setup_NetworkView.h): no page of the wizard leads there.

#include "device/TZarvoReply.h"
#include "controls/furniture/ContentBox.h"

#include <QWidget>

#include <memory>

namespace Ui {
class Setup_NetworkDhcpView;
}

class Setup_NetworkDhcpView : public QWidget {
    Q_OBJECT
public:
    explicit Setup_NetworkDhcpView(QWidget* parent = nullptr);
    ~Setup_NetworkDhcpView() override;

    void showDhcpInfo(const TZarvoReply* record);
    Q_SLOT void pageShown();


private:
    std::unique_ptr<Ui::Setup_NetworkDhcpView> m_ui;
    const TZarvoReply* selectedNvr = nullptr;
};
