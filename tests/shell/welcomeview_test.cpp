/*
 * Checks the welcome page: its language names, the menu that offers them, and its texts with the
 * bold product phrase. Choosing a language emits switchLanguage; a listener loads the new texts
 * while the signal runs, and the page then reads them to relabel itself. The chosen index is
 * shared by the combo box, the list's rows and the pop-up button's title, so the tests compare
 * them after each choice. The texts outlive a page, which is why several tests end by setting the
 * empty EN texts again.
 */
#include "ShellTestSupport.h"

#include "shell/WelcomeView.h"

#include "controls/base/StyledTextLabel.h"
#include "controls/tables/CellWidgetTable.h"
#include "controls/selectors/languageSelectPopUpButtonCell.h"
#include "controls/selectors/languageSelectionTableCellView.h"
#include "controls/selectors/languageSelectionTableRowView.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

// The position is what ties a name to its code: index 6 is Deutsch and DE, index 21 is Svenska and
// SE. The combo box and the list use the same index, so an entry moved in one table alone would
// switch to another language than the one shown.
TEST(WelcomeView, TheTwentyTwoNamesByteForByteWithTheirCodes)
{
    const char* expected[] = {
        "English", "繁體中文", "简体中文", "日本語", "Русский", "Français", "Deutsch", "Italiano",
        "Español", "Česky", "Dansk", "Ελληνικά", "Suomi", "Hrvatski",
        "Magyar", "Nederlands", "Norsk", "Polski", "Português", "Română", "Slovenščina", "Svenska",
    };
    // Must hold before the loop, which reads 22 entries from both lists.
    ASSERT_EQ(WelcomeView::LangName().size(), 22);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(WelcomeView::LangName()[i].toUtf8(), QByteArray(expected[i])) << i;
    EXPECT_EQ(WelcomeView::LangFile(), HMLocalization::languageCodes());
    // Russian and Greek are each written in their own script alone, no Latin look-alike letter.
    for (const QChar c : WelcomeView::LangName()[4])
        EXPECT_EQ(c.script(), QChar::Script_Cyrillic) << int(c.unicode());
    // Index 11 is the Greek name, as index 4 above is the Russian one. A Latin "o" in its place
    // would look the same on screen but has another script.
    for (const QChar c : WelcomeView::LangName()[11])
        EXPECT_EQ(c.script(), QChar::Script_Greek) << int(c.unicode());
}

namespace {
// Plays the shell for a page: it records the codes it is sent, counts the starts, and supplies
// texts for the new language.
class WelcomeShell : public QObject {
public:
    void listenTo(WelcomeView& page)
    {
        // Page and listener live in one thread, so the slot runs inside the emit and the new texts
        // are there when the page goes on to relabel.
        connect(&page, &WelcomeView::switchLanguage, this, &WelcomeShell::switchLanguage);
        connect(&page, &WelcomeView::showInstallView, this, [this] { ++starts; });
    }
    void switchLanguage(const QString& code)
    {
        codes << code;
        // The code is part of the label, so "Start-DE" on the button shows both that the page
        // relabelled and that it did so after the switch.
        useTexts(code, {{QStringLiteral("APP_Start"), QStringLiteral("Start-") + code}});
    }
    QStringList codes;
    int starts = 0;
};
} // namespace

TEST(WelcomeView, ChoosingALanguageSwitchesAndRelabels)
{
    useTexts(QStringLiteral("EN"), {});
    WelcomeView page;
    WelcomeShell shell;
    auto* chooser = named<QComboBox>(&page, "cbSelectLanguage");
    ASSERT_EQ(chooser->count(), 22);
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_FALSE(named<QWidget>(&page, "popupSelectLanguage")->accessibleName().isEmpty());

    shell.listenTo(page);
    // Setting the index from code does not switch by itself: after the handler call below there is
    // exactly one DE in codes.
    chooser->setCurrentIndex(6);
    page.onLangChanged();
    EXPECT_EQ(shell.codes, QStringList{QStringLiteral("DE")});
    EXPECT_EQ(named<QWidget>(&page, "btnStart")->accessibleName(), QStringLiteral("Start-DE"));
    page.onStartClicked();
    EXPECT_EQ(shell.starts, 1);

    // Without a listening shell the texts are applied again all the same.
    QObject::disconnect(&page, nullptr, &shell, nullptr);
    // With the connections gone, choosing and starting must still run through; both counts stay at
    // 1 because nobody hears the signals.
    chooser->setCurrentIndex(18);
    page.onLangChanged();
    page.onStartClicked();
    EXPECT_EQ(shell.codes.size(), 1);
    EXPECT_EQ(shell.starts, 1);
}

