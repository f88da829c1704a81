#include "StepNavigators.h"
#include "StepSession.h"
#include "StepTestSupport.h"
#include "Screenshots.h"

#include "device/HttpConfig.h"
#include "controls/base/Localized.h"
#include "controls/furniture/ContentBox.h"
#include "steps/SetupNavigation.h"
#include "steps/Setup_TimeZoneContentView.h"
#include "steps/Setup_TimeZoneView.h"

#include <QAccessible>
#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace {
const QString kLocalized = QStringLiteral("(GMT) London;(GMT+01:00) Berlin, Rome;(GMT+02:00) Athens;(GMT+09:00) Tokyo");

// The step entered with a computer zone; its texts are English with the short list above as the
// language file's list, or those of a shipped language file.
struct ZonePage {
    explicit ZonePage(const QString& localId = QStringLiteral("Europe/Berlin"), const QString& longName = QStringLiteral("Central European Time"),
                      const QString& shippedLanguage = {})
        : device(recorderAt(2, 0xA1))
    {
        if (shippedLanguage.isEmpty())
            useTexts(QStringLiteral("EN"), {{QStringLiteral("SetupTimeZone"), kLocalized}});
        else
            HMLocalization::sharedInstance()->setLanguage(shippedLanguage);
        Setup_TimeZoneView::setLocalZoneSource([localId, longName, asked = longNameAsked] {
            return Setup_TimeZoneView::LocalZone{localId, [longName, asked] {
                                                     ++*asked;
                                                     return longName;
                                                 }};
        });
        page = std::make_unique<Setup_TimeZoneView>();
        auto owned = std::make_unique<FakeTimeZoneClients>();
        clients = owned.get();
        page->setClients(std::move(owned));
        enterWith(*page, &nav, testSession(device, QStringLiteral("admin"), QStringLiteral("Secret42")));
        box.resize(page->size());
        box.setContentView(page.get());
    }
    ~ZonePage()
    {
        box.takeContentView();
        Setup_TimeZoneView::setLocalZoneSource({});
    }
    void load(const std::optional<QString>& list, const std::optional<QString>& zone)
    {
        clients->list.timezonelist = list;
        clients->date.timezone = zone;
        clients->answerZoneList();
        clients->answerDate();
    }
    QString title() const { return page->chooser()->title(); }

    std::shared_ptr<int> longNameAsked = std::make_shared<int>(0);
    ModalLog modal;
    TimeZoneNavigator nav;
    TZarvoReply device;
    ContentBox box;
    std::unique_ptr<Setup_TimeZoneView> page;
    FakeTimeZoneClients* clients = nullptr;
};
} // namespace

