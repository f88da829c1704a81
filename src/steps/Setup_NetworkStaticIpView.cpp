/*
 * Edits a recorder's static network settings in a table of five rows, each tying four octet fields
 * to a note and to a byte offset in the record. showNetworkInfo copies the record and fills the
 * rows; getNetworkInfo checks them and writes them back into that copy, so it relies on an earlier
 * fill. Separately, pingItForGateway starts a chain that pings the gateway, then the new address,
 * and ends in either transferControll or pingFailed. The notes are shared by the checks and the
 * pings, and a person's edit clears them all.
 */
#include "steps/Setup_NetworkStaticIpView.h"

#include "device/UtilMethod.h"
#include "platform/Formatter.h"
#include "platform/IcmpPing.h"
#include "controls/base/Localized.h"
#include "steps/CustomTextFieldFormatter.h"
#include "ui_Setup_NetworkStaticIpView.h"

#include <QLineEdit>

#include <climits>

namespace {
// One facility shared by all forms, created on first use; while it is empty, ping falls back to
// IcmpPing.
Setup_NetworkStaticIpView::PingFacility& pingFacility()
{
    static Setup_NetworkStaticIpView::PingFacility facility;
    return facility;
}

bool within(int value, int low, int high) { return value >= low && value <= high; }

QString octetText(std::uint8_t value) { return formatString(QStringLiteral("%d"), int(value)); }
} // namespace

Setup_NetworkStaticIpView::Setup_NetworkStaticIpView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_NetworkStaticIpView>())
{
    setObjectName(QStringLiteral("Setup_NetworkStaticIpView"));
    m_ui->setupUi(this);
    setFixedSize(size());
    // The order must match RowIndex, since the code picks rows by those constants. The loops over
    // the table then need no code of their own for each row.
    m_rows = {{
        {{m_ui->edIP1, m_ui->edIP2, m_ui->edIP3, m_ui->edIP4}, m_ui->lbIpAddress, m_ui->lbIpNote,
         TZarvoReply::kDevIp, "Summary Info IP", "Invalid IP Address"},
        {{m_ui->edMask1, m_ui->edMask2, m_ui->edMask3, m_ui->edMask4}, m_ui->lbSubnetMask, m_ui->lbSubnetNote,
         TZarvoReply::kDevNetmask, "Summary Info Mask", "SetupNet Invalid Netmask"},
        {{m_ui->edGateway1, m_ui->edGateway2, m_ui->edGateway3, m_ui->edGateway4}, m_ui->lbGateway,
         m_ui->lbGatewayNote, TZarvoReply::kDevGateway, "Summary Info Gateway", "SetupNet Invalid Gateway"},
        {{m_ui->edPrimaryDns1, m_ui->edPrimaryDns2, m_ui->edPrimaryDns3, m_ui->edPrimaryDns4}, m_ui->lbPrimaryDns,
         m_ui->lbPrimDnsNote, TZarvoReply::kDevDns1, "Summary Info PriDNS", "SetupNet Invalid Primary DNS"},
        {{m_ui->edSecondDns1, m_ui->edSecondDns2, m_ui->edSecondDns3, m_ui->edSecondDns4}, m_ui->lbSecondaryDns,
         m_ui->lbSecondDnsNote, TZarvoReply::kDevDns2, "Summary Info SecDNS", "SetupNet Invalid Secondary DNS"},
    }};

    QFont title = m_ui->lbTitle->font();
    title.setPixelSize(16);
    title.setBold(true);
    m_ui->lbTitle->setFont(title);

    m_formatter = new CustomTextFieldFormatter(this);
    m_formatter->setMaximumLength(3);
    for (const Row& row : m_rows)
        for (QLineEdit* field : row.fields) {
            // A person's edit empties the notes; filling the fields from a record does not.
            connect(field, &QLineEdit::textEdited, this, &Setup_NetworkStaticIpView::clearNote);
            connect(field, &QLineEdit::returnPressed, this, &Setup_NetworkStaticIpView::onChanged);
        }
}

Setup_NetworkStaticIpView::~Setup_NetworkStaticIpView() = default;

void Setup_NetworkStaticIpView::setPingFacility(PingFacility facility) { pingFacility() = std::move(facility); }

void Setup_NetworkStaticIpView::pageShown()
{
    setLanguageText();
    // The address, mask and gateway take up to three digits; the DNS fields take any text.
    for (int r : {kAddressRow, kMaskRow, kGatewayRow})
        for (QLineEdit* field : m_rows[r].fields)
            field->setValidator(m_formatter);
}

