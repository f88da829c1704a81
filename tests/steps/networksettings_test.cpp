// The static address form (octet rules, row checks, fill, ping chain, input check) and the
// network settings panel around it (what it shows for a record, the radio choice, the new
// settings record).
#include "StepTestSupport.h"
#include "Waits.h"

#include "steps/CustomTextFieldFormatter.h"
#include "steps/Setup_NetworkContentView.h"
#include "steps/Setup_NetworkDhcpView.h"
#include "steps/Setup_NetworkStaticIpView.h"

#include <QMap>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace steps_networksettings_test {

// Nothing here sends a ping unless a test answers them itself.
const bool kPingsSilent = (useSilentPings(), true);

namespace {
using Form = Setup_NetworkStaticIpView;

// The kit's office-network recorder (DNS 192.168.0.2 and 0.0.0.0), named, with flags set.
TZarvoReply frontDoorRecord(int dhcp)
{
    TZarvoReply r = networkRecord(dhcp);
    // A value other than zero, so the panel tests can see that new settings carry 0 here while the
    // record they came from is left alone.
    r.devFlags2() = 0x40;
    TZarvoReply::setText(r.devName(), "NVR front door");
    return r;
}

// Reads the fields named by the prefix and 1 to 4, such as edIP1 to edIP4. The text is returned as
// it stands, so an empty octet or a leading zero stays visible to the test.
QStringList octets(const QWidget* form, const char* prefix)
{
    QStringList out;
    for (int i = 1; i <= 4; ++i)
        out << named<QLineEdit>(form, (QByteArray(prefix) + QByteArray::number(i)).constData())->text();
    return out;
}

// Sets the text by program, which the form does not take for a person's edit, so notes stay. A
// trailing dot gives an empty last octet: "1.2.3." fills 1, 2, 3 and nothing. Missing parts become
// empty as well.
void type(const QWidget* form, const char* prefix, const QString& dotted)
{
    const QStringList parts = dotted.split(u'.');
    for (int i = 1; i <= 4; ++i)
        named<QLineEdit>(form, (QByteArray(prefix) + QByteArray::number(i)).constData())->setText(parts.value(i - 1));
}

QString note(const QWidget* form, const char* name) { return named<QLabel>(form, name)->text(); }

// Pings answered from a table (unlisted addresses stay silent), reported on a later turn.
struct ScriptedPings {
    // The facility is static and captures this object, so it has to outlive the forms that ping
    // through it. Tests declare it before the form for that reason, and the destructor puts the
    // silent pings back.
    ScriptedPings()
    {
        Form::setPingFacility([this](const QString& address, QObject* context, std::function<void(bool)> result) {
            asked << address;
            const bool answered = answering.contains(address);
            // The context object cancels the report if it is destroyed first, so no result reaches
            // a form that is gone.
            QTimer::singleShot(0, context, [result, answered] { result(answered); });
        });
    }
    ~ScriptedPings() { useSilentPings(); }
    QStringList asked;
    QSet<QString> answering;
};

// What the form and the panel send on.
struct Listener : QObject {
    void listenTo(Setup_NetworkStaticIpView& form)
    {
        connect(&form, &Setup_NetworkStaticIpView::transferControll, this, [this] { log << QStringLiteral("transferControll"); });
        connect(&form, &Setup_NetworkStaticIpView::pingFailed, this, [this] { log << QStringLiteral("pingFailed"); });
    }
    // The panel has its own pair of signals. What the form reports as transferControll is heard
    // from the panel as afterPing.
    void listenTo(Setup_NetworkContentView& panel)
    {
        connect(&panel, &Setup_NetworkContentView::pingFailed, this, [this] { log << QStringLiteral("pingFailed"); });
        connect(&panel, &Setup_NetworkContentView::afterPing, this, [this] { log << QStringLiteral("afterPing"); });
    }
    QStringList log;
};

// Shows one form filled from its own copy of a record. The record is declared before the form
// because the form is given its address, and so it outlives the form. The listener comes last and
// goes first, which cuts its connections before the form is destroyed.
struct ShownForm {
    explicit ShownForm(const TZarvoReply& r)
        : record(r)
    {
        useTexts(QStringLiteral("EN"));
        box.resize(form.size());
        box.setContentView(&form);
        listener.listenTo(form);
        form.showNetworkInfo(&record);
    }
    // The form is a member and not the box's to delete, so it is taken out before the members are
    // destroyed.
    ~ShownForm() { box.takeContentView(); }
    // Runs the chain from its first step, the gateway. The log is cleared so that only an outcome
    // of this run counts. The result is false when no outcome arrives in time.
    bool runChain()
    {
        listener.log.clear();
        form.pingItForGateway();
        return waitUntil([&] { return !listener.log.isEmpty(); });
    }
    TZarvoReply record;
    ContentBox box;
    Form form;
    Listener listener;
};
} // namespace

