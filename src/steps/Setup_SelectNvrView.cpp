#include "steps/Setup_SelectNvrView.h"
#include "controls/scrollers/blackRectScroller.h"

#include "steps/StepCommon.h"
#include "controls/tables/CNSTableHeaderCell.h"
#include "controls/base/Fonts.h"
#include "device/UtilMethod.h"
#include "dialogs/DiagCheckNVRInternet.h"
#include "dialogs/DiagMacAddress.h"
#include "dialogs/DialogRunner.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"
#include "platform/Resources.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "controls/base/StyledText.h"
#include "ui_Setup_SelectNvrView.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

Setup_SelectNvrView::Setup_SelectNvrView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_SelectNvrView>())
{
    m_ui->setupUi(this);
    m_ui->tableView->setVerticalScrollBar(new blackRectScroller);
    setFixedSize(size());
    setViewTag(m_ui->tableView, ViewTag::List);
    setViewTag(m_ui->lbRescan, ViewTag::Rescan);
    m_ui->tableView->setColumnCount(5);
    // The drawn column headers; each column's identifier is its number.
    auto* header = new CNSTableHeaderCell(m_ui->tableView);
    m_ui->tableView->setHorizontalHeader(header);
    for (int column = 0; column < 5; ++column)
        header->setIdentifier(column, column);
    m_ui->tableView->verticalHeader()->hide();
    m_ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->tableView->setChoiceColumn(0); // the marks: one recorder is chosen
    m_ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->tableView->setFocusPolicy(Qt::StrongFocus);
    m_ui->tableView->horizontalHeader()->setFixedHeight(30);
    m_ui->tableView->setColumnWidth(0, 50);
    m_ui->tableView->setColumnWidth(1, 60);
    m_ui->tableView->setColumnWidth(2, 260);
    m_ui->tableView->setColumnWidth(3, 260);
    // The last column carries nothing here: the MAC column takes the rest of the width.
    m_ui->tableView->setColumnHidden(4, true);
    m_ui->tableView->horizontalHeader()->setStretchLastSection(true);
    m_ui->tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table's corner button selects nothing here (single selection); it is named with the texts.
    m_ui->tableView->setCornerButtonEnabled(false);
    m_tip2Frame = m_ui->btnTip2->geometry();
    m_rescanSize = m_ui->lbRescan->size();

    connect(m_ui->tableView, &QTableWidget::itemSelectionChanged, this, &Setup_SelectNvrView::onTableViewClicked);
    connect(m_ui->lbRescan, &QPushButton::clicked, this, qOverload<>(&Setup_SelectNvrView::onRescanClicked));
    connect(m_ui->btnTip, &QPushButton::clicked, this, &Setup_SelectNvrView::onCheckNVRInternetClicked);
    connect(m_ui->btnTip2, &QPushButton::clicked, this, &Setup_SelectNvrView::onMacAddresssClicked);

    radioOn = Resources::pixmap(QStringLiteral("green_circle.png"));
    radioOff = Resources::pixmap(QStringLiteral("white_circle2.png"));
}

Setup_SelectNvrView::~Setup_SelectNvrView() = default;

const TZarvoReply* Setup_SelectNvrView::recordAt(int row) const
{
    if (!deviceList || row < 0 || std::size_t(row) >= deviceList->size())
        return nullptr;
    return &(*deviceList)[std::size_t(row)];
}

int Setup_SelectNvrView::rowCount() const { return m_ui->tableView->rowCount(); }

int Setup_SelectNvrView::selectedRow() const
{
    const QModelIndexList rows = m_ui->tableView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

std::unique_ptr<TZarvoReply> Setup_SelectNvrView::getSelcetedNvr() const
{
    // The selection is the choice, however it was made (click, keys, assistive technology).
    const TZarvoReply* record = recordAt(selectedRow());
    if (!record)
        return nullptr;
    return std::make_unique<TZarvoReply>(*record);
}

void Setup_SelectNvrView::pageShown()
{
    setLanguageText();
    reloadData();
}

void Setup_SelectNvrView::reloadData()
{
    QTableWidget* table = m_ui->tableView;
    const QSignalBlocker block(table);
    table->clearContents();
    const int rows = deviceList ? int(deviceList->size()) : 0;
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const TZarvoReply* record = recordAt(row);
        auto* mark = new QTableWidgetItem;
        table->setItem(row, 0, mark);
        auto* number = new QTableWidgetItem(formatString(QStringLiteral("%ld"), row + 1));
        table->setItem(row, 1, number);
        table->setItem(row, 2, new QTableWidgetItem(UtilMethod::ipToString(record->devIp())));
        table->setItem(row, 3, new QTableWidgetItem(UtilMethod::macToString(record->devMac())));
        table->setItem(row, 4, new QTableWidgetItem);
    }
    // The list is shown anew after every search and again when the registration-status queries
    // finish: the recorder the user picked stays picked wherever its row now is. The table itself
    // keeps one row selected whenever it has rows, so without a pick (or when the picked recorder
    // is gone) that is the first row.
    int selected = rows > 0 ? 0 : -1;
    for (int row = 0; row < rows && !m_chosenMac.isEmpty(); ++row) {
        if (UtilMethod::macToString(recordAt(row)->devMac()) == m_chosenMac) {
            selected = row;
            break;
        }
    }
    if (selected >= 0) {
        table->selectRow(selected);
        m_selectedDevicesMAC = UtilMethod::macToString(recordAt(selected)->devMac());
    }
    reloadMarks();
    table->setHorizontalHeaderLabels(
        {QString(), L(QStringLiteral("NO")), L(QStringLiteral("APP_IP Address")), L(QStringLiteral("APP_MAC Address")), QString()});
}