void Setup_NetworkStaticIpView::setLanguageText()
{
    m_ui->lbTitle->setText(L(QStringLiteral("SetupNet StaticIP Title")));
    m_ui->lbNote->setText(L(QStringLiteral("SetupNet StaticIP Note")));
    for (const Row& row : m_rows) {
        const QString label = L(QString::fromLatin1(row.labelKey));
        row.label->setText(label);
        // The caption's trailing colon is dropped for the accessible names: a caption "Gateway:"
        // gives its fields the names "Gateway 1" to "Gateway 4".
        QString name = label.trimmed();
        if (name.endsWith(u':'))
            name.chop(1);
        for (int i = 0; i < 4; ++i)
            row.fields[i]->setAccessibleName(formatString(QStringLiteral("%@ %d"), name.trimmed(), i + 1));
        row.note->setAccessibleName(name.trimmed());
    }
    if (failToSetStaticIP)
        m_rows[kAddressRow].note->setText(L(QStringLiteral("Invalid IP Address")));
}

void Setup_NetworkStaticIpView::showNetworkInfo(const TZarvoReply* record)
{
    selectedNvr = record;
    if (!record)
        return;
    // Copying the whole record lets settings that have no row on this form go back to the recorder
    // unchanged.
    newNvr = *record;
    const Row& address = m_rows[kAddressRow];
    if (failToSetStaticIP) {
        // Shows the refused address again so that it can be corrected. Missing parts become empty
        // fields: "10.0.5" fills three fields and clears the fourth.
        const QStringList parts = failIP.split(u'.');
        for (int i = 0; i < 4; ++i)
            address.fields[i]->setText(i < parts.size() ? parts.at(i) : QString());
    } else {
        const auto ip = record->devIp();
        for (int i = 0; i < 4; ++i)
            address.fields[i]->setText(octetText(ip[i]));
    }
    // Taken from the record even when the refused address is on display, because pingResult needs
    // the address the recorder really has.
    originalIP = UtilMethod::ipToString(record->devIp());
    // Starts after the address row, which was filled above; each remaining row reads four bytes at
    // its own offset.
    for (int r = kMaskRow; r < kRowCount; ++r) {
        const auto bytes = record->field(m_rows[r].offset, 4);
        for (int i = 0; i < 4; ++i)
            m_rows[r].fields[i]->setText(octetText(bytes[i]));
    }
}

// The address row must pass both the octet ranges and the private ranges; the gateway and both DNS
// rows share checkIP.
bool Setup_NetworkStaticIpView::rowPasses(int r) const
{
    const auto& f = m_rows[r].fields;
    const QString a = f[0]->text(), b = f[1]->text(), c = f[2]->text(), d = f[3]->text();
    switch (r) {
    case kAddressRow:
        return checkAddress(a, b, c, d) && checkPrivateIPValid(a, b, c, d);
    case kMaskRow:
        return checkMask(a, b, c, d);
    default:
        return checkIP(a, b, c, d);
    }
}

// Stops at the first failing row, so only one note is set per call. Rows before it are already
// written into newNvr by then, which is why the result counts only when it is not null.
TZarvoReply* Setup_NetworkStaticIpView::getNetworkInfo()
{
    for (int r = 0; r < kRowCount; ++r) {
        const Row& row = m_rows[r];
        if (!rowPasses(r)) {
            row.note->setText(L(QString::fromLatin1(row.noteKey)));
            return nullptr;
        }
        auto bytes = newNvr.field(row.offset, 4);
        for (int i = 0; i < 4; ++i)
            bytes[i] = std::uint8_t(octetValue(row.fields[i]->text()) & 0xFF);
    }
    return &newNvr;
}

QString Setup_NetworkStaticIpView::typed(const Row& row) const
{
    return formatString(QStringLiteral("%@.%@.%@.%@"), row.fields[0]->text(), row.fields[1]->text(),
                        row.fields[2]->text(), row.fields[3]->text());
}

void Setup_NetworkStaticIpView::ping(const QString& address, void (Setup_NetworkStaticIpView::*then)(bool))
{
    // The answer arrives later, so the member to continue with travels in the callback; passing
    // this as the context keeps it from running on a destroyed form.
    auto result = [this, then](bool answered) { (this->*then)(answered); };
    if (pingFacility())
        pingFacility()(address, this, result);
    else
        IcmpPing::ping(address, this, result);
}