TEST(StaticIpForm, OctetRules)
{
    struct Case {
        const char* address;
        bool addressRule; // checkAddress
        bool privateRule; // checkPrivateIPValid
    };
    const Case cases[] = {
        {"10.0.0.1", true, true},        {"172.16.0.1", true, true},     {"172.31.254.254", true, true},
        {"192.168.1.1", true, true},     {"172.15.0.1", true, false},    {"172.32.0.1", true, false},
        {"11.0.0.1", true, false},       {"192.169.0.1", true, false},   {"10.0.0.0", false, false},
        {"192.168.1.0", false, true},    {"192.168.1.255", false, false}, {"010.0.0.1", true, false},
        {"255.1.1.1", false, false},     {"0.1.1.1", false, false},      {"10.255.0.1", false, false},
        {"10.0.0.", false, false},      {"192.168.1.", false, true},        {" 10.0.0.1", true, false},     {"10.+1.0.1", true, true},
    };
    for (const Case& c : cases) {
        // A trailing dot still gives four parts, the last one empty, so p[3] exists for each row
        // of the table.
        const QStringList p = QString::fromLatin1(c.address).split(u'.');
        EXPECT_EQ(Form::checkAddress(p[0], p[1], p[2], p[3]), c.addressRule) << c.address;
        EXPECT_EQ(Form::checkPrivateIPValid(p[0], p[1], p[2], p[3]), c.privateRule) << c.address;
    }

    struct Plain {
        const char* text;
        bool plain; // checkIP
        bool mask;  // checkMask
    };
    const Plain plains[] = {
        {"0.0.0.0", true, true},          {"255.255.255.255", false, true}, {"255.0.255.0", false, true},
        {"8x.8.8.8", true, true},         {"1.2.3.", false, false},         {"-1.0.0.0", false, false},
        {"254.254.254.254", true, true},  {"256.0.0.0", false, false},      {"99999999999.0.0.0", false, false},
    };
    for (const Plain& c : plains) {
        const QStringList p = QString::fromLatin1(c.text).split(u'.');
        EXPECT_EQ(Form::checkIP(p[0], p[1], p[2], p[3]), c.plain) << c.text;
        EXPECT_EQ(Form::checkMask(p[0], p[1], p[2], p[3]), c.mask) << c.text;
    }
    // Leading blanks are skipped and reading stops at the first other character. Text without a
    // number gives 0. A number too large is held at INT_MAX, so it stays out of range and cannot
    // wrap round into a valid octet.
    EXPECT_EQ(Form::octetValue(QStringLiteral("  42abc")), 42);
    EXPECT_EQ(Form::octetValue(QStringLiteral("abc")), 0);
    EXPECT_EQ(Form::octetValue(QStringLiteral("99999999999")), INT_MAX);
}