void Setup_SelectNvrView::reloadMarks()
{
    QTableWidget* table = m_ui->tableView;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem* mark = table->item(row, 0)) {
            const bool selected = table->selectionModel()->isRowSelected(row, {});
            mark->setData(Qt::DecorationRole, selected ? radioOn : radioOff);
            mark->setData(Qt::AccessibleTextRole, L(selected ? QStringLiteral("Row Selected") : QStringLiteral("Row Not Selected")));
        }
    }
}

void Setup_SelectNvrView::onTableViewClicked()
{
    QTableWidget* table = m_ui->tableView;
    const int row = selectedRow();
    if (row < 0)
        return;
    // A row selected without the keys or the mouse (assistive technology) becomes the current
    // row too, so that the keys go on from there.
    if (table->currentRow() != row)
        table->selectionModel()->setCurrentIndex(table->model()->index(row, table->currentColumn() < 0 ? 1 : table->currentColumn()),
                                                 QItemSelectionModel::NoUpdate);
    if (const TZarvoReply* record = recordAt(row)) {
        m_selectedDevicesMAC = UtilMethod::macToString(record->devMac());
        m_chosenMac = m_selectedDevicesMAC;
    }
    reloadMarks();
}

void Setup_SelectNvrView::onRescanClicked()
{
    if (deviceList)
        deviceList->clear();
    reloadData();
    m_selectedDevicesMAC.clear();
    m_chosenMac.clear();
    emit onRescanClicked(this);
}

void Setup_SelectNvrView::onMacAddresssClicked()
{
    DiagMacAddress help(window());
    help.setSelectedDevicesMAC(m_selectedDevicesMAC);
    DialogRunner::runModal(&help, window());
}

void Setup_SelectNvrView::onCheckNVRInternetClicked()
{
    // Its Retry and Skip are heard by nobody here: both only close it.
    DiagCheckNVRInternet help(window());
    DialogRunner::runModal(&help, window());
}

void Setup_SelectNvrView::setLanguageText()
{
    // The instruction: the word for Next in quotes wherever it occurs, the first one bold and grey.
    const QString text = L(QStringLiteral("SetupSearch_Text1"));
    const QString next = L(QStringLiteral("APP_Next2"));
    const QuotedText quoted = quoteWord(text, next);
    if (quoted.places.isEmpty()) {
        m_ui->lbText1->setTextFormat(Qt::PlainText);
        m_ui->lbText1->setText(text);
    } else {
        const TextStyle bold{QStringLiteral("Verdana"), 14, QColor(135, 135, 135), true, false};
        m_ui->lbText1->setTextFormat(Qt::RichText);
        const qsizetype at = quoted.places.first().word;
        m_ui->lbText1->setText(styledRichTextRanges(quoted.text, {TextRange{at, next.size(), bold}}));
    }

    m_ui->tableView->setAccessibleName(L(QStringLiteral("Recorder List")));
    m_ui->tableView->setCornerButtonName(L(QStringLiteral("Select All Rows")));
    m_ui->btnTip->setAccessibleName(L(QStringLiteral("Help Recorder Not Found")));
    m_ui->btnTip2->setAccessibleName(L(QStringLiteral("Help MAC Address")));

    m_ui->lbNote->setFont(pixelFont(QStringLiteral("Verdana"), 14));
    m_ui->lbNote->setText(L(QStringLiteral("SetupSearch_Text3")));
    m_ui->lbNote->adjustSize();

    m_ui->lbRescan->setText(L(QStringLiteral("APP_Rescan")));
    m_ui->lbRescan->setAccessibleName(m_ui->lbRescan->text());
    m_ui->lbRescan->setFont(pixelFont(QStringLiteral("Verdana"), 12));
    QPalette rescanColours = m_ui->lbRescan->palette();
    rescanColours.setColor(QPalette::ButtonText, Qt::white);
    m_ui->lbRescan->setPalette(rescanColours);
    m_ui->lbRescan->resize(std::max(m_rescanSize.width(), m_ui->lbRescan->fittingWidth()), m_rescanSize.height());
    m_ui->lbRescan->move(width() - m_ui->lbRescan->width() - 88, m_ui->lbRescan->y());

    m_ui->btnTip2->move(traitsFor(activeLanguage()).searchTipX.value_or(m_tip2Frame.x()), m_tip2Frame.y());

    // The not-found help sits right of its note.
    m_ui->btnTip->move(std::min(m_ui->lbNote->geometry().right() + 10, width() - m_ui->btnTip->width()),
                       m_ui->lbNote->y() - 2);
}

void Setup_SelectNvrView::paintEvent(QPaintEvent*) {}
