// The disk table: what each cell shows for a disk record, the bay pictures, the check boxes,
// and the notes above the table.
#include "RecordKit.h"
#include "WidgetKit.h"
#include "StepTestSupport.h"

#include "controls/tables/ItemCellView.h"
#include "steps/Setup_HddInformationView.h"
#include "controls/base/Localized.h"
#include "lang/HMLocalization.h"
#include "platform/Formatter.h"

#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using List = std::vector<THddInfo>;

// Counts the Next signals. It is a QObject so that it can be the receiver of the connection, which
// lets a test cut exactly that connection with disconnect.
struct NextLog : QObject {
    int count = 0;
};

// The disk view in a content box, with the disk list shared between test and view. Tests change
// *list to play the recorder and read checked from it to see what a click did. The constructor
// does not fill the table: a test calls show() or view.pageShown() before it reads cells.
struct Table {
    explicit Table(List disks = {})
    {
        useTexts(QStringLiteral("EN"));
        list = std::make_shared<List>(std::move(disks));
        view.setHddList(list);
        QObject::connect(&view, &Setup_HddInformationView::onNextClicked, &next, [this] { ++next.count; });
        box.resize(view.size());
        box.setContentView(&view);
    }
    // Runs before any member is destroyed, so the view leaves the box while both are alive; after
    // that view goes first and box second, in reverse order of declaration.
    ~Table() { box.takeContentView(); }
    // Replaces the contents of the shared vector instead of the pointer, so the view keeps looking
    // at the same list, and then has the view fill its rows from it.
    void show(List disks)
    {
        *list = std::move(disks);
        view.pageShown();
    }
    QString text(int row, int column) const { return view.cellAt(row, column)->textField()->text(); }
    QLabel* icon(int row) const { return view.cellAt(row, Setup_HddInformationView::ColumnState)->imageView(); }
    QAbstractButton* checkBox(int row) const { return view.cellAt(row, Setup_HddInformationView::ColumnCheck)->formatButton(); }
    // Compares cache keys, not pixels: the label must hold the view's own picture or a copy
    // sharing its data. isHidden() is used because it tells an icon that was hidden on purpose
    // from one whose window is merely not on screen, as in most of these tests.
    bool showsIcon(int row, const QPixmap& icon) const
    {
        return !this->icon(row)->isHidden() && this->icon(row)->pixmap().cacheKey() == icon.cacheKey();
    }

    // Declared before view and so destroyed after it: the receiver outlives the sender of the
    // signal.
    NextLog next;
    std::shared_ptr<List> list;
    ContentBox box;
    Setup_HddInformationView view;
};
} // namespace

// Only the states 1 and 2 get the good icon. The last two cases fix how odd text is read: " 2"
// counts as 2 despite the blank, and "abc" is shown like 0.
TEST(HddTable, StateColumnByPartitionStatus)
{
    const struct {
        const char* status;
        const char* key;
        bool good;
    } cases[] = {
        {"0", "SetupHdd invalid record format", false}, {"1", "SetupHdd record", true},
        {"2", "SetupHdd idle", true},                   {"3", "SetupHdd disk full", false},
        {"4", "SetupHdd disk error", false},            {"5", "SetupHdd unknow file system", false},
        {"6", "SetupHdd no format", false},             {"7", "SetupHdd no partition", false},
        {"8", "SetupHdd unknow device", false},         {"9", "SetupHdd overwrite", false},
        {"10", "SetupHdd formatting", false},           {"11", "SetupHdd reject", false},
        {" 2", "SetupHdd idle", true},                  {"abc", "SetupHdd invalid record format", false},
    };
    Table t({diskIn(0, "sda")});
    for (const auto& c : cases) {
        t.show({diskIn(0, "sda", QString::fromLatin1(c.status))});
        EXPECT_EQ(t.text(0, Setup_HddInformationView::ColumnState), QString::fromLatin1(c.key)) << c.status;
        EXPECT_TRUE(t.showsIcon(0, c.good ? t.view.checkOnImage() : t.view.checkOffImage())) << c.status;
    }
    // A state the table does not know leaves the cell as the last known one left it.
    for (const char* unknown : {"12", "-1"}) {
        // A known state is shown first so that there is something to keep. The row must survive
        // the second fill with its text and icon: clearing or rebuilding the cell for state 12 or
        // -1 would fail here.
        t.show({diskIn(0, "sda", QStringLiteral("1"))});
        t.show({diskIn(0, "sda", QString::fromLatin1(unknown))});
        EXPECT_EQ(t.text(0, Setup_HddInformationView::ColumnState), QStringLiteral("SetupHdd record")) << unknown;
        EXPECT_TRUE(t.showsIcon(0, t.view.checkOnImage())) << unknown;
    }
}

