/*
 * Shows five addresses from a recorder's record as dotted text. pageShown sets the captions and
 * showDhcpInfo the values, so either can run again without disturbing the other.
 */
#include "steps/Setup_NetworkDhcpView.h"

#include "device/UtilMethod.h"
#include "controls/base/Localized.h"
#include "ui_Setup_NetworkDhcpView.h"

Setup_NetworkDhcpView::Setup_NetworkDhcpView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_NetworkDhcpView>())
{
    setObjectName(QStringLiteral("Setup_NetworkDhcpView"));
    m_ui->setupUi(this);
    // Must follow setupUi, which gives the widget the size that is frozen here.
    setFixedSize(size());
}

Setup_NetworkDhcpView::~Setup_NetworkDhcpView() = default;

void Setup_NetworkDhcpView::pageShown()
{
    m_ui->lbIpAddress->setText(L(QStringLiteral("Summary Info IP")));
    m_ui->lbSubnetMask->setText(L(QStringLiteral("Summary Info Mask")));
    m_ui->lbGateway->setText(L(QStringLiteral("Summary Info Gateway")));
    m_ui->lbPrimaryDns->setText(L(QStringLiteral("Summary Info PriDNS")));
    m_ui->lbSecondaryDns->setText(L(QStringLiteral("Summary Info SecDNS")));
}

void Setup_NetworkDhcpView::showDhcpInfo(const TZarvoReply* record)
{
    // The pointer is replaced even by null, but a null record leaves the previously shown
    // addresses in place.
    selectedNvr = record;
    if (!record)
        return;
    m_ui->txIpAddress->setText(UtilMethod::ipToString(record->devIp()));
    m_ui->txSubnetMask->setText(UtilMethod::ipToString(record->devNetmask()));
    m_ui->txGateway->setText(UtilMethod::ipToString(record->devGateway()));
    m_ui->txPrimaryDns->setText(UtilMethod::ipToString(record->devDns1()));
    m_ui->txSecondaryDns->setText(UtilMethod::ipToString(record->devDns2()));
}
