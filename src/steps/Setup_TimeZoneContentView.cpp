/*
 * Lets the user choose a time zone from a drop-down list that a search field narrows. The rows
 * come from the recorder's list or, while that is empty, from the localized one;
 * timeZoneListDisplayed holds the part now in the table, and a table row is an index into it. The
 * chosen zone lives in the button's title, which the step reads back through title(). setTimezone
 * and setTimeZoneListFromNVR just store their values, so they take effect in the next pageShown.
 */
#include "steps/Setup_TimeZoneContentView.h"
#include "controls/scrollers/blackRectScroller.h"

#include "platform/Formatter.h"
#include "controls/base/Localized.h"
#include "ui_Setup_TimeZoneContentView.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>

namespace {
// Reduces a text to what the search compares. Compatibility decomposition splits an accented
// letter into its base letter and a mark, the marks are dropped and the case is folded, so "São
// Paulo" becomes "sao paulo".
QString folded(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (!c.isMark())
            out += c;
    return out.toCaseFolded();
}

// The button shows a zone text as it is: an "&" in it (as in "US & Canada") is no shortcut mark.
void showZone(QPushButton* button, const QString& zone)
{
    // Works on a copy and doubles each "&", so "US & Canada" is stored as "US && Canada". title()
    // undoes exactly this; change the two together, or the step no longer finds the title in its
    // list.
    button->setText(QString(zone).replace(u'&', QStringLiteral("&&")));
    button->setAccessibleDescription(zone);
}
} // namespace

Setup_TimeZoneContentView::Setup_TimeZoneContentView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_TimeZoneContentView>())
{
    setObjectName(QStringLiteral("Setup_TimeZoneContentView"));
    m_ui->setupUi(this);
    // The table takes ownership of the scroll bar.
    m_ui->timeZoneListTableView->setVerticalScrollBar(new blackRectScroller);
    setFixedSize(size());
    QTableWidget* table = m_ui->timeZoneListTableView;
    table->setColumnCount(1);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // A row grows to show its whole zone text where it wraps to more lines than the row's
    // height holds (a long row of Chinese names), and is never lower than the others.
    table->verticalHeader()->setMinimumSectionSize(table->verticalHeader()->defaultSectionSize());
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->hide();
    // The open list covers what lies beneath it over its whole rectangle: the overlay scroll bar
    // draws only its knob, so the column beside the rows takes the rows' ground from the table.
    QPalette ground = table->palette();
    ground.setColor(QPalette::Window, ground.color(QPalette::Base));
    table->setPalette(ground);
    table->setAutoFillBackground(true);
    // The table's corner button selects nothing here (single selection); it is named with the texts.
    table->setCornerButtonEnabled(false);
    // A checkable button has already toggled when clicked arrives, so btTimeZoneClicked reads the
    // new state: checked means open the list.
    m_ui->btTimeZone->setCheckable(true);

    connect(m_ui->btTimeZone, &QPushButton::clicked, this, &Setup_TimeZoneContentView::btTimeZoneClicked);
    connect(table, &QTableWidget::cellClicked, this, [this](int row, int) { tableVIewClicked(row); });
    connect(table, &QTableWidget::cellActivated, this, [this](int row, int) { tableVIewClicked(row); });
    // clicked, unlike toggled, is not emitted by setChecked. pageShown and controlTextDidChange
    // can therefore set the box without asking the step for the computer's zone.
    connect(m_ui->autoTimeZone, &QCheckBox::clicked, this, &Setup_TimeZoneContentView::autosetTimeZOne);
    connect(m_ui->edTimeZone, &QLineEdit::textEdited, this, &Setup_TimeZoneContentView::controlTextDidChange);

    applyTexts();
    m_ui->lbError->clear();
    m_ui->lbError->hide();
}

void Setup_TimeZoneContentView::applyTexts()
{
    m_ui->lbText1->setText(L(QStringLiteral("SetupTimeZone_text1")));
    m_ui->lbText2->setText(L(QStringLiteral("SetupTimeZone_text2")));
    m_ui->lbAautoTimeZoneDescription->setText(L(QStringLiteral("SetupTimeZone_Auto")));
    m_ui->autoTimeZone->setAccessibleName(m_ui->lbAautoTimeZoneDescription->text());
    m_ui->btTimeZone->setAccessibleName(L(QStringLiteral("SetupTimeZone_Title")));
    m_ui->edTimeZone->setAccessibleName(L(QStringLiteral("Search Time Zones")));
    m_ui->timeZoneListTableView->setAccessibleName(L(QStringLiteral("Time Zone List")));
    m_ui->timeZoneListTableView->setCornerButtonName(L(QStringLiteral("Select All Rows")));
    // The order of the entries matters: the step splits the same text in the same way and sends a
    // position in it to the recorder.
    aTimeZone = L(QStringLiteral("SetupTimeZone")).split(u';');
}

Setup_TimeZoneContentView::~Setup_TimeZoneContentView() = default;

bool Setup_TimeZoneContentView::containsFolded(const QString& text, const QString& part)
{
    return folded(text).contains(folded(part));
}

