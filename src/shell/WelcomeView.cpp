/*
 * Runs the welcome page: it fills in the texts, builds the language pop-up on first use and turns
 * a chosen row into a switchLanguage signal. The hidden combo box holds the index that
 * onLangChanged reads, so a choice is written there first and announced afterwards. The table
 * rows, the combo box, lanArray and the list of codes share one index, so their orders must agree.
 * The page reads its own texts again right after the signal, so they come out in the new language
 * only if the receiver has switched by then.
 */
#include "shell/WelcomeView.h"

#include "controls/base/AccessibleFactory.h"
#include "controls/tables/CellWidgetTable.h"
#include "controls/base/Fonts.h"
#include "controls/scrollers/blackRectScroller.h"
#include "controls/selectors/languageSelectPopUpButtonCell.h"
#include "controls/selectors/languageSelectionTableCellView.h"
#include "controls/selectors/languageSelectionTableRowView.h"
#include "controls/selectors/languageSelectionUpDown.h"
#include "controls/selectors/languageSelectionMenu.h"
#include "controls/selectors/languageSelectionView.h"
#include "controls/fields/ROZTextFieldCell.h"
#include "lang/HMLocalization.h"
#include "platform/Formatter.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "platform/Product.h"
#include "controls/base/StyledTextLabel.h"
#include "shell/WindowBackground.h"
#include "ui_WelcomeView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>

