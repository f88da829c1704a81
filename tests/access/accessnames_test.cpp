// The road through the wizard as a screen reader takes it, in several languages: every page in
// its states and every dialog is walked through the accessibility tree, and every control a person
// can use must be named, with a name (and description) from the chosen language's file. The
// choices made through the tree (the language, a recorder) must do what the click does, and the
// keys must reach every row of every list.
#include "AccessWalk.h"
#include "DialogScreens.h"
#include "PageScenes.h"
#include "StepTestSupport.h"
#include "Waits.h"
#include "WidgetKit.h"

#include "controls/base/AccessibleButton.h"
#include "controls/base/Localized.h"
#include "controls/buttons/raidSelectionButtonCell.h"
#include "controls/selectors/timezoneSelectButtonCell.h"
#include "controls/selectors/languageSelectPopUpButtonCell.h"
#include "controls/tables/CellWidgetTable.h"
#include "device/UtilMethod.h"
#include "shell/AppDelegate.h"
#include "shell/EulaView.h"
#include "shell/InstallView.h"
#include "shell/MainWindow.h"
#include "shell/WelcomeView.h"
#include "steps/Setup_SelectNvrView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using a11y::Vocabulary;

// Texts that belong to no language: what recorders, disks and cameras call themselves, and the
// languages' own names in the language list.
Vocabulary vocabulary()
{
    Vocabulary words;
    // Not anchored, so it also matches a model name inside a longer text. The optional group takes
    // the two trailing words along with the model when they follow it.
    words.allowData(QRegularExpression(QStringLiteral("HV[QD]-[A-Z0-9-]+( Outdoor Bullet)?"))); // models
    words.allowData(QRegularExpression(QStringLiteral("IPCAM-[0-9]")));                        // camera names
    // The word boundaries keep these from matching inside a longer word: "MAC" on its own matches,
    // "MACRO" does not.
    words.allowData(QRegularExpression(QStringLiteral("\\b(MB|MAC)\\b")));                       // units, the address's name
    // The names are joined into one anchored alternation of the form ^(A|B|C)$, so a text passes
    // only when the whole of it is a language's name. A sentence that merely contains such a name
    // does not match.
    words.allowData(QRegularExpression(QStringLiteral("^(%1)$").arg(WelcomeView::LangName().join(u'|'))));
    return words;
}

// Each test of this fixture runs once for every language code listed at the instantiation. SetUp()
// sets the shared localization before the body builds any page, and check() stamps the code on
// each failure, so a missing name can be traced to its language.
class AccessNames : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        useOfflineStepClients();
        language = QString::fromLatin1(GetParam());
        HMLocalization::sharedInstance()->setLanguage(language);
    }
    // The localization is one shared instance that outlives the test, so the language is put back
    // here. Otherwise the last parameter would leak into whichever test runs next in the process.
    void TearDown() override { HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN")); }

    // Walks one window in its present state. It can be called repeatedly as the window changes,
    // since it keeps nothing between calls.
    void check(QWidget* window, const QString& screen)
    {
        // Events still queued by the last change, such as layout requests, are delivered first, so
        // that the tree is read as it stands after them.
        QCoreApplication::processEvents();
        // Naming faults and tab faults are reported in one pass. ADD_FAILURE does not stop the
        // test, so a single run lists every fault of a screen and still goes on to the next one.
        for (const QString& f : a11y::faults(window, vocabulary()) + a11y::tabFaults(window))
            ADD_FAILURE() << language.toStdString() << " " << screen.toStdString() << ": " << f.toStdString();
    }
    // Wraps check() in the callback form that the scene functions take, with the state's name as
    // the screen label. The callback holds this fixture's pointer, so it must not be kept beyond
    // the test.
    SceneLook checks()
    {
        return {[this](QWidget* shown, const SceneState& state) { check(shown, QString::fromUtf8(state.name)); }};
    }

    QString language;
};

} // namespace