TEST(StaticIpForm, FillsFromTheRecordAndAfterARefusalShowsTheFailedAddress)
{
    ShownForm f(frontDoorRecord(0));
    EXPECT_EQ(octets(&f.form, "edIP"), (QStringList{"192", "168", "0", "120"}));
    EXPECT_EQ(octets(&f.form, "edMask"), (QStringList{"255", "255", "255", "0"}));
    EXPECT_EQ(octets(&f.form, "edGateway"), (QStringList{"192", "168", "0", "1"}));
    EXPECT_EQ(octets(&f.form, "edPrimaryDns"), (QStringList{"192", "168", "0", "2"}));
    EXPECT_EQ(octets(&f.form, "edSecondDns"), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(f.form.getOriginalIP(), QStringLiteral("192.168.0.120"));
    EXPECT_TRUE(note(&f.form, "lbIpNote").isEmpty());

    // Both the address and the flag are set before the form is filled again, since the filling is
    // what reads them. Only the address row changes.
    f.form.setFailIP(QStringLiteral("192.168.0.77"));
    f.form.setFailToSetStaticIP(1);
    f.form.showNetworkInfo(&f.record);
    EXPECT_EQ(octets(&f.form, "edIP"), (QStringList{"192", "168", "0", "77"}));
    // The ping chain accepts an answer from the recorder's own address, so the original has to
    // stay the record's even while the failed one is on show.
    EXPECT_EQ(f.form.getOriginalIP(), QStringLiteral("192.168.0.120")); // always the record's
    f.form.pageShown();
    EXPECT_EQ(note(&f.form, "lbIpNote"), QStringLiteral("Invalid IP Address"));
}

TEST(StaticIpForm, RowsAreCheckedInOrderAndTheFirstFailureIsTheOnlyNote)
{
    struct Case {
        const char* prefix;
        const char* value;
        const char* second; // another bad row after the first, or null
        const char* noteLabel;
        const char* noteKey;
    };
    const Case cases[] = {
        {"edIP", "192.168.1.0", nullptr, "lbIpNote", "Invalid IP Address"},
        {"edIP", "8.8.8.8", nullptr, "lbIpNote", "Invalid IP Address"},
        {"edMask", "255.255.256.0", "edPrimaryDns", "lbSubnetNote", "SetupNet Invalid Netmask"},
        {"edGateway", "192.168.0.255", nullptr, "lbGatewayNote", "SetupNet Invalid Gateway"},
        {"edPrimaryDns", "8.8..8", nullptr, "lbPrimDnsNote", "SetupNet Invalid Primary DNS"},
        {"edSecondDns", "1.1.1.", nullptr, "lbSecondDnsNote", "SetupNet Invalid Secondary DNS"},
    };
    for (const Case& c : cases) {
        ShownForm f(frontDoorRecord(0));
        type(&f.form, c.prefix, QString::fromLatin1(c.value));
        if (c.second)
            type(&f.form, c.second, QStringLiteral("1.2.3."));
        EXPECT_EQ(f.form.getNetworkInfo(), nullptr) << c.value;
        // All five labels are looked at, so a note on the wrong row or a second note fails the
        // test as well.
        for (const char* label : {"lbIpNote", "lbSubnetNote", "lbGatewayNote", "lbPrimDnsNote", "lbSecondDnsNote"})
            EXPECT_EQ(note(&f.form, label), QLatin1String(label) == QLatin1String(c.noteLabel) ? QString::fromLatin1(c.noteKey) : QString())
                << c.value << " " << label;
    }
}

// The five addresses all differ from those of the record, so a row that was not copied would show.
// The name and the hardware address are not on the form and can only come from the record.
TEST(StaticIpForm, TheNewRecordKeepsTheRecordersOtherBytes)
{
    ShownForm f(frontDoorRecord(1));
    type(&f.form, "edIP", QStringLiteral("172.20.3.4"));
    type(&f.form, "edMask", QStringLiteral("255.255.0.0"));
    type(&f.form, "edGateway", QStringLiteral("172.20.0.1"));
    type(&f.form, "edPrimaryDns", QStringLiteral("8x.8.4.4")); // the leading integer counts
    type(&f.form, "edSecondDns", QStringLiteral("9.9.9.9"));
    TZarvoReply* made = f.form.getNetworkInfo();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &f.record); // the form's own record
    EXPECT_EQ(UtilMethod::ipToString(made->devIp()), QStringLiteral("172.20.3.4"));
    EXPECT_EQ(UtilMethod::ipToString(made->devNetmask()), QStringLiteral("255.255.0.0"));
    EXPECT_EQ(UtilMethod::ipToString(made->devGateway()), QStringLiteral("172.20.0.1"));
    EXPECT_EQ(UtilMethod::ipToString(made->devDns1()), QStringLiteral("8.8.4.4"));
    EXPECT_EQ(UtilMethod::ipToString(made->devDns2()), QStringLiteral("9.9.9.9"));
    EXPECT_EQ(TZarvoReply::text(made->devName()), QStringLiteral("NVR front door"));
    EXPECT_EQ(UtilMethod::macToString(made->devMac()), UtilMethod::macToString(f.record.devMac()));
    EXPECT_EQ(made->devDhcp(), 1); // the panel sets the kind, not the form
    EXPECT_EQ(UtilMethod::ipToString(f.record.devIp()), QStringLiteral("192.168.0.120")); // untouched
}