namespace {
// The language menu's look: strips above and below the list, rows, and rows shown at once.
constexpr int kStripHeight = 6;
constexpr int kRowHeight = 30;
// Also the step of Page Up and Page Down in eventFilter.
constexpr int kVisibleRows = 8;

// The page as assistive technology sees it: without the hidden combo box, which only keeps the
// chosen index. Its own list of the names would be a second language list that chooses nothing.
class WelcomeAccessible : public QAccessibleWidget {
public:
    explicit WelcomeAccessible(WelcomeView* page)
        : QAccessibleWidget(page)
    {
    }
    // Built anew on each call, so that the count, the lookup by index and the reverse lookup below
    // leave out the same child and stay in step. The base class is named in the calls because
    // childCount() and child() are overridden here with this method, and plain calls would recurse
    // without end.
    QList<QAccessibleInterface*> shownChildren() const
    {
        const QObject* hidden = static_cast<WelcomeView*>(widget())->languageCombo();
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (QAccessibleInterface* c = QAccessibleWidget::child(i); c && c->object() != hidden)
                children << c;
        return children;
    }
    int childCount() const override { return int(shownChildren().size()); }
    // value() gives null for an index out of range, where at() would not allow one.
    QAccessibleInterface* child(int index) const override { return shownChildren().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The cast only matches the list's element type for the comparison. An interface that is
        // not in the list, the combo box's included, gives -1.
        return int(shownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
};

QAccessibleInterface* accessiblePage(WelcomeView* page) { return new WelcomeAccessible(page); }
} // namespace

// A new name must go in at the position its code has in LangFile(), since onLangChanged looks the
// code up by the index of the chosen name. Some literals are split after a hex escape because the
// escape would otherwise swallow a following letter that is also a hex digit, such as the "a" of
// "ais".
const QStringList& WelcomeView::LangName()
{
    // Each language's own name in its own script, so that a screen reader reads it as a word:
    // Russian wholly in Cyrillic, Greek wholly in Greek letters; only shown, the code is kept.
    static const QStringList names = {
        QString::fromUtf8("English"),
        QString::fromUtf8("\xe7\xb9\x81\xe9\xab\x94\xe4\xb8\xad\xe6\x96\x87"),
        QString::fromUtf8("\xe7\xae\x80\xe4\xbd\x93\xe4\xb8\xad\xe6\x96\x87"),
        QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"),
        QString::fromUtf8("\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9"),
        QString::fromUtf8("Fran\xc3\xa7" "ais"),
        QString::fromUtf8("Deutsch"),
        QString::fromUtf8("Italiano"),
        QString::fromUtf8("Espa\xc3\xb1ol"),
        QString::fromUtf8("\xc4\x8c" "esky"),
        QString::fromUtf8("Dansk"),
        QString::fromUtf8("\xce\x95\xce\xbb\xce\xbb\xce\xb7\xce\xbd\xce\xb9\xce\xba\xce\xac"),
        QString::fromUtf8("Suomi"),
        QString::fromUtf8("Hrvatski"),
        QString::fromUtf8("Magyar"),
        QString::fromUtf8("Nederlands"),
        QString::fromUtf8("Norsk"),
        QString::fromUtf8("Polski"),
        QString::fromUtf8("Portugu\xc3\xaas"),
        QString::fromUtf8("Rom\xc3\xa2n\xc4\x83"),
        QString::fromUtf8("Sloven\xc5\xa1\xc4\x8dina"),
        QString::fromUtf8("Svenska"),
    };
    return names;
}

// The page's language list is the localization service's own list of codes.
const QStringList& WelcomeView::LangFile()
{
    return HMLocalization::languageCodes();
}

WelcomeView::WelcomeView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::WelcomeView>())
{
    installAccessibleFactory<WelcomeView, accessiblePage>();
    m_ui->setupUi(this);
    // Taken after setupUi, so the size frozen here is the one the form leaves behind.
    setFixedSize(size());

    setLanguageText();
    // Both lists are emptied before they are filled together, so that an index means the same
    // language in each, whatever entries the form brought along.
    lanArray.clear();
    m_ui->cbSelectLanguage->clear();
    for (const QString& name : LangName()) {
        m_ui->cbSelectLanguage->addItem(name);
        lanArray << name;
    }
    m_ui->cbSelectLanguage->setCurrentIndex(0);
    // The button starts with the form's text as its title; a language name replaces it once a row
    // has been chosen.
    m_ui->popupSelectLanguage->setTitle(m_ui->popupSelectLanguage->text());
    m_ui->lbSelectLanguage->setBuddy(m_ui->popupSelectLanguage);

    connect(m_ui->btnStart, &QPushButton::clicked, this, &WelcomeView::onStartClicked);
    connect(m_ui->popupSelectLanguage, &QPushButton::clicked, this, &WelcomeView::openLanguageMenu);
}

WelcomeView::~WelcomeView()
{
    // Until the menu is built, its pieces (if built) belong to the page.
    if (!anewMenu2) {
        // These three are created without a parent, so nothing else would free them before the
        // menu exists. Afterwards the menu's actions own them, and deleting them here would free
        // them twice. The table needs no line of its own, being a child of languageView.
        delete upView;
        delete languageView;
        delete downView;
    }
}

QComboBox* WelcomeView::languageCombo() const { return m_ui->cbSelectLanguage; }

// Runs once, called by prepareTheLanguageSelector2, and needs the names the constructor has put
// into lanArray. It leaves the three views without a parent; the caller hands them to the menu.
void WelcomeView::buildLanguageList()
{
    const int width = m_ui->popupSelectLanguage->width();
    upView = new languageSelectionUpDown;
    upView->setObjectName(QStringLiteral("upView"));
    upView->setFixedSize(width, kStripHeight);
    downView = new languageSelectionUpDown;
    downView->setObjectName(QStringLiteral("downView"));
    downView->setFixedSize(width, kStripHeight);

    // The list fills its entry but for the separator line along the entry's lower edge.
    languageView = new languageSelectionView;
    languageView->setObjectName(QStringLiteral("languageView"));
    // Eight rows of 30 make 240, and the separator brings the entry to 241, while the table inside
    // it stays at 240.
    languageView->setFixedSize(width, kRowHeight * kVisibleRows + 1);
    lanTableView = new CellWidgetTable(languageView);
    lanTableView->setObjectName(QStringLiteral("lanTableView"));
    lanTableView->setGeometry(0, 0, width, kRowHeight * kVisibleRows);
    lanTableView->setAccessibleName(L(QStringLiteral("Welcome_SelectLanguage")));
    lanTableView->setAccessibleAsList(true);
    lanTableView->setFrameShape(QFrame::NoFrame);
    lanTableView->setShowGrid(false);
    lanTableView->horizontalHeader()->hide();
    lanTableView->verticalHeader()->hide();
    lanTableView->setCornerButtonEnabled(false);
    lanTableView->horizontalHeader()->setStretchLastSection(true);
    lanTableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lanTableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    lanTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    lanTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    lanTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lanTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lanTableView->setVerticalScrollBar(new blackRectScroller(lanTableView));
    lanTableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette white = lanTableView->palette();
    white.setColor(QPalette::Base, Qt::white);
    lanTableView->setPalette(white);

    // One row view per row, holding the cell view with the language's name.
    lanTableView->setColumnCount(1);
    lanTableView->setRowCount(int(lanArray.size()));
    for (int row = 0; row < lanArray.size(); ++row) {
        auto* item = new QTableWidgetItem;
        // The name is given as accessible text and not as display text: the label in the row view
        // shows it, and the table would otherwise paint it a second time underneath.
        item->setData(Qt::AccessibleTextRole, lanArray.at(row));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        lanTableView->setItem(row, 0, item);

        auto* rowView = new languageSelectionTableRowView;
        auto* rowLayout = new QHBoxLayout(rowView);
        rowLayout->setContentsMargins(4, 3, 4, 3);
        auto* cell = new languageSelectionTableCellView(rowView);
        rowLayout->addWidget(cell);
        auto* cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(8, 0, 8, 0);
        auto* text = new QLabel(lanArray.at(row), cell);
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignCenter);
        text->setFont(pixelFont(QStringLiteral("Verdana"), 14));
        // Mouse events pass through the label to the cell view behind it.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        cellLayout->addWidget(text);
        lanTableView->setCellWidget(row, 0, rowView);
        // Appended in row order, because showRowSelection takes a position in this list as the row
        // number. The table owns the views; the list only refers to them.
        m_rowViews << rowView;
    }
    lanTableView->setCurrentCell(0, 0);
    // The selection signal is connected further down, so the mark of the row just made current has
    // to be set by hand.
    showRowSelection();
    // The filter sees key presses before the table does, which lets the page replace the table's
    // own key handling.
    lanTableView->installEventFilter(this);