TEST(WelcomeView, WelcomeTextSetsOffTheProductPhraseOnly)
{
    const struct {
        const char* text;
        const char* language;
        const char* bold; // the piece set in the bold face; null: the text stays plain
    } cases[] = {
        {"Thanks for the Zarvo NVR (HVQ-540L) & more.", "EN", "Zarvo NVR (HVQ-540L)"},
        {"Obrigado pelo NVR Zarvo (HVQ-540L).", "PT", "(HVQ-540L)"},
        {"Danke f\xc3\xbcr den NVR (HVQ-540L) <b>.", "DE", nullptr}, // phrase missing: plain
        {"Thanks for the HVQ-540L.", "EN", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // The phrase depends on the language. EN sets off the words before the bracket as well, PT
        // only "(HVQ-540L)", since its word order is "NVR Zarvo". The last case has the model name
        // without the phrase around it and stays plain.
        const QList<TextRange> ranges = WelcomeView::welcomePhraseRanges(text, QString::fromLatin1(c.language));
        if (!c.bold) {
            EXPECT_TRUE(ranges.isEmpty());
            continue;
        }
        ASSERT_EQ(ranges.size(), 1);
        // Start and length count QString units, not UTF-8 bytes, so they can go straight into
        // mid().
        EXPECT_EQ(text.mid(ranges[0].start, ranges[0].length), QString::fromUtf8(c.bold));
        EXPECT_TRUE(ranges[0].style.bold);
        // Size and colour equal the base text; weight is the one thing expected to differ.
        EXPECT_EQ(ranges[0].style.pixelSize, WelcomeView::welcomeTextBase().pixelSize);
        EXPECT_EQ(ranges[0].style.color, WelcomeView::welcomeTextBase().color);
    }

    // On the page: drawn styled, read as the plain text.
    useTexts(QStringLiteral("EN"), {{QStringLiteral("Welcome_Text1"), QStringLiteral("Thanks for the Zarvo NVR (%@).")}});
    WelcomeView page;
    auto* welcome = named<StyledTextLabel>(&page, "lbWelcomeText");
    // The phrase can only be found once %@ has been replaced: the template has "(%@)", the
    // finished text "(HVQ-540L)".
    EXPECT_TRUE(welcome->isStyled());
    EXPECT_EQ(welcome->text(), QStringLiteral("Thanks for the Zarvo NVR (HVQ-540L)."));
    useTexts(QStringLiteral("EN"), {});
}

TEST(WelcomeView, NoteAndWelcomeTextsFollowTheLanguage)
{
    useTexts(QStringLiteral("FR"), {{QStringLiteral("Welcome_Text1"), QStringLiteral("Merci <i>%@</i>")},
                                    {QStringLiteral("Welcome_Text2"), QStringLiteral("*Note : %@")}});
    // Built after the texts are set, so the labels are right from construction without a language
    // switch.
    WelcomeView page;
    auto* welcome = named<QLabel>(&page, "lbWelcomeText");
    EXPECT_EQ(welcome->textFormat(), Qt::PlainText); // outside markup is never rendered
    EXPECT_EQ(welcome->text(), QStringLiteral("Merci <i>HVQ-540L</i>"));
    EXPECT_FALSE(qobject_cast<StyledTextLabel*>(welcome)->isStyled()); // no phrase: the label's own look
    EXPECT_EQ(named<QLabel>(&page, "lbNoteText")->text(), QStringLiteral("*Note : HVQ-540L"));
    auto* select = named<QLabel>(&page, "lbSelectLanguage");
    EXPECT_EQ(select->x(), welcome->x() + 2);
    useTexts(QStringLiteral("EN"), {});
}

namespace {
// Gives the accessible entry of a row, or null when the table has no accessible table interface;
// callers assert on it before use.
QAccessibleInterface* languageRow(CellWidgetTable* table, int row)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(table);
    return list && list->tableInterface() ? list->tableInterface()->cellAt(row, 0) : nullptr;
}
} // namespace

// The page starts without its language list (the names need the CJK face); the menu builds it.
TEST(WelcomeView, TheLanguageListIsBuiltWhenFirstWanted)
{
    // Searches every widget of the application, so the list is found whatever its parent is.
    auto listExists = [] {
        const QWidgetList all = QApplication::allWidgets();
        return std::any_of(all.begin(), all.end(), [](QWidget* w) { return w->objectName() == QLatin1String("lanTableView"); });
    };
    WelcomeView page;
    page.show();
    page.pageShown();
    EXPECT_FALSE(listExists());
    // The handler has to cope with a list that does not exist: the choice stays on row 0.
    page.lanTableViewClicked(); // nothing to take yet
    EXPECT_EQ(page.selectedRow(), 0);
    ASSERT_NE(page.languageTable(), nullptr);
    EXPECT_TRUE(listExists());
    EXPECT_EQ(page.languageTable()->rowCount(), 22);
}