TEST(HddTable, RowTextsFromTheRecord)
{
    THddInfo noModel = diskIn(1, "sdb", "2");
    // Assigning QString() leaves the optional holding an empty text, while reset() further down
    // leaves it without a value. The name column treats the two differently.
    noModel.modelName = QString(); // empty model: "---" even with a product text
    noModel.partitionInfos[0].capacity = QStringLiteral("1907729");
    Table t({diskIn(0, "sda", "2"), noModel});
    t.view.pageShown();
    // Stops the test here if a row is missing, because the lines below reach into both rows.
    ASSERT_EQ(t.view.tableView()->rowCount(), 2);
    EXPECT_EQ(t.text(0, 1), QStringLiteral("1"));
    EXPECT_EQ(t.text(1, 1), QStringLiteral("2"));
    EXPECT_EQ(t.text(0, 2), QStringLiteral("HVD-1000A-7K01"));
    EXPECT_EQ(t.text(1, 2), QStringLiteral("---"));
    // The recorder's megabytes as it sends them, then a blank and MB.
    EXPECT_EQ(t.text(0, 3), QStringLiteral("953869 MB"));
    EXPECT_EQ(t.text(1, 3), QStringLiteral("1907729 MB"));
    EXPECT_TRUE(t.checkBox(0)->isChecked());

    // A missing model is not an empty one: the product shows.
    THddInfo unnamedModel = diskIn(0, "sda", "2");
    unnamedModel.modelName.reset();
    // With neither model nor product the cell is blank; the dashes belong to a model that was sent
    // empty.
    unnamedModel.product.reset(); // and a missing product shows as empty
    t.show({unnamedModel});
    EXPECT_EQ(t.view.tableView()->rowCount(), 1);
    EXPECT_EQ(t.text(0, 2), QString());
}