TEST(StaticIpForm, PingChain)
{
    struct Case {
        const char* name;
        const char* address;
        QSet<QString> answering;
        QStringList asked;
        const char* result;
        const char* ipNote;
        const char* gatewayNote;
    };
    const QString gw = QStringLiteral("192.168.0.1");
    const Case cases[] = {
        {"silent gateway", "192.168.0.50", {}, {gw}, "pingFailed", "", "SetupNet Invalid Gateway"},
        {"free address", "192.168.0.50", {gw}, {gw, "192.168.0.50"}, "transferControll", "", ""},
        {"the recorder's own address", "192.168.0.120", {gw, "192.168.0.120"}, {gw, "192.168.0.120"},
         "transferControll", "", ""},
        {"own address typed with zeros", "192.168.000.120", {gw, "192.168.000.120"}, {gw, "192.168.000.120"},
         "transferControll", "", ""},
        {"address in use", "192.168.0.60", {gw, "192.168.0.60"}, {gw, "192.168.0.60"}, "pingFailed",
         "IP is being used", ""},
        {"public address", "8.8.8.8", {gw}, {gw, "8.8.8.8"}, "pingFailed", "Invalid IP Address", ""},
    };
    for (const Case& c : cases) {
        ScriptedPings pings;
        pings.answering = c.answering;
        ShownForm f(frontDoorRecord(0));
        type(&f.form, "edIP", QString::fromLatin1(c.address));
        // An old note that the chain has to replace or empty when it comes to the address.
        named<QLabel>(&f.form, "lbIpNote")->setText(QStringLiteral("stale"));
        ASSERT_TRUE(f.runChain()) << c.name;
        QTest::qWait(5); // nothing more arrives
        EXPECT_EQ(f.listener.log, QStringList{QString::fromLatin1(c.result)}) << c.name;
        EXPECT_EQ(pings.asked, c.asked) << c.name;
        // With a silent gateway the chain never reaches the address, and the stale note is then
        // left out of the check.
        if (pings.asked.size() > 1) {
            EXPECT_EQ(note(&f.form, "lbIpNote"), QString::fromLatin1(c.ipNote)) << c.name;
        }
        EXPECT_EQ(note(&f.form, "lbGatewayNote"), QString::fromLatin1(c.gatewayNote)) << c.name;
    }
}