TEST_P(AccessNames, WelcomeWithItsLanguageListInstallationAndSummary)
{
    // Declared before the shell and therefore destroyed after it, so the log is in place for the
    // shell's whole life.
    ModalLog modal;
    AppDelegate shell;
    // The terminator is replaced by one that does nothing, and before awakeFromNib(), so that a
    // path through the wizard that calls it leaves the test process running.
    shell.setTerminator([] {});
    shell.awakeFromNib();
    shell.window()->show();
    shell.switchLanguage(language);
    shell.welcomeView()->setLanguageText();
    check(shell.window(), QStringLiteral("welcome"));

    // The open language list, reached from the pop-up button as a screen reader reaches it.
    QAccessibleInterface* popUp = QAccessible::queryAccessibleInterface(named<QWidget>(shell.welcomeView(), "popupSelectLanguage"));
    ASSERT_TRUE(popUp && popUp->actionInterface());
    // Visibility is asserted straight after this call with no turn of the event loop between, so a
    // Press on this button has to open the list at once. The push buttons and check boxes tested
    // further down defer their click instead.
    popUp->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(shell.welcomeView()->languageMenu()->isVisible()) << popUp->actionInterface()->actionNames().join(u',').toStdString();
    check(shell.window(), QStringLiteral("welcome, language list open"));
    // Closed again so that the scenes that follow are not walked with the list still open.
    shell.welcomeView()->languageMenu()->hide();

    // This scene function reports only a name, so the lambda supplies the window to walk. The
    // summary scene passes the shown widget itself and can take checks() directly.
    termsAndInstallationScenes(shell, [&](const QString& name) { check(shell.window(), name); });
    summaryScene(shell, checks());
    shell.window()->hide();
}

TEST_P(AccessNames, Dialogs)
{
    // The dialogs are made inside the test body, after SetUp() has chosen the language, and each
    // is loaded, shown, walked and hidden before the next is made. The file label of the entry
    // identifies the dialog in a failure.
    for (const dialog_screens::Screen& screen : dialog_screens::kScreens) {
        const dialog_screens::Dialog dialog = screen.make();
        dialog->loadWindow();
        dialog->show();
        check(dialog.get(), QString::fromUtf8(screen.file));
        dialog->hide();
    }
}

TEST_P(AccessNames, RecorderSearchPasswordAndTimeZone)
{
    ModalLog modal;
    SceneBox box;
    searchPasswordAndTimeZoneScene(box, checks());
}

TEST_P(AccessNames, NetworkDiskCloudAndCameras)
{
    ModalLog modal;
    SceneBox box;
    networkDiskCloudAndCamerasScenes(box, checks());
}