    connect(lanTableView, &QTableWidget::itemSelectionChanged, this, &WelcomeView::showRowSelection);
    // A mouse click or the row's Press action.
    connect(lanTableView, &QTableWidget::cellClicked, this, [this](int row, int) {
        // lanTableViewClicked takes the table's current row and no argument, so the clicked row
        // must be made current first; a press that did not come from the mouse may not have moved
        // it.
        lanTableView->setCurrentCell(row, 0);
        lanTableViewClicked();
    });
}

void WelcomeView::showRowSelection()
{
    // Every row is set from the selection model, not just the new one, so the mark of the row left
    // behind goes away in the same pass.
    for (int row = 0; row < m_rowViews.size(); ++row)
        m_rowViews.at(row)->setSelected(lanTableView->selectionModel()->isRowSelected(row, {}));
}

void WelcomeView::pageShown()
{
    emit changeReminder(QStringLiteral("welcome"));
    setWindowBackgroundStage(this, 1);
}

QMenu* WelcomeView::languageMenu()
{
    // Builds the menu if it is not there yet, so the caller gets no null pointer; languageTable()
    // does the same for the list.
    prepareTheLanguageSelector2();
    return anewMenu2;
}

CellWidgetTable* WelcomeView::languageTable()
{
    prepareTheLanguageSelector2();
    return lanTableView;
}