// A gateway of all zeros gets no exemption: it is pinged like another one, and silence fails the
// chain. Once it answers, the recorder's own silent address counts as free and the chain succeeds.
TEST(StaticIpForm, GatewayZeroMustStillAnswerItsPing)
{
    ScriptedPings pings;
    ShownForm f(frontDoorRecord(0));
    type(&f.form, "edGateway", QStringLiteral("0.0.0.0"));
    ASSERT_TRUE(f.runChain());
    EXPECT_EQ(pings.asked, QStringList{QStringLiteral("0.0.0.0")});
    EXPECT_EQ(f.listener.log, QStringList{QStringLiteral("pingFailed")});
    pings.answering = {QStringLiteral("0.0.0.0")};
    ASSERT_TRUE(f.runChain());
    EXPECT_EQ(f.listener.log, QStringList{QStringLiteral("transferControll")});
}

TEST(StaticIpForm, OctetFieldsTakeUpToThreeDigitsAndBeepAtOtherCharacters)
{
    int beeps = 0;
    // The hook is static and refers to the local counter, so it is emptied at the end of the test,
    // before the counter goes out of scope. The inner block destroys the form before that.
    CustomTextFieldFormatter::setBeepHook([&] { ++beeps; });
    {
        ShownForm f(frontDoorRecord(0));
        auto* octet = named<QLineEdit>(&f.form, "edIP4");
        octet->clear();
        QTest::keyClicks(octet, QStringLiteral("1234"));
        EXPECT_EQ(octet->text(), QStringLiteral("123"));
        EXPECT_EQ(beeps, 0); // too long: refused silently
        // The field already holds 255, so a fourth character is refused for its length before its
        // kind is looked at. That is why the count below is 1 and not 2.
        QTest::keyClicks(named<QLineEdit>(&f.form, "edMask1"), QStringLiteral("x"));
        EXPECT_EQ(named<QLineEdit>(&f.form, "edMask1")->text(), QStringLiteral("255"));
        // Two digits leave room for a third character, so the letter passes the length check and
        // is refused, with a beep, for not being a digit.
        octet->setText(QStringLiteral("12"));
        QTest::keyClicks(octet, QStringLiteral("a"));
        EXPECT_EQ(octet->text(), QStringLiteral("12"));
        EXPECT_EQ(beeps, 1);
        octet->selectAll();
        QTest::keyClick(octet, Qt::Key_Backspace);
        EXPECT_EQ(octet->text(), QString());
        // The DNS fields take any text; their check reads the leading integer.
        auto* dns = named<QLineEdit>(&f.form, "edPrimaryDns1");
        dns->clear();
        QTest::keyClicks(dns, QStringLiteral("8x88"));
        EXPECT_EQ(dns->text(), QStringLiteral("8x88"));
        EXPECT_EQ(beeps, 1);

        CustomTextFieldFormatter formatter;
        formatter.setMaximumLength(3);
        // The whole text has to read as an integer: a sign and blanks around it are allowed, a
        // second sign or a trailing character is not. Empty text passes, or a field could not be
        // cleared.
        for (const char* ok : {"", "0", "254", "-1", "+1", " 7 "})
            EXPECT_TRUE(formatter.isPartialStringValid(QString::fromLatin1(ok))) << ok;
        for (const char* bad : {"1a", "1.", "--1"})
            EXPECT_FALSE(formatter.isPartialStringValid(QString::fromLatin1(bad))) << bad;
        // Without a maximum set, length is no limit.
        EXPECT_EQ(CustomTextFieldFormatter().maximumLength(), INT_MAX);
    }
    CustomTextFieldFormatter::setBeepHook({});
}