// Choosing a language in the open list through the tree is the click on its row.
TEST_P(AccessNames, LanguageChosenThroughTheTreeAsByAClick)
{
    // This one index serves as the row of the language table, the position in LangName() and the
    // index of the combo box. The test therefore also holds the order of all of them to the order
    // of languageCodes().
    const int row = int(HMLocalization::languageCodes().indexOf(language));
    // indexOf() gives -1 for a code that is not in the list. Stopping here keeps that from being
    // used as a row and as an index into LangName() below.
    ASSERT_GE(row, 0);
    // What a choice of language leaves behind, taken while the shell still exists. The shell is
    // destroyed when the lambda returns, so the values are kept here and no widget is touched
    // afterwards.
    struct Chosen {
        QString active, title, startName, listName;
        int comboIndex;
        bool menuOpen;
        bool operator==(const Chosen&) const = default;
    };
    // Plays the whole choice on a new shell, by click or through the tree, and returns the
    // outcome. Each run starts from EN; without that the second run would begin in the language
    // the first had chosen and could pass without doing anything. The checks inside are EXPECTs
    // because an ASSERT returns without a value, which a lambda returning Chosen cannot do.
    const auto choose = [&](bool throughTree) {
        HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
        AppDelegate shell;
        shell.setTerminator([] {});
        shell.awakeFromNib();
        shell.window()->show();
        WelcomeView* welcome = shell.welcomeView();
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(welcome);
        // The combo box still carries the index that is compared at the end, but a screen reader
        // must meet only one language control.
        EXPECT_FALSE(a11y::find(page, QAccessible::ComboBox)) << "the hidden combo box is in the tree";
        auto* popUp = named<languageSelectPopUpButtonCell>(welcome, "popupSelectLanguage");
        if (throughTree) {
            QAccessible::queryAccessibleInterface(popUp)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QAccessibleInterface* list = a11y::find(QAccessible::queryAccessibleInterface(popUp), QAccessible::List,
                                                      L(QStringLiteral("Welcome_SelectLanguage")));
            EXPECT_TRUE(list) << "no named list under the open pop-up";
            // Rows are found by the language's own name, which is the text the list shows whatever
            // language is active. If the list is missing, the item is null too, and the run ends
            // in failed expectations instead of a null access.
            QAccessibleInterface* item = list ? a11y::find(list, QAccessible::ListItem, WelcomeView::LangName().at(row)) : nullptr;
            EXPECT_TRUE(item && item->actionInterface());
            if (item && item->actionInterface())
                item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            popUp->click();
            CellWidgetTable* list = welcome->languageTable();
            // A row below the fold has a visualRect() outside the viewport, and a click sent there
            // would miss it. Scrolling first brings the row under the point that is clicked.
            list->scrollToItem(list->item(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        }
        // Work that the choice has queued runs before the outcome is read. Both ways go through
        // this same step, so they are compared at the same moment.
        QCoreApplication::processEvents();
        return Chosen{activeLanguage(), popUp->title(), named<QWidget>(welcome, "btnStart")->accessibleName(),
                      welcome->languageTable()->accessibleName(), welcome->languageCombo()->currentIndex(),
                      welcome->languageMenu()->isVisible()};
    };
    // The click is the reference. It is first held to the expected language, row and closed menu,
    // so that the comparisons after it cannot pass merely because both ways failed alike.
    const Chosen byClick = choose(false);
    const Chosen byTree = choose(true);
    EXPECT_EQ(byClick.active, language);
    EXPECT_EQ(byClick.comboIndex, row);
    EXPECT_FALSE(byClick.menuOpen);
    EXPECT_EQ(byTree.active, byClick.active);
    EXPECT_EQ(byTree.title, byClick.title);
    EXPECT_EQ(byTree.startName, byClick.startName);
    // Agreement with the click would also hold if both ways had left the old names in place, so
    // the names are held to an expected text as well.
    EXPECT_EQ(byTree.startName, L(QStringLiteral("APP_Start")));
    EXPECT_EQ(byTree.listName, L(QStringLiteral("Welcome_SelectLanguage")));
    EXPECT_EQ(byTree.comboIndex, byClick.comboIndex);
    EXPECT_EQ(byTree.menuOpen, byClick.menuOpen);
}

// The generator uses the code itself as the suffix, giving names such as
// Languages/AccessNames.Dialogs/JP in place of a running number. A code added here must be unique
// and made of characters that are valid in a test name.
INSTANTIATE_TEST_SUITE_P(Languages, AccessNames, ::testing::Values("EN", "JP", "RU", "GR"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

namespace {

// The recorder list on screen with `count` recorders at 10.213.0.1 and up.
struct RecorderList {
    explicit RecorderList(int count)
    {
        useTexts(QStringLiteral("EN"));
        auto found = std::make_shared<Setup_SelectNvrView::ReplyList>();
        // The first argument runs from 1 to 250 and then starts again, while the second keeps
        // counting. With 256 recorders, row 249 gets 250, row 250 gets 1 and row 255 gets 6, so
        // rows 250 to 255 repeat the addresses of rows 0 to 5 and only the index tells them apart.
        for (int i = 0; i < count; ++i)
            found->push_back(recorderAt(1 + i % 250, i));
        list.setSearchDeviceList(found);
        box.resize(list.size());
        box.setContentView(&list);
        box.show();
        table = named<CellWidgetTable>(&list, "tableView");
        table->setFocus();
    }
    // The list is a member of this struct and not a heap object, so it is taken out of the box
    // before the members are destroyed, which happens in reverse order: the list first, then the
    // box.
    ~RecorderList() { box.takeContentView(); }
    // The address of the recorder the page would pass on, or an empty string when none is chosen.
    // An empty result fails the comparison in the tests without dereferencing a null pointer.
    QString handedOver() const
    {
        const auto chosen = list.getSelcetedNvr();
        return chosen ? UtilMethod::macToString(chosen->devMac()) : QString();
    }
    // The expected address for a row. The first argument can stay at 1 because the MAC address is
    // taken to follow from the index alone: row 255 is built with 6 as its first argument and is
    // still compared with this value.
    static QString macOf(int row) { return UtilMethod::macToString(recorderAt(1, row).devMac()); }

    ContentBox box;
    Setup_SelectNvrView list;
    // Borrowed from the list, which owns the table. Valid only as long as this struct lives.
    CellWidgetTable* table = nullptr;
};

} // namespace

// Whichever way the third recorder is picked, Next hands over the third recorder, and the list
// marks it alone.
TEST(AccessChoices, RecorderPickedAnyWayIsHandedOver)
{
    // Each entry must take a fresh list from row 0 to row 2, the third recorder. The checks in the
    // loop are the same for all of them, so a new way of picking needs only an entry here.
    const struct {
        const char* way;
        std::function<void(RecorderList&)> pick;
    } ways[] = {
        {"mouse click",
         [](RecorderList& r) {
             QTest::mouseClick(r.table->viewport(), Qt::LeftButton, {}, r.table->visualRect(r.table->model()->index(2, 2)).center());
         }},
        {"keys", [](RecorderList& r) { QTest::keyClick(r.table, Qt::Key_Down), QTest::keyClick(r.table, Qt::Key_Down); }},
        {"Press on a cell",
         [](RecorderList& r) {
             QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(r.table)->tableInterface()->cellAt(2, 2);
             // value(0) gives an empty name when the cell offers no action, where an index
             // operator would read out of range. The pick then changes nothing and the
             // expectations in the loop report it.
             cell->actionInterface()->doAction(cell->actionInterface()->actionNames().value(0));
         }},
        {"Press on the mark",
         [](RecorderList& r) {
             // Column 0 holds the mark, which the loop below expects to read as a radio button. It
             // is pressed separately from an ordinary cell because it is a different kind of node.
             QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(r.table)->tableInterface()->cellAt(2, 0);
             cell->actionInterface()->doAction(cell->actionInterface()->actionNames().value(0));
         }},
        {"table selection", [](RecorderList& r) { QAccessible::queryAccessibleInterface(r.table)->tableInterface()->selectRow(2); }},
    };
    for (const auto& way : ways) {
        // Four rows are needed: row 0 is the start, row 2 is picked, and row 3 must exist for the
        // Down key at the end of the loop.
        RecorderList r(4);
        ASSERT_EQ(r.handedOver(), RecorderList::macOf(0)) << way.way; // the first row is selected at first
        way.pick(r);
        QCoreApplication::processEvents();
        EXPECT_EQ(r.handedOver(), RecorderList::macOf(2)) << way.way;
        // The same choice is read from the page, the table and the accessibility tree, since these
        // could drift apart. A pick that moved only the highlight would fail on the page's side,
        // and one that changed only the page would fail on the table's.
        EXPECT_EQ(r.list.selectedDevicesMAC(), RecorderList::macOf(2)) << way.way;
        EXPECT_EQ(r.table->currentRow(), 2) << way.way;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(r.table);
        // The selection must be exactly row 2. A pick that added to the selection would give rows
        // 0 and 2 and fail here.
        EXPECT_EQ(table->tableInterface()->selectedRows(), QList<int>{2}) << way.way;
        EXPECT_TRUE(table->tableInterface()->cellAt(2, 1)->state().selected) << way.way;
        EXPECT_FALSE(table->tableInterface()->cellAt(0, 1)->state().selected) << way.way;
        // The marks are one choice: radio buttons, the picked one on.
        for (int row : {0, 2}) {
            // Both the row that was selected at first and the row picked are looked at, so that
            // the old mark has to go off as well as the new one on.
            QAccessibleInterface* mark = table->tableInterface()->cellAt(row, 0);
            EXPECT_EQ(mark->role(), QAccessible::RadioButton) << way.way;
            EXPECT_EQ(mark->state().checked, row == 2) << way.way << " row " << row;
        }
        // Picking it again keeps it picked, as a second click does.
        table->tableInterface()->selectRow(2);
        EXPECT_EQ(r.handedOver(), RecorderList::macOf(2)) << way.way;
        // The keys go on from the row picked.
        QTest::keyClick(r.table, Qt::Key_Down);
        EXPECT_EQ(r.handedOver(), RecorderList::macOf(3)) << way.way;
    }
}

namespace {

// Each key, from the row it starts on, moves the current row to the row given (-1: the last),
// and that row is in view.
void expectKeysReachEveryRow(CellWidgetTable* table, const char* which)
{
    // The moves below use row 1, so a single row is not enough. An ASSERT in a helper leaves only
    // the helper, and the caller goes on with its next table.
    ASSERT_GT(table->rowCount(), 1) << which;
    const int last = table->rowCount() - 1;
    // The targets are worked out from the table's own size. Beyond the plain moves, four entries
    // press against an end: Down and Page Down on the last row and Up and Page Up on the first
    // must stay put, so a table that wraps round fails.
    const struct {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } moves[] = {
        {0, Qt::Key_End, Qt::NoModifier, last},         {0, Qt::Key_End, Qt::ControlModifier, last},
        {last, Qt::Key_Home, Qt::NoModifier, 0},        {last, Qt::Key_Home, Qt::ControlModifier, 0},
        {0, Qt::Key_Down, Qt::NoModifier, 1},           {1, Qt::Key_Up, Qt::NoModifier, 0},
        {last, Qt::Key_Down, Qt::NoModifier, last},     {0, Qt::Key_Up, Qt::NoModifier, 0},
        {last, Qt::Key_PageDown, Qt::NoModifier, last}, {0, Qt::Key_PageUp, Qt::NoModifier, 0},
    };
    table->setFocus();
    for (const auto& m : moves) {
        // Every move is set up afresh, so one wrong move does not upset the next. The cell is put
        // in a shown column because visualRect() of a hidden one is empty, which would make the
        // in-view check below meaningless.
        table->setCurrentCell(m.from, table->firstShownColumn());
        QTest::keyClick(table, m.key, m.modifiers);
        EXPECT_EQ(table->currentRow(), m.to) << which << ": key " << QKeySequence(m.key | m.modifiers).toString().toStdString()
                                              << " from row " << m.from;
        const QRect shown = table->visualRect(table->currentIndex());
        // Only the centre has to lie in the viewport, so a row cut off at its edge still counts as
        // in view.
        EXPECT_TRUE(table->viewport()->rect().contains(shown.center())) << which << ": row " << table->currentRow() << " not in view";
    }
    // Page Down walks to the last row, Page Up back to the first, each step in view.
    table->setCurrentCell(0, table->firstShownColumn());
    // A page's height depends on the table, so only progress is required: each press must move on
    // by at least one row. The guard bounds the loop in any case, as 256 rows can take at most 255
    // such presses.
    for (int guard = 0; table->currentRow() < last && guard <= table->rowCount(); ++guard) {
        const int before = table->currentRow();
        QTest::keyClick(table, Qt::Key_PageDown);
        ASSERT_GT(table->currentRow(), before) << which << ": Page Down stuck at row " << before;
    }
    // Starts from the last row, where the loop above has left the current row, so the order of the
    // two loops matters.
    for (int guard = 0; table->currentRow() > 0 && guard <= table->rowCount(); ++guard) {
        const int before = table->currentRow();
        QTest::keyClick(table, Qt::Key_PageUp);
        ASSERT_LT(table->currentRow(), before) << which << ": Page Up stuck at row " << before;
    }
}

} // namespace

TEST(AccessKeys, EveryTableMovesToEveryRow)
{
    ModalLog modal;
    {
        // Enough rows to run far past the viewport, so that the keys have to scroll. The block
        // ends the page before the next table is tried.
        RecorderList recorders(256);
        expectKeysReachEveryRow(recorders.table, "recorders");
        // Moving the current row picks that recorder.
        QTest::keyClick(recorders.table, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(recorders.handedOver(), RecorderList::macOf(255));
    }
    {
        AppDelegate shell;
        shell.setTerminator([] {});
        shell.awakeFromNib();
        shell.window()->show();
        // The list is opened first because the in-view checks need a table that is shown and laid
        // out.
        named<QPushButton>(shell.welcomeView(), "popupSelectLanguage")->click();
        expectKeysReachEveryRow(shell.welcomeView()->languageTable(), "languages");
        shell.welcomeView()->languageMenu()->hide();
        shell.window()->hide();
    }
    SceneBox box;
    // The scenes call back for many states and the lambdas act on only one, chosen by name. If a
    // scene were renamed, its checks would be skipped in silence; the flags turn that into a
    // failure at the end.
    bool zonesSeen = false, disksSeen = false, camerasSeen = false;
    searchPasswordAndTimeZoneScene(box, {[&](QWidget* shown, const SceneState& state) {
                                       if (QString::fromUtf8(state.name) != QLatin1String("time zone"))
                                           return;
                                       auto* zones = shown->findChild<CellWidgetTable*>(QStringLiteral("timeZoneListTableView"));
                                       ASSERT_TRUE(zones);
                                       // Shown explicitly, so that the keys and the in-view checks
                                       // work on a visible table whatever state the page has it
                                       // in.
                                       zones->show();
                                       expectKeysReachEveryRow(zones, "time zones");
                                       // Says that the table was reached, not that its checks
                                       // passed. It stays false if the ASSERT above leaves the
                                       // lambda early.
                                       zonesSeen = true;
                                   }});
    disksScene(box, {[&](QWidget* shown, const SceneState& state) {
                   if (QString::fromUtf8(state.name) != QLatin1String("disks, table"))
                       return;
                   expectKeysReachEveryRow(shown->findChild<CellWidgetTable*>(QStringLiteral("tableView")), "disks");
                   disksSeen = true;
               }});
    camerasScene(box, {[&](QWidget* shown, const SceneState& state) {
                     if (QString::fromUtf8(state.name) != QLatin1String("cameras, list"))
                         return;
                     expectKeysReachEveryRow(shown->findChild<CellWidgetTable*>(QStringLiteral("tableView")), "cameras");
                     camerasSeen = true;
                 }});
    EXPECT_TRUE(zonesSeen && disksSeen && camerasSeen);
}

// A Press or Toggle through the tree is a click, whatever kind of button takes it: the button
// turns as a click turns it, and whoever listens to clicks hears one. Choices among exclusive
// buttons read as radio buttons.
TEST(AccessChoices, ButtonActionsThroughTheTreeAreClicks)
{
    // What one use of a button leaves behind: how often clicked() was emitted, whether the button
    // is on, and the role the tree gave it. Counting catches an action that both toggles the
    // button and clicks it, which a simple flag would hide.
    struct Heard {
        int clicks = 0;
        bool checked = false;
        QAccessible::Role role = QAccessible::NoRole;
        bool operator==(const Heard&) const = default;
    };
    const struct {
        const char* kind;
        // Makes the button as a child of the window it is given, which then owns and deletes it.
        std::function<QAbstractButton*(QWidget*)> make;
        QAccessible::Role role;
    } kinds[] = {
        {"check box", [](QWidget* p) { return new QCheckBox(QStringLiteral("Box"), p); }, QAccessible::CheckBox},
        {"radio button", [](QWidget* p) { return new QRadioButton(QStringLiteral("Radio"), p); }, QAccessible::RadioButton},
        {"checkable push button",
         [](QWidget* p) {
             auto* b = new QPushButton(QStringLiteral("Drop"), p);
             b->setCheckable(true);
             return b;
         },
         QAccessible::CheckBox},
        {"button of an exclusive group",
         [](QWidget* p) {
             auto* b = new timezoneSelectButtonCell(p);
             b->setText(QStringLiteral("Zone"));
             // With its own auto-exclusivity off, the button is exclusive only through the group
             // below. The radio button role expected for it therefore has to come from the group.
             b->setAutoExclusive(false);
             auto* group = new QButtonGroup(p);
             group->addButton(b);
             group->setExclusive(true);
             return b;
         },
         QAccessible::RadioButton},
        {"format box", [](QWidget* p) { return new raidSelectionButtonCell(p); }, QAccessible::CheckBox},
        {"push button", [](QWidget* p) { return new QPushButton(QStringLiteral("Go"), p); }, QAccessible::Button},
    };
    // Has to come before the first query for a button: Qt keeps the interface it has made for an
    // object, so a factory installed later would not change that node.
    installAccessibleButtons(); // as the pages do
    for (const auto& kind : kinds) {
        // Builds a new window and button for each way of use, so that the click and the action
        // start from the same state and a toggle ends in the same one.
        const auto use = [&](bool throughTree) {
            QWidget window;
            QAbstractButton* button = kind.make(&window);
            // A button without text would have nothing to be named by in the tree, so it is given
            // a name here.
            if (button->text().isEmpty())
                button->setAccessibleName(QStringLiteral("Named"));
            window.show();
            Heard heard;
            QObject::connect(button, &QAbstractButton::clicked, [&heard] { ++heard.clicks; });
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
            if (throughTree) {
                EXPECT_TRUE(node->actionInterface()) << kind.kind;
                if (node->actionInterface())
                    node->actionInterface()->doAction(node->actionInterface()->actionNames().value(0));
                (void)waitUntil([&heard] { return heard.clicks > 0; }); // a push button's Press is animated
            } else {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            }
            heard.checked = button->isChecked();
            heard.role = node->role();
            // The tree must agree with the widget after the change, whichever way the change was
            // made.
            EXPECT_EQ(node->state().checked, button->isChecked()) << kind.kind;
            return heard;
        };
        const Heard byClick = use(false);
        const Heard byTree = use(true);
        EXPECT_EQ(byClick.clicks, 1) << kind.kind;
        EXPECT_EQ(byTree.clicks, byClick.clicks) << kind.kind;
        EXPECT_EQ(byTree.checked, byClick.checked) << kind.kind;
        EXPECT_EQ(byTree.role, kind.role) << kind.kind;
    }
}

// Press and Toggle return before the click's work runs: a click that opens a modal dialog (a
// camera's preview) leaves the assistive technology's call answered, and the click follows on
// the next turn of the event loop. A button that is gone by then clicks nothing.
TEST(AccessChoices, PressAndToggleReturnBeforeTheClickRuns)
{
    const struct {
        const char* kind;
        std::function<QAbstractButton*(QWidget*)> make;
        QString action;
    } kinds[] = {
        {"push button", [](QWidget* p) { return new QPushButton(QStringLiteral("Preview"), p); },
         QAccessibleActionInterface::pressAction()},
        {"check box", [](QWidget* p) { return new QCheckBox(QStringLiteral("Box"), p); },
         QAccessibleActionInterface::toggleAction()},
    };
    installAccessibleButtons(); // as the pages do
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        QWidget window;
        QAbstractButton* button = kind.make(&window);
        window.show();
        // Set only after doAction() has come back. The dialog copies it while open, which shows
        // whether the click ran inside the call or after it.
        bool actionReturned = false;
        bool clicked = false;
        bool dialogSawTheReturn = false;
        QObject::connect(button, &QAbstractButton::clicked, [&] {
            clicked = true;
            QDialog dialog(&window);
            // exec() blocks until the dialog closes, so its closing is queued beforehand. The
            // timer fires inside the dialog's own event loop, notes the flag and rejects the
            // dialog; without it the test would hang.
            QTimer::singleShot(0, &dialog, [&] {
                dialogSawTheReturn = actionReturned;
                dialog.reject();
            });
            dialog.exec();
        });
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(node && node->actionInterface());
        ASSERT_TRUE(node->actionInterface()->actionNames().contains(kind.action));
        node->actionInterface()->doAction(kind.action);
        actionReturned = true;
        EXPECT_FALSE(clicked) << "clicked inside the call";
        // The wait runs the event loop, which delivers the click. The handler returns only after
        // its dialog has closed, so dialogSawTheReturn is settled before the next check.
        EXPECT_TRUE(waitUntil([&] { return clicked; }));
        EXPECT_TRUE(dialogSawTheReturn) << "the dialog ran inside the call";

        // Gone before the next turn: nothing is clicked.
        clicked = false;
        node->actionInterface()->doAction(kind.action);
        // Deleted while its click is still pending. The node belongs to the button and must not be
        // used from here on; the window drops the deleted child, so it is not deleted twice.
        delete button;
        // Two passes, because the first may queue work that only the second delivers. A click that
        // survived the button would show up in one of them.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(clicked);
    }
}

// Ticking the terms through the tree lets the wizard on, as the click does.
TEST(AccessChoices, TermsAcceptedThroughTheTree)
{
    AppDelegate shell;
    shell.setTerminator([] {});
    shell.awakeFromNib();
    shell.window()->show();
    shell.showEulaView();
    auto* next = named<QPushButton>(shell.eulaView(), "btnNext");
    // Next must be disabled to begin with, or its being enabled at the end would prove nothing
    // about the tick.
    ASSERT_FALSE(next->isEnabled());
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(named<QCheckBox>(shell.eulaView(), "cbAccept"));
    ASSERT_EQ(box->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
    // The state is checked on the very next line with no wait, so this helper has to have carried
    // the deferred click through by the time it returns. Calling doAction() on the node directly
    // would return too early.
    doAccessibleAction(box->object(), QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(box->state().checked);
    EXPECT_TRUE(next->isEnabled());
    shell.window()->hide();
}

// Assistive technology finds the wizard as a window named after it, as it finds any application's
// window (it draws its own frame, which Qt would take for a plain client area).
TEST(AccessChoices, TheMainWindowReadsAsAWindowNamedAfterTheWizard)
{
    AppDelegate shell;
    shell.setTerminator([] {});
    shell.awakeFromNib();
    shell.window()->show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(shell.window());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->role(), QAccessible::Window);
    // Checked apart from the comparison below, which would also hold if the name and the window
    // title were both empty.
    EXPECT_FALSE(window->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(window->text(QAccessible::Name), shell.window()->windowTitle());
    shell.window()->hide();
}
