/*
 * Switches one box between the DHCP display and the static address form, and yields a settings
 * record for the chosen kind. refreshNetworkInfo picks the panel from the recorder's record and
 * keeps the pointer, so a later click on a radio button refills the other panel from the same
 * record through onInternetChange. doPing starts the static form's ping chain, whose success comes
 * back through transferControll as afterPing and whose failure is passed on as pingFailed.
 */
#include "steps/Setup_NetworkContentView.h"

#include "controls/base/Localized.h"
#include "steps/Setup_NetworkDhcpView.h"
#include "steps/Setup_NetworkStaticIpView.h"
#include "ui_Setup_NetworkContentView.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

Setup_NetworkContentView::Setup_NetworkContentView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_NetworkContentView>())
    , m_dhcp(std::make_unique<Setup_NetworkDhcpView>())
    , m_static(std::make_unique<Setup_NetworkStaticIpView>())
{
    connect(m_static.get(), &Setup_NetworkStaticIpView::transferControll, this, &Setup_NetworkContentView::transferControll);
    connect(m_static.get(), &Setup_NetworkStaticIpView::pingFailed, this, &Setup_NetworkContentView::pingFailed);
    setObjectName(QStringLiteral("Setup_NetworkContentView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    QFont title = m_ui->lbTitle->font();
    title.setPixelSize(16);
    title.setBold(true);
    m_ui->lbTitle->setFont(title);

    m_group = new QButtonGroup(this);
    m_group->addButton(m_ui->rbDhcp, static_cast<int>(ViewTag::Dhcp));
    m_group->addButton(m_ui->rbStaticIp, static_cast<int>(ViewTag::StaticIp));
    // A person's choice only; the panel's own selections block the signal.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Changing the choice toggles two buttons, the old one off and the new one on; acting on
        // the checked one alone switches the panel once.
        if (checked)
            onInternetChange(static_cast<ViewTag>(id));
    });
}

Setup_NetworkContentView::~Setup_NetworkContentView() = default;

void Setup_NetworkContentView::pageShown()
{
    m_ui->lbTitle->setText(L(QStringLiteral("setupNet Type Title")));
    m_ui->rbDhcp->setText(L(QStringLiteral("SetupNet Dhcp")));
    m_ui->rbStaticIp->setText(L(QStringLiteral("SetupNet Static Ip")));
    m_ui->rbDhcp->setAccessibleName(m_ui->rbDhcp->text());
    m_ui->rbStaticIp->setAccessibleName(m_ui->rbStaticIp->text());
}

void Setup_NetworkContentView::select(ViewTag kind)
{
    const QSignalBlocker block(m_group); // the group sends the toggles of its buttons itself
    (kind == ViewTag::Dhcp ? m_ui->rbDhcp : m_ui->rbStaticIp)->setChecked(true);
}

void Setup_NetworkContentView::refreshNetworkInfo(TZarvoReply* record)
{
    selectedNvr = record;
    // With no record, or with bit 0 of the flags set, the radio buttons and the box stay as they
    // were.
    if (!record || (record->devFlags() & 0x01))
        return;
    // A failed static address outranks the record's own DHCP value. The address and the flag must
    // reach the form before showNetworkInfo, which reads both to decide what the address row
    // shows.
    if (failToSetStaticIP) {
        select(ViewTag::StaticIp);
        m_static->setFailIP(failIP);
        m_static->setFailToSetStaticIP(1);
        m_static->showNetworkInfo(record);
        m_ui->boxContent->setContentView(m_static.get());
    } else if (record->devDhcp() == 1) {
        select(ViewTag::Dhcp);
        m_dhcp->showDhcpInfo(record);
        m_ui->boxContent->setContentView(m_dhcp.get());
    } else if (record->devDhcp() == 0) {
        select(ViewTag::StaticIp);
        m_static->showNetworkInfo(record);
        m_ui->boxContent->setContentView(m_static.get());
    }
}

int Setup_NetworkContentView::getInternetIndex() const { return m_group->checkedId(); }

QWidget* Setup_NetworkContentView::shownView() const { return m_ui->boxContent->contentView(); }

void Setup_NetworkContentView::onInternetChange(ViewTag kind)
{
    if (kind != ViewTag::Dhcp) {
        m_static->showNetworkInfo(selectedNvr);
        m_ui->boxContent->setContentView(m_static.get());
    } else {
        m_dhcp->showDhcpInfo(selectedNvr);
        m_ui->boxContent->setContentView(m_dhcp.get());
    }
}

void Setup_NetworkContentView::doPing()
{
    m_static->pingItForGateway();
}

void Setup_NetworkContentView::transferControll()
{
    emit afterPing();
}


TZarvoReply* Setup_NetworkContentView::getNewInternetInfo()
{
    // Id 1 takes the static form's record; any other id, including -1 for no choice, takes the
    // DHCP path. Either way the pointer refers to storage inside the views, so the caller must not
    // delete it.
    if (getInternetIndex() == 1) {
        TZarvoReply* record = m_static->getNetworkInfo();
        if (record) {
            record->devDhcp() = 0;
            record->devFlags2() = 0;
        }
        newNvr = record;
        return record;
    }
    if (!selectedNvr)
        return nullptr;
    // Works on a copy so that the recorder's record keeps its reported values; each call
    // overwrites the copy returned before.
    m_dhcpSettings = *selectedNvr;
    m_dhcpSettings.devDhcp() = 1;
    m_dhcpSettings.devFlags2() = 0;
    return &m_dhcpSettings;
}