TEST(TimeZoneView, AutomaticChoiceThenTheRecordersZoneThenSet)
{
    ZonePage z;
    EXPECT_EQ(z.clients->log, QStringList{QStringLiteral("list admin Secret42 EN")});
    EXPECT_EQ(z.title(), QStringLiteral("(GMT+01:00) Berlin, Rome"));
    EXPECT_TRUE(named<QPushButton>(z.page, "btNext")->isEnabled());

    // The recorder's own list, zone number 3 (position 2).
    z.load(QStringLiteral("A;B;C;D"), QStringLiteral("2"));
    EXPECT_EQ(z.clients->log.at(1), QStringLiteral("date"));
    EXPECT_EQ(z.title(), QStringLiteral("C"));
    EXPECT_EQ(z.page->chooser()->displayed(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_TRUE(z.page->chooser()->tableHidden());

    QTest::mouseClick(named<QPushButton>(z.page, "btNext"), Qt::LeftButton);
    EXPECT_EQ(z.clients->log.last(), QStringLiteral("set 2"));
    EXPECT_FALSE(named<QPushButton>(z.page, "btBack")->isEnabled());
    z.clients->answerSetZone();
    EXPECT_EQ(z.nav.log, QStringList{QStringLiteral("next")});
}

TEST(TimeZoneView, NextTakesTheLastEqualEntryOrOpensTheList)
{
    ZonePage z;
    z.load(QStringLiteral("A;B;C;X;E;F;G;X"), QStringLiteral("3"));
    EXPECT_EQ(z.title(), QStringLiteral("X"));
    z.page->onNextClicked();
    EXPECT_EQ(z.clients->log.last(), QStringLiteral("set 7"));

    ZonePage notInList;
    notInList.load(QStringLiteral("A;B"), QStringLiteral("9")); // out of range: the automatic choice stays
    EXPECT_EQ(notInList.title(), QStringLiteral("(GMT+01:00) Berlin, Rome"));
    notInList.page->onNextClicked();
    EXPECT_EQ(notInList.clients->log.size(), 2); // nothing set
    EXPECT_FALSE(notInList.page->chooser()->tableHidden());
}

// In every language a city typed as the list writes it finds its row, and Next sends that row's
// place in the recorder's list (here the language file's list, which is the recorder's list in
// the language number the step asks for).
TEST(TimeZoneView, ACityTypedInTheListsLanguageIsSentAsThatZone)
{
    const struct {
        const char* language;
        const char* typed;
        int zoneNumber; // 1-based, in the recorder's list
    } cases[] = {
        {"EN", "berlin", 15}, {"DE", "Berlin", 15}, {"JP", "Tokyo", 28},  {"GR", "athens", 16},
        {"RU", "Москва", 17}, {"ES", "moscu", 17},  {"PT", "Tóquio", 28}, {"CN", "东京", 28},
        {"TW", "東京", 28},
    };
    for (const auto& c : cases) {
        const QString language = QString::fromLatin1(c.language);
        ZonePage z(QStringLiteral("Etc/Unknown"), QStringLiteral("none"), language);
        z.load(L(QStringLiteral("SetupTimeZone")), QStringLiteral("0"));
        typeText(named<QLineEdit>(z.page->chooser(), "edTimeZone"), QString::fromUtf8(c.typed));
        ASSERT_EQ(z.page->chooser()->displayed().size(), 1) << c.language << " " << c.typed << " finds one row";
        z.page->chooser()->tableVIewClicked(0);
        z.page->onNextClicked();
        EXPECT_EQ(z.clients->log.last(), QStringLiteral("set %1").arg(c.zoneNumber - 1)) << c.language << " " << c.typed;
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

// A recorder whose list differs from the language file's (another firmware): the search and the
// automatic choice offer only the recorder's rows, so what they find is what Next sends.
TEST(TimeZoneView, WithAnotherRecordersListSearchAndAutomaticChoiceFindWhatNextSends)
{
    const QString recorders = QStringLiteral("(GMT+09:00) Osaka, Tokyo;(GMT+01:00) Berlin;(GMT) London, Lisbon");
    ZonePage z(QStringLiteral("Asia/Tokyo"));
    z.load(recorders, QStringLiteral("2"));
    EXPECT_EQ(z.title(), QStringLiteral("(GMT) London, Lisbon"));

    auto* search = named<QLineEdit>(z.page->chooser(), "edTimeZone");
    QTest::keyClicks(search, QStringLiteral("berl"));
    EXPECT_EQ(z.page->chooser()->displayed(), QStringList{QStringLiteral("(GMT+01:00) Berlin")});
    z.page->chooser()->tableVIewClicked(0);
    z.page->onNextClicked();
    EXPECT_EQ(z.clients->log.last(), QStringLiteral("set 1"));
    z.clients->answerSetZone();

    // The computer's zone, chosen again with the automatic box, comes from the recorder's list.
    ZonePage automatic(QStringLiteral("Asia/Tokyo"));
    automatic.load(recorders, QStringLiteral("2"));
    auto* box = named<QCheckBox>(automatic.page->chooser(), "autoTimeZone");
    box->click(); // off
    box->click(); // on: the computer's zone
    EXPECT_EQ(automatic.title(), QStringLiteral("(GMT+09:00) Osaka, Tokyo"));
    automatic.page->onNextClicked();
    EXPECT_EQ(automatic.clients->log.last(), QStringLiteral("set 0"));
}

TEST(TimeZoneView, AccessErrorOrMissingListFallsBackToTheLocalizedList)
{
    for (const std::optional<QString>& list :
         {std::optional<QString>(QStringLiteral("Access Error: 404 -- Not Found")), std::optional<QString>()}) {
        ZonePage z;
        z.load(list, QStringLiteral("3"));
        EXPECT_EQ(z.title(), QStringLiteral("(GMT+09:00) Tokyo"));
        z.page->onNextClicked();
        EXPECT_EQ(z.clients->log.last(), QStringLiteral("set 3"));
    }
}

TEST(TimeZoneView, NoAutomaticHitLeavesNextOffUntilAZoneIsPicked)
{
    for (const QString& id : {QStringLiteral("UTC"), QStringLiteral("Asia/Kolkata")}) {
        ZonePage z(id, QStringLiteral("India Standard Time"));
        EXPECT_FALSE(named<QPushButton>(z.page, "btNext")->isEnabled()) << id.toStdString();
        EXPECT_TRUE(named<QPushButton>(z.page, "btBack")->isEnabled());
        z.load(QStringLiteral("A;B;C"), QStringLiteral("0"));
        EXPECT_FALSE(named<QPushButton>(z.page, "btNext")->isEnabled());
        // Picking a zone by hand is a choice: Next goes on with it.
        QTest::mouseClick(named<QPushButton>(z.page->chooser(), "btTimeZone"), Qt::LeftButton);
        EXPECT_FALSE(z.page->chooser()->tableHidden());
        z.page->chooser()->tableVIewClicked(1);
        EXPECT_EQ(z.title(), QStringLiteral("B"));
        EXPECT_TRUE(named<QPushButton>(z.page, "btNext")->isEnabled());
        z.page->onNextClicked();
        EXPECT_EQ(z.clients->log.last(), QStringLiteral("set 1"));
    }
}

// Zone texts such as "Eastern Time (US & Canada)" are shown as they are, and Next finds them.
TEST(TimeZoneView, ZoneWithAmpersandIsShownAndSentAsItIs)
{
    const QString eastern = QStringLiteral("(GMT-05:00) Eastern Time (US & Canada), Bogota");
    ZonePage z;
    z.load(QStringLiteral("A;") + eastern + QStringLiteral(";C & D"), QStringLiteral("1"));
    auto* button = named<QPushButton>(z.page->chooser(), "btTimeZone");
    EXPECT_EQ(z.title(), eastern);
    EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty()) << "no shortcut made of the zone text";
    EXPECT_EQ(button->accessibleDescription(), eastern);
    z.page->onNextClicked();
    EXPECT_EQ(z.clients->log.last(), QStringLiteral("set 1"));

    z.page->chooser()->tableVIewClicked(2); // picked by hand
    EXPECT_EQ(z.title(), QStringLiteral("C & D"));
    EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty());
}

TEST(TimeZoneView, LongNameTestRunsOnlyWhenTheIdentifierMisses)
{
    ZonePage z(QStringLiteral("Etc/Unknown"), QStringLiteral("(GMT+02:00) Athens: summer"));
    EXPECT_EQ(z.title(), QStringLiteral("(GMT+02:00) Athens"));
    EXPECT_TRUE(named<QPushButton>(z.page, "btNext")->isEnabled());
    EXPECT_EQ(*z.longNameAsked, 1);

    // A hit by the identifier never makes the long name (it loads the locale's zone names).
    ZonePage byId(QStringLiteral("Asia/Tokyo"), QStringLiteral("(GMT+02:00) Athens: summer"));
    EXPECT_EQ(byId.title(), QStringLiteral("(GMT+09:00) Tokyo"));
    EXPECT_EQ(*byId.longNameAsked, 0);
}

TEST(TimeZoneView, FailuresAlertAndLeaveBackOn)
{
    ZonePage z;
    z.clients->fail(HttpError{});
    EXPECT_EQ(z.modal.count("networkErrorAlert"), 1);
    EXPECT_TRUE(named<QPushButton>(z.page, "btBack")->isEnabled());
    EXPECT_FALSE(named<QPushButton>(z.page, "btNext")->isEnabled());
    EXPECT_EQ(z.title(), QStringLiteral("(GMT+01:00) Berlin, Rome"));

    ZonePage refused;
    refused.load(QStringLiteral("A;B"), QStringLiteral("1"));
    refused.page->onNextClicked();
    refused.clients->error = QStringLiteral("timezone setting failed");
    refused.clients->answerSetZone();
    EXPECT_EQ(refused.modal.count("networkErrorAlert"), 1);
    EXPECT_TRUE(named<QPushButton>(refused.page, "btNext")->isEnabled());
    EXPECT_TRUE(refused.nav.log.isEmpty());
}

// Back while the zone list or the date is asked for ends that request: a late answer or failure
// asks nothing more of the recorder, tells nothing and leads nowhere.
TEST(TimeZoneView, BackEndsTheRequestUnderWay)
{
    for (const bool failing : {false, true}) {
        ZonePage z;
        named<QPushButton>(z.page, "btBack")->click();
        ASSERT_EQ(z.nav.log, QStringList{QStringLiteral("back")});
        if (failing)
            z.clients->fail(HttpError{});
        else
            z.clients->answerZoneList();
        EXPECT_EQ(z.clients->log.count(QStringLiteral("date")), 0) << failing;
        EXPECT_EQ(z.modal.count("networkErrorAlert"), 0) << failing;
        EXPECT_EQ(z.nav.log, QStringList{QStringLiteral("back")}) << failing;
    }
}

// The search filters the list on screen: the recorder's list when it sent one, else the
// language file's.
TEST(TimeZoneChooser, SearchFiltersTheListOnScreenIgnoringCaseAndAccents)
{
    const QStringList accented{QString::fromUtf8("Zürich"), QString::fromUtf8("Bogotá"), QStringLiteral("Berlin"), QStringLiteral("Auckland")};
    const QStringList other{QStringLiteral("Oslo"), QStringLiteral("Lima")};
    for (bool fromRecorder : {true, false}) {
        useTexts(QStringLiteral("EN"), {{QStringLiteral("SetupTimeZone"), (fromRecorder ? other : accented).join(u';')}});
        Setup_TimeZoneContentView chooser;
        if (fromRecorder)
            chooser.setTimeZoneListFromNVR(accented);
        chooser.pageShown();
        EXPECT_EQ(chooser.displayed(), accented);
        EXPECT_EQ(chooser.title(), QString::fromUtf8("Zürich"));
        EXPECT_TRUE(named<QCheckBox>(chooser, "autoTimeZone")->isChecked());

        QTest::keyClicks(named<QLineEdit>(chooser, "edTimeZone"), QStringLiteral("zur"));
        EXPECT_EQ(chooser.displayed(), QStringList{QString::fromUtf8("Zürich")}) << fromRecorder;
        EXPECT_FALSE(chooser.tableHidden());
        EXPECT_FALSE(named<QCheckBox>(chooser, "autoTimeZone")->isChecked());
        named<QLineEdit>(chooser, "edTimeZone")->clear();
        QTest::keyClicks(named<QLineEdit>(chooser, "edTimeZone"), QStringLiteral("BOGOTA"));
        EXPECT_EQ(chooser.displayed(), QStringList{QString::fromUtf8("Bogotá")}) << fromRecorder;
        QTest::keyClick(named<QLineEdit>(chooser, "edTimeZone"), Qt::Key_Backspace);
        named<QLineEdit>(chooser, "edTimeZone")->selectAll();
        QTest::keyClick(named<QLineEdit>(chooser, "edTimeZone"), Qt::Key_Delete);
        EXPECT_EQ(chooser.displayed(), accented) << fromRecorder; // the whole list on screen again
        chooser.tableVIewClicked(99); // no such row: only closes
        EXPECT_TRUE(chooser.tableHidden());
        EXPECT_EQ(chooser.title(), QString::fromUtf8("Zürich"));
    }
}

// A zone in the opened list is picked through assistive technology as with a click: the row's
// cell is named by its zone and its Press picks it and closes the list.
TEST(TimeZoneChooser, AccessiblePressPicksAZoneAsAClickDoes)
{
    QAccessible::setActive(true);
    for (bool viaAccessibility : {false, true}) {
        useTexts(QStringLiteral("EN"), {{QStringLiteral("SetupTimeZone"), QStringLiteral("Zürich;Bogotá;Berlin")}});
        Setup_TimeZoneContentView chooser;
        chooser.show();
        chooser.pageShown();
        int picked = 0;
        QObject::connect(&chooser, &Setup_TimeZoneContentView::zonePicked, [&] { ++picked; });
        QTest::mouseClick(named<QAbstractButton>(chooser, "btTimeZone"), Qt::LeftButton);
        ASSERT_FALSE(chooser.tableHidden());
        auto* table = named<QTableWidget>(chooser, "timeZoneListTableView");
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(table)->tableInterface()->cellAt(2, 0);
        EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("Berlin"));
        if (viaAccessibility) {
            ASSERT_EQ(cell->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(2, 0)).center());
        }
        EXPECT_EQ(chooser.title(), QStringLiteral("Berlin")) << viaAccessibility;
        EXPECT_TRUE(chooser.tableHidden()) << viaAccessibility;
        EXPECT_EQ(picked, 1) << viaAccessibility;
    }
}