TEST(StaticIpForm, APersonsEditEmptiesTheNotesAFillDoesNot)
{
    ShownForm f(frontDoorRecord(0));
    type(&f.form, "edMask", QStringLiteral("1.2.3."));
    EXPECT_EQ(f.form.getNetworkInfo(), nullptr);
    // Filling puts the good mask back but leaves the note about the bad one. The bad mask
    // therefore has to be set again further down to bring up a second note.
    f.form.showNetworkInfo(&f.record);
    EXPECT_EQ(note(&f.form, "lbSubnetNote"), QStringLiteral("SetupNet Invalid Netmask"));
    // The edit is in another row than the one at fault: typing anywhere in the form empties the
    // notes.
    QTest::keyClicks(named<QLineEdit>(&f.form, "edSecondDns2"), QStringLiteral("1"));
    EXPECT_TRUE(note(&f.form, "lbSubnetNote").isEmpty());

    type(&f.form, "edMask", QStringLiteral("1.2.3."));
    f.form.getNetworkInfo();
    // Return counts as an edit even though it changes no text.
    QTest::keyClick(named<QLineEdit>(&f.form, "edGateway1"), Qt::Key_Return);
    EXPECT_TRUE(note(&f.form, "lbSubnetNote").isEmpty());
}

namespace {
// Shows the whole panel over its own copy of a record. It is filled before it goes into the box,
// the other way round from ShownForm. The record is declared before the panel, which is given its
// address.
struct ShownPanel {
    explicit ShownPanel(const TZarvoReply& r)
        : record(r)
    {
        useTexts(QStringLiteral("EN"));
        box.resize(panel.size());
        listener.listenTo(panel);
        panel.refreshNetworkInfo(&record);
        box.setContentView(&panel);
    }
    ~ShownPanel() { box.takeContentView(); }
    QRadioButton* radio(const char* name) const { return named<QRadioButton>(&panel, name); }
    TZarvoReply record;
    ContentBox box;
    Setup_NetworkContentView panel;
    Listener listener;
};
} // namespace

TEST(NetworkPanel, ShowsWhatTheRecordSays)
{
    ShownPanel dhcp(frontDoorRecord(1));
    EXPECT_TRUE(dhcp.radio("rbDhcp")->isChecked());
    // The index is 0 for DHCP, 1 for a static address and -1 when neither is chosen.
    EXPECT_EQ(dhcp.panel.getInternetIndex(), 0);
    ASSERT_EQ(dhcp.panel.shownView(), dhcp.panel.dhcpView());
    QStringList shown;
    for (const char* v : {"txIpAddress", "txSubnetMask", "txGateway", "txPrimaryDns", "txSecondaryDns"})
        shown << named<QLabel>(dhcp.panel.dhcpView(), v)->text();
    EXPECT_EQ(shown, (QStringList{"192.168.0.120", "255.255.255.0", "192.168.0.1", "192.168.0.2", "0.0.0.0"}));
    EXPECT_EQ(named<QLabel>(dhcp.panel.dhcpView(), "lbSubnetMask")->text(), QStringLiteral("Summary Info Mask"));
    EXPECT_EQ(named<QLabel>(&dhcp.panel, "lbTitle")->text(), QStringLiteral("setupNet Type Title"));

    ShownPanel fixed(frontDoorRecord(0));
    EXPECT_TRUE(fixed.radio("rbStaticIp")->isChecked());
    EXPECT_EQ(fixed.panel.getInternetIndex(), 1);
    ASSERT_EQ(fixed.panel.shownView(), fixed.panel.staticIpView());
    EXPECT_EQ(octets(fixed.panel.staticIpView(), "edIP"), (QStringList{"192", "168", "0", "120"}));

    // A recorder that takes no settings, or reports neither kind: nothing chosen, nothing shown.
    TZarvoReply noForm = frontDoorRecord(0);
    noForm.devFlags() = 0x01;
    // A kind of 2 is neither DHCP (1) nor static (0), so the panel chooses neither button.
    TZarvoReply odd = frontDoorRecord(2);
    for (const TZarvoReply& r : {noForm, odd}) {
        ShownPanel p(r);
        EXPECT_FALSE(p.radio("rbDhcp")->isChecked());
        EXPECT_FALSE(p.radio("rbStaticIp")->isChecked());
        EXPECT_EQ(p.panel.getInternetIndex(), -1);
        EXPECT_EQ(p.panel.shownView(), nullptr);
    }
}