QString Setup_TimeZoneContentView::title() const
{
    return m_ui->btTimeZone->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// isHidden reads the table's own hide flag, so the answer holds even while the whole page is off
// screen, where isVisible would be false.
bool Setup_TimeZoneContentView::tableHidden() const { return m_ui->timeZoneListTableView->isHidden(); }

// Builds one row per displayed zone in the same order, which tableVIewClicked relies on.
// clearContents deletes the old items and the table owns the new ones.
void Setup_TimeZoneContentView::reloadData()
{
    QTableWidget* table = m_ui->timeZoneListTableView;
    table->clearContents();
    table->setRowCount(int(timeZoneListDisplayed.size()));
    for (int row = 0; row < timeZoneListDisplayed.size(); ++row)
        table->setItem(row, 0, new QTableWidgetItem(timeZoneListDisplayed.at(row)));
}

const QStringList& Setup_TimeZoneContentView::listOnScreen() const
{
    return timeZoneListFromNVR.isEmpty() ? aTimeZone : timeZoneListFromNVR;
}

// The texts come first because listOnScreen may return aTimeZone, which applyTexts rebuilds for
// the active language. A stored zone wins over the first row of the list; with neither, the title
// stays as it was.
void Setup_TimeZoneContentView::pageShown()
{
    applyTexts();
    timeZoneListDisplayed = listOnScreen();
    reloadData();
    if (!timezone.isEmpty())
        showZone(m_ui->btTimeZone, timezone);
    else if (!timeZoneListDisplayed.isEmpty())
        showZone(m_ui->btTimeZone, timeZoneListDisplayed.first());
    setTableViewHiedden(true);
    m_ui->btTimeZone->setChecked(false);
    m_ui->lbError->hide();
    m_ui->autoTimeZone->setChecked(true);
}

// Places the list anew at each opening and raises it above its siblings. QRect::bottom() is the
// last pixel row inside the field, so a field at y 40 with height 30 ends at 69 and the list
// starts at 74. The button's checked state is not touched here; code that closes the list unchecks
// it separately.
void Setup_TimeZoneContentView::setTableViewHiedden(bool hidden)
{
    QTableWidget* table = m_ui->timeZoneListTableView;
    if (!hidden) {
        const QRect field = m_ui->edTimeZone->geometry();
        table->move(field.x(), field.bottom() + 5);
        table->raise();
    }
    table->setHidden(hidden);
}

void Setup_TimeZoneContentView::btTimeZoneClicked() { setTableViewHiedden(!m_ui->btTimeZone->isChecked()); }

// A row outside the displayed list closes the list without a pick and without zonePicked. A valid
// pick changes the title but not the stored timezone, from which pageShown sets the title again.
void Setup_TimeZoneContentView::tableVIewClicked(int row)
{
    if (row >= 0 && row < timeZoneListDisplayed.size()) {
        showZone(m_ui->btTimeZone, timeZoneListDisplayed.at(row));
        setTableViewHiedden(true);
        m_ui->btTimeZone->setChecked(false);
        emit zonePicked();
        return;
    }
    setTableViewHiedden(true);
    m_ui->btTimeZone->setChecked(false);
}

void Setup_TimeZoneContentView::autosetTimeZOne()
{
    if (!m_ui->autoTimeZone->isChecked())
        return;
    m_ui->lbError->hide();
    emit getLocalTimeZoneFromUserComputer();
}

// Typing is a choice by hand, so it opens the list and turns the automatic box off. An emptied
// field brings back the full list.
void Setup_TimeZoneContentView::controlTextDidChange()
{
    m_ui->lbError->hide();
    setTableViewHiedden(false);
    m_ui->autoTimeZone->setChecked(false);
    const QString text = m_ui->edTimeZone->text();
    if (!text.isEmpty()) {
        filterTimeZoneArray(text);
    } else {
        timeZoneListDisplayed = listOnScreen();
        reloadData();
    }
}

// The rows of the list on screen, never of another list: a zone found here is one the step
// finds in its own list when Next sends it.
void Setup_TimeZoneContentView::filterTimeZoneArray(const QString& text)
{
    timeZoneListDisplayed.clear();
    for (const QString& zone : listOnScreen())
        if (containsFolded(zone, text))
            timeZoneListDisplayed << zone;
    reloadData();
    // Without this the table could stay scrolled down from a longer list and hide the first
    // matches.
    m_ui->timeZoneListTableView->scrollToTop();
}

// Gets the presses that no child widget accepted, so a press on the bare page closes the open
// list. The base call lets the event go on to the parent.
void Setup_TimeZoneContentView::mousePressEvent(QMouseEvent* event)
{
    if (!tableHidden()) {
        setTableViewHiedden(true);
        m_ui->btTimeZone->setChecked(false);
    }
    QWidget::mousePressEvent(event);
}

void Setup_TimeZoneContentView::showErrorMessage(const QString& text)
{
    QLabel* note = m_ui->lbError;
    // Measures the text without the error word that is put before it below, and adds room
    // according to the result. A height of 45 becomes 74 and one of 20 becomes 35; a height of 14
    // becomes 40 if the line is wider than 400, else 30.
    const QRect measured = QFontMetrics(note->font()).boundingRect(QRect(0, 0, note->width(), 1000), Qt::TextWordWrap, text);
    int extra = 15;
    if (measured.height() > 35)
        extra = 29;
    else if (measured.height() < 16)
        extra = measured.width() > 400 ? 26 : 16;
    note->resize(note->width(), measured.height() + extra);
    note->setText(formatString(QStringLiteral("%@ %@"), L(QStringLiteral("APP_Error")), text));
    note->show();
}