// The chooser is a pop-up button whose menu holds the language list: it opens by keyboard, the
// arrows move through the list, Return chooses, Esc closes; a screen reader sees a list of named
// entries whose Press chooses like a click.
TEST(WelcomeView, LanguageMenuByKeysMouseAndScreenReader)
{
    useTexts(QStringLiteral("EN"), {{QStringLiteral("Welcome_SelectLanguage"), QStringLiteral("Language:")}});
    WelcomeView page;
    WelcomeShell shell;
    shell.listenTo(page);
    page.show();
    page.pageShown();
    QMenu* menu = page.languageMenu();
    ASSERT_NE(menu, nullptr);
    // Showing the page again must keep the same menu, as the menu and list pointers are used
    // through the rest of the test.
    page.pageShown();
    EXPECT_EQ(page.languageMenu(), menu); // built once

    auto* popup = named<languageSelectPopUpButtonCell>(&page, "popupSelectLanguage");
    auto* combo = named<QComboBox>(&page, "cbSelectLanguage");
    CellWidgetTable* list = page.languageTable();
    EXPECT_EQ(popup->title(), QStringLiteral("English"));
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(popup);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("English"));
    EXPECT_EQ(button->text(QAccessible::Description), QStringLiteral("Language:"));
    // The combo box still carries the chosen index but is not drawn; the pop-up button stands in
    // its place.
    EXPECT_FALSE(combo->isVisibleTo(&page));

    // Space opens; the list has the keys, on the chosen row.
    popup->setFocus();
    QTest::keyClick(popup, Qt::Key_Space);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentRow(), 0);
    // Seven steps down and one up from row 0 end on row 6, Deutsch, which covers both directions.
    // The menu stays open, since moving is not choosing.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 6);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(qobject_cast<languageSelectionTableRowView*>(list->cellWidget(6, 0))->isSelected());
    EXPECT_FALSE(qobject_cast<languageSelectionTableRowView*>(list->cellWidget(0, 0))->isSelected());

    QAccessibleInterface* listA11y = QAccessible::queryAccessibleInterface(list);
    EXPECT_EQ(listA11y->role(), QAccessible::List);
    QAccessibleInterface* deutsch = languageRow(list, 6);
    ASSERT_NE(deutsch, nullptr);
    EXPECT_EQ(deutsch->role(), QAccessible::ListItem);
    EXPECT_EQ(deutsch->text(QAccessible::Name), QStringLiteral("Deutsch"));
    EXPECT_TRUE(deutsch->state().selected);
    EXPECT_TRUE(deutsch->state().focused);

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    // A single entry also proves that none of the eight arrow keys switched the language on its
    // way.
    EXPECT_EQ(shell.codes, QStringList{QStringLiteral("DE")});
    EXPECT_EQ(combo->currentIndex(), 6);
    EXPECT_EQ(page.selectedRow(), 6);
    EXPECT_EQ(popup->title(), QStringLiteral("Deutsch"));
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Deutsch"));
    EXPECT_EQ(named<QWidget>(&page, "btnStart")->accessibleName(), QStringLiteral("Start-DE"));

    // Return and Alt+Down open it again on the chosen row; Esc closes without choosing.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Down, Qt::AltModifier}}) {
        // The list had the keys while the menu was open, so the button needs the focus back before
        // each key that opens it.
        popup->setFocus();
        QTest::keyClick(popup, key, modifiers);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(list->currentRow(), 6);
        // End moves to the last row and Esc must drop that move. The second round checks it again
        // by expecting row 6 on opening, not 21.
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(list->currentRow(), 21);
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(shell.codes.size(), 1);
        EXPECT_EQ(popup->title(), QStringLiteral("Deutsch"));
    }

    // The screen reader's Press on an entry chooses it like a click.
    popup->click();
    ASSERT_TRUE(menu->isVisible());
    QAccessibleInterface* svenska = languageRow(list, 21);
    ASSERT_NE(svenska, nullptr);
    ASSERT_NE(svenska->actionInterface(), nullptr);
    EXPECT_EQ(svenska->text(QAccessible::Name), QStringLiteral("Svenska"));
    // Goes through the entry's accessible action with no mouse or key event, as assistive software
    // does.
    svenska->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(shell.codes.last(), QStringLiteral("SE"));
    EXPECT_EQ(combo->currentIndex(), 21);

    // A mouse click on a row's cell.
    popup->click();
    ASSERT_TRUE(menu->isVisible());
    // The list opens on the chosen row 21, so row 5 is scrolled into view before it is clicked.
    list->scrollToItem(list->item(5, 0));
    auto* cell = list->cellWidget(5, 0)->findChild<languageSelectionTableCellView*>();
    ASSERT_NE(cell, nullptr);
    // The click lands on the cell widget inside the row, not on the table, and still has to reach
    // the page as a choice.
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(shell.codes.last(), QStringLiteral("FR"));
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit, the
    // "a" of "ais" would become part of \xa7.
    EXPECT_EQ(popup->title(), QString::fromUtf8("Fran\xc3\xa7" "ais"));
    useTexts(QStringLiteral("EN"), {});
}