TEST(NetworkPanel, AfterARefusalTheStaticFormShowsTheFailedAddressEvenForADhcpRecorder)
{
    ShownPanel p(frontDoorRecord(1));
    p.panel.setFailToSetStaticIP(1);
    p.panel.setFailIP(QStringLiteral("192.168.0.99"));
    // The refusal takes effect only when the panel is filled again. It then outranks the record's
    // DHCP kind and selects the static form. Only the address is the failed one; the gateway still
    // comes from the record.
    p.panel.refreshNetworkInfo(&p.record);
    EXPECT_TRUE(p.radio("rbStaticIp")->isChecked());
    ASSERT_EQ(p.panel.shownView(), p.panel.staticIpView());
    EXPECT_EQ(octets(p.panel.staticIpView(), "edIP"), (QStringList{"192", "168", "0", "99"}));
    EXPECT_EQ(octets(p.panel.staticIpView(), "edGateway"), (QStringList{"192", "168", "0", "1"}));
    EXPECT_EQ(note(p.panel.staticIpView(), "lbIpNote"), QStringLiteral("Invalid IP Address"));
}

TEST(NetworkPanel, SwitchingRefillsTheFormAndBuildsTheSettingsOfTheChoice)
{
    ShownPanel p(frontDoorRecord(0));
    QWidget* form = p.panel.staticIpView();
    type(form, "edIP", QStringLiteral("192.168.0.33"));
    p.radio("rbDhcp")->click();
    EXPECT_EQ(p.panel.shownView(), p.panel.dhcpView());
    EXPECT_EQ(p.panel.getInternetIndex(), 0);
    TZarvoReply* dhcp = p.panel.getNewInternetInfo();
    ASSERT_NE(dhcp, nullptr);
    EXPECT_NE(dhcp, &p.record);
    EXPECT_EQ(dhcp->devDhcp(), 1);
    // The record was made with 0x40 here, so the zero shows that the panel clears these flags in
    // the settings it builds. Unlike the form, the panel also sets the kind.
    EXPECT_EQ(dhcp->devFlags2(), 0);
    EXPECT_EQ(p.record.devDhcp(), 0);

    p.radio("rbStaticIp")->click();
    EXPECT_EQ(p.panel.shownView(), form);
    EXPECT_EQ(octets(form, "edIP"), (QStringList{"192", "168", "0", "120"})); // typed value dropped
    type(form, "edIP", QStringLiteral("192.168.0.33"));
    TZarvoReply* fixed = p.panel.getNewInternetInfo();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->devDhcp(), 0);
    EXPECT_EQ(fixed->devFlags2(), 0);
    EXPECT_EQ(UtilMethod::ipToString(fixed->devIp()), QStringLiteral("192.168.0.33"));

    // The last octet may go up to 254, so 255 fails the form's check and the panel passes on the
    // null instead of a record.
    type(form, "edIP", QStringLiteral("192.168.0.255"));
    EXPECT_EQ(p.panel.getNewInternetInfo(), nullptr);
}

TEST(NetworkPanel, PassesThePingOutcomeOnToTheStep)
{
    ScriptedPings pings;
    // Only the gateway answers. The recorder's address stays silent and so counts as free, and the
    // chain ends well.
    pings.answering = {QStringLiteral("192.168.0.1")};
    ShownPanel p(frontDoorRecord(0));
    p.panel.doPing();
    ASSERT_TRUE(waitUntil([&] { return !p.listener.log.isEmpty(); }));
    EXPECT_EQ(p.listener.log, QStringList{QStringLiteral("afterPing")});
    // The first outcome has to be cleared, or the next wait would end at once on the old entry.
    // With the table empty the gateway stays silent and the chain fails at its first step.
    p.listener.log.clear();
    pings.answering.clear();
    p.panel.doPing();
    ASSERT_TRUE(waitUntil([&] { return !p.listener.log.isEmpty(); }));
    EXPECT_EQ(p.listener.log, QStringList{QStringLiteral("pingFailed")});
}

} // namespace steps_networksettings_test