// The capacity is the recorder's text followed by a blank and MB, whatever the language.
TEST(HddTable, CapacityIsShownAsTheRecorderSendsIt)
{
    Table t;
    // These languages write large numbers and decimals differently from English. 1907729 must
    // still come out without grouping, and 476837.5 must keep its point.
    for (const char* language : {"DE", "FR", "RU"}) {
        HMLocalization::sharedInstance()->setLanguage(QString::fromLatin1(language));
        for (const char* megabytes : {"1907729", "19073486", "0", "476837.5"}) {
            THddInfo disk = diskIn(0, "sda", "2");
            disk.partitionInfos[0].capacity = QString::fromLatin1(megabytes);
            t.show({disk});
            EXPECT_EQ(t.text(0, 3), QString::fromLatin1(megabytes) + QStringLiteral(" MB")) << language;
        }
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

// Both disks lack a partition record, so size and state have nothing to show. They differ in what
// they say about their partitions, and the clicks below treat them differently.
TEST(HddTable, DiskWithoutPartitionsShowsDashesAndIgnoresItsCheckBox)
{
    THddInfo bare = diskIn(0, "sda", "6");
    bare.partitions = QStringLiteral("0");
    bare.partitionInfos.clear();
    THddInfo countWithoutRecord = diskIn(1, "sdb", "2");
    countWithoutRecord.partitionInfos.clear(); // says it has partitions, sends none
    Table t({bare, countWithoutRecord});
    t.view.pageShown();
    for (int row : {0, 1}) {
        EXPECT_EQ(t.text(row, 3), QStringLiteral("---")) << row;
        EXPECT_EQ(t.text(row, 4), QStringLiteral("---")) << row;
        EXPECT_TRUE(t.icon(row)->isHidden()) << row;
        EXPECT_FALSE(t.checkBox(row)->isHidden()) << row;
    }

    // The click does not change the disk without partitions, and the box shows that; it still acts as Next.
    t.checkBox(0)->click();
    // A click flips a checkable button by itself before the view reacts, so the view has to set
    // the box back. That is why both the record and the widget are checked.
    EXPECT_TRUE((*t.list)[0].checked);
    EXPECT_TRUE(t.checkBox(0)->isChecked());
    EXPECT_EQ(t.next.count, 1);
    // The other one toggles.
    t.checkBox(1)->click();
    EXPECT_FALSE((*t.list)[1].checked);
    EXPECT_FALSE(t.checkBox(1)->isChecked());
    // The count runs on over both clicks: one from the refused click and one from the accepted
    // one.
    EXPECT_EQ(t.next.count, 2);

    // Once the disk has a partition its state shows again, icon included.
    t.show({diskIn(0, "sda", "2")});
    EXPECT_EQ(t.text(0, 4), QStringLiteral("SetupHdd idle"));
    EXPECT_TRUE(t.showsIcon(0, t.view.checkOnImage()));
}

// The table can be older than its list. A click on a leftover row must not touch a record that is
// gone, must leave the box ticked, and still counts as Next.
TEST(HddTable, CheckBoxOfARowTheListNoLongerHoldsOnlyActsAsNext)
{
    Table t({diskIn(0, "sda"), diskIn(1, "sdb")});
    t.view.pageShown();
    // Shrinks the shared vector without pageShown(), so the table keeps two rows while only index
    // 0 is valid. Row 1 now points past the end of the list.
    t.list->resize(1); // the list is being refilled
    t.checkBox(1)->click();
    EXPECT_TRUE(t.checkBox(1)->isChecked());
    EXPECT_EQ(t.next.count, 1);
    // Nobody listening: nothing breaks.
    QObject::disconnect(&t.view, nullptr, &t.next, nullptr);
    t.checkBox(0)->click();
    EXPECT_FALSE((*t.list)[0].checked);
    // The count stays at 1 because the log is disconnected; the record above still flips, so the
    // toggle does not depend on a listener.
    EXPECT_EQ(t.next.count, 1);
}

// A bay shows the filled picture only for a disk with a name: a missing record, an empty bay and a
// plugged disk without a name all give the empty one. The row count follows the records instead,
// so an empty bay still has its row.
TEST(HddTable, BayPicturesShowWhichBaysHoldADisk)
{
    const QString in = QStringLiteral("5_hdd_checked.png");
    const QString out = QStringLiteral("6_hdd.png");
    const struct {
        const char* name;
        List disks;
        QString bay0, bay1;
    } cases[] = {
        {"none", {}, out, out},
        {"one record", {diskIn(0, "sda")}, in, out},
        {"second only", {emptyBay(0), diskIn(1, "sdb")}, out, in},
        {"both", {diskIn(0, "sda"), diskIn(1, "sdb")}, in, in},
        {"plugged, no name", {pluggedUnnamed(0), emptyBay(1)}, out, out},
    };
    // One table serves all cases, so each fill must also undo the last. After "both", the final
    // case has to bring both bays back to the empty picture.
    Table t;
    for (const auto& c : cases) {
        t.show(c.disks);
        EXPECT_EQ(t.view.bayPicture(0), c.bay0) << c.name;
        EXPECT_EQ(t.view.bayPicture(1), c.bay1) << c.name;
        EXPECT_EQ(t.view.tableView()->rowCount(), int(c.disks.size())) << c.name;
    }
}

// The words are found whatever their case and replaced by the button's own spelling: "Tick format.
// " becomes Tick "Format"., and "next or NEXT" becomes "Next" or "Next". Format is quoted only in
// the first text, so "Format the HVQ-540L" stays unquoted, and the %@ is filled with the model.
TEST(HddTable, NoteQuotesTheButtonWordsAndTheWarningMarksItsStart)
{
    const QHash<QString, QString> texts{
        {"APP_Next2", "Next"},
        {"SetupHdd_Text1.5", "Format the %@, then click next or NEXT."},
        {"SetupHdd_HD1", "Format"},
        {"SetupHdd_Text1_RAID", "Tick format. "},
        {"SetupHdd_Text2", "*Important: all data is erased."},
        {"SetupHdd_important", "Important:"},
    };
    useTexts(QStringLiteral("EN"), texts);
    Setup_HddInformationView view;
    view.setLanguageText();
    const QString note = named<QLabel>(view, "lbNote")->text();
    EXPECT_EQ(plainOf(note), QStringLiteral("Tick \"Format\". Format the HVQ-540L, then click \"Next\" or \"Next\"."));
    EXPECT_EQ(boldParts(note), QStringList{QStringLiteral("Next")}); // the first quoted word only
    for (const StyledRun& r : styledRuns(note)) {
        // The first sentence has to be one single run at 14 pixels. If it were split at the quoted
        // word, the second piece would not start with "Tick" and would be expected at 15.
        EXPECT_EQ(r.pixelSize, r.text.startsWith(u"Tick") ? 14 : 15) << qPrintable(r.text);
        if (r.bold) {
            EXPECT_EQ(r.color, QColor(0x5C, 0x5C, 0x5C));
        }
    }

    const QList<StyledRun> warning = styledRuns(named<QLabel>(view, "lbImaortant")->text());
    // At least the star, the bold word and the rest of the sentence must be separate runs; the
    // check also guards the index below.
    ASSERT_GE(warning.size(), 3);
    EXPECT_EQ(warning[0].text, QStringLiteral("*"));
    EXPECT_EQ(warning[0].color, QColor(Qt::red));
    EXPECT_EQ(boldParts(named<QLabel>(view, "lbImaortant")->text()), QStringList{QStringLiteral("Important:")});
}

// The words are plain text, not patterns: "Next (" would be a broken regular expression, yet
// "Click Next (now)." must become Click "Next ("now). A text that lacks its word gets neither
// quotes nor bold, and tags or entities in a text appear as typed characters.
TEST(HddTable, TextsWithoutTheirWordsStayPlainAndWordsAreFoundLiterally)
{
    const struct {
        const char* name;
        QHash<QString, QString> texts;
        QString notePlain;
        QStringList noteBold;
        QStringList warningBold;
    } cases[] = {
        {"word missing",
         {{"APP_Next2", "Weiter"}, {"SetupHdd_Text1.5", "Go on."}, {"SetupHdd_HD1", "Fmt"}, {"SetupHdd_Text1_RAID", "B. "},
          {"SetupHdd_Text2", "*Careful."}, {"SetupHdd_important", "Wichtig"}},
         "B. Go on.", {}, {}},
        {"words with pattern characters are quoted literally",
         {{"APP_Next2", "Next ("}, {"SetupHdd_Text1.5", "Click Next (now)."}, {"SetupHdd_HD1", "["},
          {"SetupHdd_Text1_RAID", "Tick [. "}, {"SetupHdd_Text2", ""}, {"SetupHdd_important", "x"}},
         "Tick \"[\". Click \"Next (\"now).", {"Next ("}, {}},
        {"markup in the texts is shown as written",
         {{"APP_Next2", "Next"}, {"SetupHdd_Text1.5", "<b>a</b> Next"}, {"SetupHdd_HD1", "F"},
          {"SetupHdd_Text1_RAID", "&amp; "}, {"SetupHdd_Text2", "<i>!</i>"}, {"SetupHdd_important", "!"}},
         "&amp; <b>a</b> \"Next\"", {"Next"}, {"!"}},
    };
    for (const auto& c : cases) {
        useTexts(QStringLiteral("EN"), c.texts);
        // A new view for each case, so no text or style is carried over from the case before.
        Setup_HddInformationView view;
        view.setLanguageText();
        EXPECT_EQ(plainOf(named<QLabel>(view, "lbNote")->text()), c.notePlain) << c.name;
        EXPECT_EQ(boldParts(named<QLabel>(view, "lbNote")->text()), c.noteBold) << c.name;
        EXPECT_EQ(boldParts(named<QLabel>(view, "lbImaortant")->text()), c.warningBold) << c.name;
    }
}

TEST(HddTable, TallNoteGrowsDownwardAndPushesTheWarning)
{
    useTexts(QStringLiteral("EN"));
    Setup_HddInformationView view;
    const QRect initial = named<QLabel>(view, "lbNote")->geometry();
    view.setLanguageText();
    const QRect shortNote = named<QLabel>(view, "lbNote")->geometry();
    EXPECT_EQ(shortNote.top(), initial.top());
    // QRect::bottom() is the last row inside the rectangle, so the 1 steps just below the note and
    // 9 is the gap. A note at top 100 with height 20 has its bottom at 119 and puts the warning at
    // 129.
    EXPECT_EQ(named<QLabel>(view, "lbImaortant")->y(), shortNote.bottom() + 1 + 9);
    EXPECT_EQ(named<QLabel>(view, "lbImaortant")->x(), shortNote.x());

    // Six hundred words force the note to wrap over many lines. Its top must stay where it was, so
    // all the growth goes downward and the warning moves with the bottom edge.
    useTexts(QStringLiteral("EN"), {{"SetupHdd_Text1_RAID", QStringLiteral("word ").repeated(600)}});
    view.setLanguageText();
    const QRect tallNote = named<QLabel>(view, "lbNote")->geometry();
    EXPECT_EQ(tallNote.top(), initial.top());
    EXPECT_GT(tallNote.height(), shortNote.height() + 40);
    EXPECT_EQ(named<QLabel>(view, "lbImaortant")->y(), tallNote.bottom() + 1 + 9);
    // Applying the texts again gives the same layout.
    view.setLanguageText();
    EXPECT_EQ(named<QLabel>(view, "lbNote")->geometry(), tallNote);
}

TEST(HddTable, HeaderTitlesAndNamedCheckBoxes)
{
    Table t({diskIn(0, "sda"), diskIn(1, "sdb")});
    // Has to come after the Table, whose constructor sets the texts itself; pageShown() then picks
    // up the new word. Titles without a text given here appear as their keys.
    useTexts(QStringLiteral("EN"), {{"SetupHdd_HD1", "Format"}});
    t.view.pageShown();
    QTableWidget* table = t.view.tableView();
    EXPECT_EQ(table->horizontalHeader()->height(), 26);
    QStringList titles;
    for (int c = 0; c < table->columnCount(); ++c)
        titles << table->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles, (QStringList{"Format", "NO", "SetupCam_Modal Name", "SetupHdd_Capacity", "SetupHdd_State"}));
    // The name joins the column title with the row number, so that the boxes can be told apart
    // when read aloud.
    EXPECT_EQ(t.checkBox(0)->accessibleName(), QStringLiteral("Format 1"));
    EXPECT_EQ(t.checkBox(1)->accessibleName(), QStringLiteral("Format 2"));
}

// Assistive technology reads every cell and reaches each bay's check box in the table itself;
// its Toggle does what a click on the box does.
TEST(HddTable, CellsAreReadAndCheckBoxesToggleThroughAccessibility)
{
    // Qt keeps accessibility inactive until a client asks for it, so the test switches it on
    // itself.
    QAccessible::setActive(true);
    THddInfo bare = diskIn(1, "sdb", "6");
    bare.partitions = QStringLiteral("0");
    bare.partitionInfos.clear();
    const List disks{diskIn(0, "sda", "2"), bare};

    Table t(disks);
    useTexts(QStringLiteral("EN"), {{"SetupHdd_HD1", "Format"}});
    t.view.pageShown();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(t.view.tableView());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    // Reads what is spoken for a cell through the table interface, not through the widget inside
    // the cell.
    auto name = [&](int row, int column) { return table->tableInterface()->cellAt(row, column)->text(QAccessible::Name); };
    const QString product = disks[0].product.value_or(QString());
    EXPECT_EQ((QStringList{name(0, 0), name(0, 1), name(0, 2), name(0, 3), name(0, 4)}),
              (QStringList{"Format 1", "1", product, QStringLiteral("953869 MB"), "SetupHdd idle"}));
    EXPECT_EQ((QStringList{name(1, 1), name(1, 3), name(1, 4)}), (QStringList{"2", "---", "---"}));
    // The header row comes first, then the cells row by row, as Qt's own tables lay them out.
    EXPECT_EQ(table->child(2)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->child(2)->text(QAccessible::Name), QStringLiteral("SetupCam_Modal Name"));
    QAccessibleInterface* box = table->tableInterface()->cellAt(0, 0);
    // Child numbers count the header row first: with five columns the titles are children 0 to 4,
    // and the cell at row 0, column 0 is child 5. indexOfChild must give the same number back.
    EXPECT_EQ(table->child(Setup_HddInformationView::ColumnCount), box);
    EXPECT_EQ(table->indexOfChild(box), int(Setup_HddInformationView::ColumnCount));
    EXPECT_EQ(box->parent(), table);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("Format"));

    // A click and the Toggle action leave the same state behind, on a disk and on a bare bay.
    for (int row : {0, 1}) {
        // The check state as seen from three sides, the list record, the widget and the
        // accessibility interface, plus the number of Next signals. The defaulted comparison
        // covers all four.
        struct After {
            bool record, widget, spoken;
            int next;
            bool operator==(const After&) const = default;
        };
        auto act = [&](bool viaAccessibility) {
            // Every run gets its own table with its own copy of the disks, so the click and the
            // Toggle start from the same state and cannot influence each other.
            Table u(disks);
            u.view.pageShown();
            QAccessibleInterface* cell =
                QAccessible::queryAccessibleInterface(u.view.tableView())->tableInterface()->cellAt(row, 0);
            EXPECT_TRUE(cell->state().checkable);
            EXPECT_EQ(bool(cell->state().checked), disks[std::size_t(row)].checked);
            EXPECT_EQ(cell->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
            if (viaAccessibility)
                cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            else
                QTest::mouseClick(u.checkBox(row), Qt::LeftButton);
            return After{(*u.list)[std::size_t(row)].checked, u.checkBox(row)->isChecked(), bool(cell->state().checked),
                         u.next.count};
        };
        const After clicked = act(false);
        const After toggled = act(true);
        EXPECT_TRUE(clicked == toggled) << "row " << row;
        EXPECT_EQ(toggled.next, 1) << row;
        // Both records start checked. Row 0 has a partition and ends unchecked; row 1 has none and
        // ends checked as before.
        EXPECT_EQ(toggled.record, row == 1) << row; // the disk flips, the bare bay stays checked
        EXPECT_EQ(toggled.spoken, toggled.widget) << row;
    }
}

// In every language each disk state and the size of a large disk are shown whole in their columns.
TEST(HddTable, StatesAndSizesFitTheirColumnsInEveryLanguage)
{
    Table t;
    for (const QString& code : HMLocalization::languageCodes()) {
        HMLocalization::sharedInstance()->setLanguage(code);
        t.view.setLanguageText();
        // Runs through 0 to 11, the states that have a text of their own in the state column.
        for (int status = 0; status < 12; ++status) {
            THddInfo disk = diskIn(0, "sda", QString::number(status));
            disk.partitionInfos[0].capacity = QStringLiteral("19073486");
            t.show({disk});
            t.box.show();
            // The box has to be shown and its pending events handled first, because the
            // measurements below need the final layout.
            QCoreApplication::processEvents();
            for (int column : {Setup_HddInformationView::ColumnCapacity, Setup_HddInformationView::ColumnState}) {
                QLabel* label = t.view.cellAt(0, column)->textField();
                // visualRect() answers in viewport coordinates, so the label's corner is mapped
                // there too before the rectangles are compared.
                const QRect room(label->mapTo(t.view.tableView()->viewport(), QPoint()), label->size());
                const QRect cell = t.view.tableView()->visualRect(t.view.tableView()->model()->index(0, column));
                // Measures the text with the label's own alignment and wrapping. The result may be
                // larger than the room given, and that is how a text that does not fit shows up.
                const QRect drawn = label->fontMetrics().boundingRect(
                    room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
                // Both conditions are needed: a label can be big enough for its text and still
                // reach beyond its cell, or lie inside the cell and be too small. A text 80 wide
                // in a label of 60 fails on the width.
                EXPECT_TRUE(cell.contains(drawn) && room.width() >= drawn.width() && room.height() >= drawn.height())
                    << qPrintable(code) << " column " << column << ": " << qPrintable(label->text()) << " needs "
                    << drawn.width() << "x" << drawn.height() << ", has " << room.width() << "x" << room.height();
            }
        }
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

// In every language the note shows Format and Next between straight double quotation marks.
TEST(HddTable, NoteQuotesFormatAndNextInEveryLanguage)
{
    // Builds the expected text with an exact, case-sensitive replace: for the word Next, "click
    // Next." becomes click "Next".. A translation that spells the word differently from its button
    // would therefore not match what the view shows.
    const auto quoted = [](const QString& text, const char* key) {
        const QString word = L(QString::fromLatin1(key));
        return QString(text).replace(word, u'"' + word + u'"');
    };
    for (const QString& code : HMLocalization::languageCodes()) {
        HMLocalization::sharedInstance()->setLanguage(code);
        Setup_HddInformationView view;
        view.setLanguageText();
        // Each part is quoted with its own word only, Format in the first and Next in the second,
        // and the model name is filled in before the second is quoted. Quoting the joined text for
        // both words could mark a Format in the second part.
        const QString expected = quoted(L(QStringLiteral("SetupHdd_Text1_RAID")), "SetupHdd_HD1")
            + quoted(formatString(L(QStringLiteral("SetupHdd_Text1.5")), QStringLiteral("HVQ-540L")), "APP_Next2");
        EXPECT_EQ(plainOf(named<QLabel>(view, "lbNote")->text()), expected) << code.toStdString();
    }
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}