void Setup_NetworkStaticIpView::pingItForGateway()
{
    m_rows[kGatewayRow].note->clear();
    ping(typed(m_rows[kGatewayRow]), &Setup_NetworkStaticIpView::pingResultForGateway);
}

// The address is pinged only after the gateway has answered; a silent gateway ends the chain with
// its note.
void Setup_NetworkStaticIpView::pingResultForGateway(bool answered)
{
    if (!answered) {
        m_rows[kGatewayRow].note->setText(L(QStringLiteral("SetupNet Invalid Gateway")));
        failChain();
        return;
    }
    pingIt();
}

void Setup_NetworkStaticIpView::pingIt()
{
    m_rows[kAddressRow].note->clear();
    ping(typed(m_rows[kAddressRow]), &Setup_NetworkStaticIpView::pingResult);
}

void Setup_NetworkStaticIpView::pingResult(bool answered)
{
    const Row& address = m_rows[kAddressRow];
    // Reads the fields as they stand when the answer arrives, so an edit made during the ping is
    // what gets checked and stored.
    if (!rowPasses(kAddressRow)) {
        address.note->setText(L(QStringLiteral("Invalid IP Address")));
        failChain();
        return;
    }
    theNewIP = typed(address);
    // The recorder's own address answers too; compared by value, so "010" and "10" are one octet.
    QString newValue;
    {
        std::array<std::uint8_t, 4> bytes{};
        for (int i = 0; i < 4; ++i)
            bytes[i] = std::uint8_t(octetValue(address.fields[i]->text()));
        newValue = UtilMethod::ipToString(bytes);
    }
    if (!answered || newValue == originalIP) {
        emit transferControll();
        return;
    }
    address.note->setText(L(QStringLiteral("IP is being used")));
    failChain();
}

void Setup_NetworkStaticIpView::failChain() { emit pingFailed(); }

bool Setup_NetworkStaticIpView::checkAddress(const QString& a1, const QString& a2, const QString& a3, const QString& a4)
{
    // Empty texts need their own test, because octetValue reads them as 0, which the middle octets
    // allow.
    if (a1.isEmpty() || a2.isEmpty() || a3.isEmpty() || a4.isEmpty())
        return false;
    return within(octetValue(a1), 1, 254) && within(octetValue(a2), 0, 254) && within(octetValue(a3), 0, 254)
        && within(octetValue(a4), 1, 254);
}

bool Setup_NetworkStaticIpView::checkIP(const QString& a1, const QString& a2, const QString& a3, const QString& a4)
{
    if (a1.isEmpty() || a2.isEmpty() || a3.isEmpty() || a4.isEmpty())
        return false;
    for (const QString* a : {&a1, &a2, &a3, &a4})
        if (!within(octetValue(*a), 0, 254))
            return false;
    return true;
}

bool Setup_NetworkStaticIpView::checkMask(const QString& a1, const QString& a2, const QString& a3, const QString& a4)
{
    if (a1.isEmpty() || a2.isEmpty() || a3.isEmpty() || a4.isEmpty())
        return false;
    for (const QString* a : {&a1, &a2, &a3, &a4})
        if (!within(octetValue(*a), 0, 255))
            return false;
    return true;
}

bool Setup_NetworkStaticIpView::checkPrivateIPValid(const QString& a1, const QString& a2, const QString& a3,
                                                    const QString& a4)
{
    const int b = octetValue(a2), c = octetValue(a3), d = octetValue(a4);
    if (a1 == QLatin1String("10"))
        return within(b, 0, 254) && within(c, 0, 254) && within(d, 1, 254);
    if (a1 == QLatin1String("172"))
        return within(b, 16, 31) && within(c, 0, 254) && within(d, 1, 254);
    if (a1 == QLatin1String("192"))
        return b == 168 && within(c, 0, 254) && within(d, 0, 254);
    return false;
}

int Setup_NetworkStaticIpView::octetValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        // Capping at every digit keeps a long text from overflowing. The cap is one above INT_MAX
        // so that "-2147483648" still reaches INT_MIN after the sign is applied; without a minus
        // the same value is clamped to INT_MAX below.
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

void Setup_NetworkStaticIpView::clearNote()
{
    for (const Row& row : m_rows)
        row.note->clear();
}

// Return in a field only empties the notes; it starts neither a check nor a ping.
void Setup_NetworkStaticIpView::onChanged() { clearNote(); }