// The open list hides the page beneath it over its whole rectangle: in the column of its overlay
// scroll bar, where the bar draws only its knob, no letter of the instruction below shows.
TEST(TimeZoneChooser, TheOpenListCoversThePageBesideItsScrollBar)
{
    useProgramFonts(); // it takes pictures
    for (const char* code : {"EN", "GR", "CZ", "HR", "SL", "JP"}) {
        const QString language = QString::fromLatin1(code);
        HMLocalization::sharedInstance()->setLanguage(language);
        Setup_TimeZoneContentView chooser;
        chooser.show();
        chooser.pageShown();
        QTest::mouseClick(named<QAbstractButton>(chooser, "btTimeZone"), Qt::LeftButton);
        auto* table = named<QTableWidget>(chooser, "timeZoneListTableView");
        ASSERT_FALSE(chooser.tableHidden()) << code;
        QScrollBar* bar = table->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible()) << code;
        table->scrollToBottom(); // the knob goes down; the column beside the instruction is bare
        const QImage shot = chooser.grab().toImage();
        saveScreenshot(shot, QStringLiteral("TimeZoneListOpen_") + language);

        const QRect column(bar->mapTo(&chooser, QPoint(0, 0)), bar->size());
        const QRect instruction = named<QWidget>(chooser, "lbText2")->geometry();
        ASSERT_TRUE(column.intersects(instruction)) << code;
        const QRgb ground = table->palette().color(QPalette::Base).rgb();
        int other = 0;
        for (int y = column.top(); y < column.top() + column.height() / 2; ++y)
            for (int x = column.left(); x <= column.right(); ++x)
                other += shot.pixelColor(x, y).rgb() != ground;
        EXPECT_EQ(other, 0) << code << ": the column beside the scroll bar is not the list's ground";
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}