void WelcomeView::prepareTheLanguageSelector2()
{
    // The menu pointer marks the whole chooser as built, so later calls return here. The list has
    // to come before the menu, because the actions below need its views.
    if (anewMenu2)
        return;
    if (!lanTableView)
        buildLanguageList();
    auto* menu = new languageSelectionMenu(QStringLiteral("Contextual Menu"), this);
    anewMenu2 = menu;
    anewMenu2->setObjectName(QStringLiteral("anewMenu2"));
    anewMenu2->setAccessibleName(m_ui->lbSelectLanguage->text());
    menu->setOwnerButton(m_ui->popupSelectLanguage);
    m_ui->popupSelectLanguage->setLanguageMenu(anewMenu2);
    // The strips are inert; the list's entry carries the choice.
    for (QWidget* view : {static_cast<QWidget*>(upView), static_cast<QWidget*>(languageView),
                          static_cast<QWidget*>(downView)}) {
        auto* action = new QWidgetAction(anewMenu2);
        // The action takes ownership of the view and the menu owns the action, so from here on the
        // views live and die with the menu.
        action->setDefaultWidget(view);
        action->setEnabled(view == languageView);
        anewMenu2->addAction(action);
    }
    if (selectedTableViewRow >= 1 && selectedTableViewRow < lanArray.size())
        m_ui->popupSelectLanguage->setTitle(lanArray.at(selectedTableViewRow));
}

void WelcomeView::openLanguageMenu()
{
    prepareTheLanguageSelector2();
    // The arrow keys may have moved the table's current row during an earlier opening that ended
    // with Esc. Starting from the combo box's index brings the table back to the language last
    // chosen.
    const int index = m_ui->cbSelectLanguage->currentIndex();
    if (index >= 0)
        lanTableView->setCurrentCell(index, 0);
    QWidget* button = m_ui->popupSelectLanguage;
    // popup() wants screen coordinates: the button's lower left corner, so that the menu hangs
    // below it.
    anewMenu2->popup(button->mapToGlobal(QPoint(0, button->height())));
    // The table takes the focus once the menu is up, so that key presses reach the event filter on
    // the table.
    lanTableView->setFocus(Qt::PopupFocusReason);
    if (index >= 0)
        lanTableView->scrollToItem(lanTableView->item(index, 0), QAbstractItemView::PositionAtCenter);
}

// Turns the table's current row into the chosen language, for a click as well as for Return, Enter
// and Space. The combo box is set before onLangChanged, which reads the index from there, and the
// menu is hidden before the signal goes out, so receivers run with it already closed.
void WelcomeView::lanTableViewClicked()
{
    if (!lanTableView)
        return; // no list yet, so no row to take
    selectedTableViewRow = lanTableView->currentRow();
    // A table can have no current row, or one that is not selected. Neither counts as a choice:
    // selectedRow() then reports -1, while the combo box and the button keep the earlier language.
    if (selectedTableViewRow < 0 || !lanTableView->selectionModel()->isRowSelected(int(selectedTableViewRow), {})) {
        selectedTableViewRow = -1;
        return;
    }
    m_ui->cbSelectLanguage->setCurrentIndex(int(selectedTableViewRow));
    m_ui->popupSelectLanguage->setTitle(lanArray.at(selectedTableViewRow));
    if (anewMenu2)
        anewMenu2->hide();
    // Also reached when the language already in force is picked again, since the old and new index
    // are not compared.
    onLangChanged();
}

// Unlike Esc, which only hides the menu, this also announces the combo box's current language
// again.
void WelcomeView::closeTheLanguageMenu()
{
    if (anewMenu2)
        anewMenu2->hide();
    onLangChanged();
}

bool WelcomeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != lanTableView || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The list keeps the keys while the menu is open: arrows move, Return chooses, Esc closes.
    const auto* key = static_cast<QKeyEvent*>(event);
    const int last = lanTableView->rowCount() - 1;
    const int current = lanTableView->currentRow();
    // Stays -1 for "no move". With an empty table last is -1 too, so Down, Page Down and End then
    // leave the table alone.
    int target = -1;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current >= 0)
            lanTableViewClicked();
        // The key is used up even without a current row, so it does not go on to the table.
        return true;
    case Qt::Key_Escape:
        if (anewMenu2)
            anewMenu2->hide();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Swallowed, so that the focus cannot leave the list while the menu is open.
        return true;
    case Qt::Key_Up:
        target = std::max(0, current - 1);
        break;
    case Qt::Key_Down:
        target = std::min(last, current + 1);
        break;
    case Qt::Key_PageUp:
        target = std::max(0, current - kVisibleRows);
        break;
    case Qt::Key_PageDown:
        // With 22 rows, Page Down from row 15 aims at 23 and is held at 21, the last row; Page Up
        // from row 5 aims at -3 and is held at 0.
        target = std::min(last, current + kVisibleRows);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    if (target >= 0) {
        // Making a cell current also selects its row, which moves the visible mark through
        // showRowSelection. The language stays as it is until a key or click chooses the row.
        lanTableView->setCurrentCell(target, 0);
        lanTableView->scrollToItem(lanTableView->item(target, 0));
    }
    return true;
}

void WelcomeView::onStartClicked() { emit showInstallView(); }

void WelcomeView::onLangChanged()
{
    const int index = m_ui->cbSelectLanguage->currentIndex();
    // The index is -1 when the combo box has no current entry. The upper bound keeps the lookup
    // inside the codes, which are a separate list from the names.
    if (index < 0 || index >= LangFile().size())
        return;
    emit switchLanguage(LangFile().at(index));
    setLanguageText();
}

const TextStyle& WelcomeView::welcomeTextBase()
{
    // A static, because setLanguageText passes its address to the label; the pointer stays valid
    // however long it is kept.
    static const TextStyle base{QStringLiteral("Verdana"), 15, QColor(92, 92, 92), false, false};
    return base;
}

QList<TextRange> WelcomeView::welcomePhraseRanges(const QString& text, const QString& language)
{
    // Languages with this trait set off only the model name with its brackets, the others the
    // whole product phrase. The text must already have the model name filled in, or the phrase is
    // not found in it.
    const QString phrase = traitsFor(language).welcomeBoldsModelOnly
        ? formatString(QStringLiteral("(%@)"), kModelName)
        : formatString(QStringLiteral("Zarvo NVR (%@)"), kModelName);
    // A copy of the base, so the phrase differs from the text around it only in family and weight.
    TextStyle strong = welcomeTextBase();
    strong.family = QStringLiteral("Arial Rounded MT Bold");
    strong.bold = true;
    return rangesOfRuns(text, {TextRun{phrase, strong}});
}

// First called by the constructor, before the menu and the list exist, hence the null checks on
// both. Later calls come after a language change and must renew the accessible names along with
// the visible texts.
void WelcomeView::setLanguageText()
{
    m_ui->lbWelcome->setText(L(QStringLiteral("Welcome")));
    m_ui->lbWelcome->setFont(pixelFont(QStringLiteral("Verdana"), 32));
    const QString welcome = formatString(L(QStringLiteral("Welcome_Text1")), kModelName);

    QLabel* select = m_ui->lbSelectLanguage;
    select->setText(L(QStringLiteral("Welcome_SelectLanguage")));
    select->setFont(pixelFont(QStringLiteral("Verdana"), 15));
    select->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Measures the text in its font, so it has to follow both. The move then puts the left edge 2
    // pixels right of the welcome text's, and the height on the page is kept.
    select->adjustSize();
    select->move(m_ui->lbWelcomeText->x() + 2, select->y());
    m_ui->cbSelectLanguage->setAccessibleName(select->text());
    m_ui->popupSelectLanguage->setAccessibleDescription(select->text());
    if (anewMenu2)
        anewMenu2->setAccessibleName(select->text());
    if (lanTableView)
        lanTableView->setAccessibleName(select->text());

    const QString note = formatString(L(QStringLiteral("Welcome_Text2")), kModelName);
    m_ui->lbNoteText->setLanguage(activeLanguage());
    m_ui->lbNoteText->setText(note);

    // The teal face looks its own title up; the accessible name is the caption shown.
    m_ui->btnStart->setText(QStringLiteral("APP_Start"));
    m_ui->btnStart->setAccessibleName(L(QStringLiteral("APP_Start")));

    // Drawn by the label itself: a rich-text document would be parsed and laid out at the
    // page's first paint.
    const QList<TextRange> phrase = welcomePhraseRanges(welcome, activeLanguage());
    m_ui->lbWelcomeText->setStyledText(welcome, phrase, phrase.isEmpty() ? nullptr : &welcomeTextBase());
}
