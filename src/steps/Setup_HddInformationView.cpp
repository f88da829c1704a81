/*
 * Lists the recorder's disks with a check box each, and shows two bay pictures and a localized
 * note and warning above or beside them. The records sit in a vector shared with whoever called
 * setHddList; a row number is an index into it, and a click writes straight into the record's
 * checked field. setHddList draws nothing, so pageShown or reloadData has to follow it. Cells are
 * created on first need and then refilled, while their texts and the column widths are taken from
 * the current language.
 */
#include "steps/Setup_HddInformationView.h"

#include "controls/tables/CNHddSTableHeaderCell.h"
#include "controls/tables/CellWidgetTable.h"
#include "controls/base/Fonts.h"
#include "controls/tables/ItemCellView.h"
#include "platform/Formatter.h"
#include "platform/Resources.h"
#include "controls/base/Localized.h"
#include "controls/base/StyledText.h"
#include "controls/buttons/raidSelectionButtonCell.h"
#include "lang/LanguageTraits.h"
#include "ui_Setup_HddInformationView.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <array>

namespace {
// A text read as an integer: leading blanks, an optional sign, then digits up to the first
// other character; no digits read as 0.
int intValue(const std::optional<QString>& text)
{
    // An absent text gives 0, as does one without digits. For a partition's status that is a valid
    // number, so such a partition shows the first entry of kStates.
    if (!text)
        return 0;
    const QString s = text->trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    qint64 value = 0;
    // isDigit also accepts the digits of other scripts, for which subtracting '0' would give
    // nonsense; the test for 128 keeps those out. "12ab" reads as 12 and "-3" as -3.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128 && value < 1000000000)
        value = value * 10 + (s[i++].unicode() - u'0');
    return int(negative ? -value : value);
}

// Matches the exact text "0" and nothing else. An empty text or "00" does not count, which is why
// fillCell also looks for an empty partition list.
bool isNoPartitions(const THddInfo& disk) { return disk.partitions == QStringLiteral("0"); }

// How one state is shown: the localization key of its words, and whether it gets the check mark or
// the cross. An entry's index in kStates is the status number, so status 3 shows "disk full" with
// a cross; inserting or reordering entries would shift the meaning of all that follow.
struct StateLook {
    const char* key;
    bool good;
};
// The disk states 0 to 11 a partition reports.
const std::array<StateLook, 12> kStates{{
    {"SetupHdd invalid record format", false},
    {"SetupHdd record", true},
    {"SetupHdd idle", true},
    {"SetupHdd disk full", false},
    {"SetupHdd disk error", false},
    {"SetupHdd unknow file system", false},
    {"SetupHdd no format", false},
    {"SetupHdd no partition", false},
    {"SetupHdd unknow device", false},
    {"SetupHdd overwrite", false},
    {"SetupHdd formatting", false},
    {"SetupHdd reject", false},
}};

const QString kModel = QStringLiteral("HVQ-540L");

// A partition's size as the recorder reports it (megabytes), unconverted.
QString capacityText(const QString& megabytes) { return formatString(QStringLiteral("%@ MB"), megabytes); }
const QString kDash = QStringLiteral("---");

// Plain text, so a model name or size from the recorder that happens to contain markup is shown
// literally.
QLabel* cellLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(pixelFont(QStringLiteral("Verdana"), 12));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0x4A, 0x4A, 0x4A));
    label->setPalette(pal);
    return label;
}
} // namespace

Setup_HddInformationView::Setup_HddInformationView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_HddInformationView>())
{
    setObjectName(QStringLiteral("Setup_HddInformationView"));
    m_ui->setupUi(this);
    setFixedSize(size());

    // Loaded once and kept, as every state cell uses one of these two pictures.
    checkOn = Resources::pixmap(QStringLiteral("hdd_check.png"));
    checkOff = Resources::pixmap(QStringLiteral("hdd_cross.png"));

    CellWidgetTable* table = m_ui->tableView;
    table->setColumnCount(ColumnCount);
    // The first column's cells are the rows' check boxes, for assistive technology too.
    table->setCheckColumn(ColumnCheck);
    // fitColumnWidths casts the table's header to tableHeaderCellBase without a check, so a
    // replacement header must derive from that class too.
    auto* header = new CNHddSTableHeaderCell(table);
    table->setHorizontalHeader(header);
    for (int column = 0; column < ColumnCount; ++column)
        header->setIdentifier(column, column);
    header->setFixedHeight(26);
    // Fixed sections cannot be dragged by the user, so the widths stay those that fitColumnWidths
    // sets.
    header->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(40);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table itself takes no focus; the keyboard reaches the check boxes in its cells, which
    // reloadData chains together.
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFrameShape(QFrame::NoFrame);
    table->setCornerButtonEnabled(false);
    table->setStyleSheet(QStringLiteral("QTableWidget { background: #EBEEF2; border: none; }"));

    m_ui->hddImageView->setScaledContents(true);
    m_ui->hdd0->setScaledContents(true);
    m_ui->hdd1->setScaledContents(true);
}

Setup_HddInformationView::~Setup_HddInformationView() = default;

CellWidgetTable* Setup_HddInformationView::tableView() const { return m_ui->tableView; }

// Shares the vector instead of copying it, so the caller sees the ticks the user makes. A null
// list is allowed and counts as no rows.
void Setup_HddInformationView::setHddList(std::shared_ptr<std::vector<THddInfo>> list) { hdd = std::move(list); }

int Setup_HddInformationView::numberOfRowsInTableView() const { return hdd ? int(hdd->size()) : 0; }

// Gives null for a missing list or a row outside it, including the -1 of rowForView; the sign is
// tested before the cast, which would turn -1 into a huge index. The pointer goes into the vector
// itself and is invalid once the vector reallocates.
THddInfo* Setup_HddInformationView::recordAt(int row) const
{
    if (!hdd || row < 0 || std::size_t(row) >= hdd->size())
        return nullptr;
    return &(*hdd)[std::size_t(row)];
}

void Setup_HddInformationView::pageShown()
{
    setLanguageText();
    // The large tray picture at the view's size, scaled once.
    m_ui->hddImageView->setPixmap(
        Resources::scaledPixmap(QStringLiteral("white.png"), m_ui->hddImageView->size(), qGuiApp->devicePixelRatio()));
    showBayPictures();
    reloadData();
}

// Bay 0 is the first record and bay 1 the second. A bay shows as filled only when its record
// exists and has a non-empty device name, so a shorter list leaves the rest empty.
void Setup_HddInformationView::showBayPictures()
{
    auto pictureFor = [this](int bay) {
        const THddInfo* disk = recordAt(bay);
        const bool present = disk && disk->deviceName && !disk->deviceName->isEmpty();
        return present ? QStringLiteral("5_hdd_checked.png") : QStringLiteral("6_hdd.png");
    };
    m_bay0 = pictureFor(0);
    m_bay1 = pictureFor(1);
    m_ui->hdd0->setPixmap(Resources::pixmap(m_bay0));
    m_ui->hdd1->setPixmap(Resources::pixmap(m_bay1));
}

void Setup_HddInformationView::reloadData()
{
    CellWidgetTable* table = m_ui->tableView;
    const int rows = numberOfRowsInTableView();
    // Shrinking removes the surplus rows together with their cell widgets; the remaining rows keep
    // theirs for refilling.
    table->setRowCount(rows);
    QWidget* previous = nullptr;
    for (int row = 0; row < rows; ++row) {
        // All cells of the row must exist before its check box is looked up below, since cellAt
        // returns null for a cell not yet created.
        for (int column = 0; column < ColumnCount; ++column)
            fillCell(cellFor(row, column), row, column);
        // The check boxes are the table's stops for Tab, top to bottom.
        QWidget* box = cellAt(row, ColumnCheck)->formatButton();
        // Links each box to the one above it: three rows give the pairs 0 to 1 and 1 to 2. The
        // first row has nothing before it.
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
}

ItemCellView* Setup_HddInformationView::cellAt(int row, int column) const
{
    return qobject_cast<ItemCellView*>(m_ui->tableView->cellWidget(row, column));
}

// Cells are kept and filled again on every reload, so a cell keeps what an earlier filling left
// in the fields that a later one does not set.
ItemCellView* Setup_HddInformationView::cellFor(int row, int column)
{
    if (ItemCellView* existing = cellAt(row, column))
        return existing;
    // Created without a parent; setCellWidget below hands the cell to the table, which then owns
    // it, as it owns the item.
    auto* cell = new ItemCellView;
    cell->setObjectName(QStringLiteral("cell%1").arg(column));
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(6);
    if (column == ColumnCheck) {
        auto* box = new raidSelectionButtonCell(cell);
        box->setObjectName(QStringLiteral("formatButton"));
        // One icon holds both pictures, and Qt picks between them by the button's checked state,
        // so a change of that state needs no new icon.
        QIcon marks;
        marks.addPixmap(Resources::pixmap(QStringLiteral("square_selection_on.png")), QIcon::Normal, QIcon::On);
        marks.addPixmap(Resources::pixmap(QStringLiteral("square_selection_off.png")), QIcon::Normal, QIcon::Off);
        box->setIcon(marks);
        box->setFocusPolicy(Qt::StrongFocus);
        layout->addStretch();
        layout->addWidget(box);
        layout->addStretch();
        // Passes the box and not the row number; the row is worked out at the time of the click.
        connect(box, &QAbstractButton::clicked, this, [this, box] { onButtonClicked(box); });
    } else if (column == ColumnState) {
        auto* icon = new QLabel(cell);
        icon->setObjectName(QStringLiteral("imageView"));
        icon->setFixedSize(16, 16);
        icon->setScaledContents(true);
        layout->addWidget(icon);
        // A state too long for one line takes two (the row has the height for them).
        QLabel* text = cellLabel(cell, "textField");
        text->setWordWrap(true);
        layout->addWidget(text, 1);
    } else {
        QLabel* text = cellLabel(cell, "textField");
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text, 1);
    }
    // The item carries what the cell says to assistive technology; the cell widget draws.
    m_ui->tableView->setItem(row, column, new QTableWidgetItem);
    m_ui->tableView->setCellWidget(row, column, cell);
    return cell;
}

void Setup_HddInformationView::fillCell(ItemCellView* cell, int row, int column)
{
    const THddInfo* disk = recordAt(row);
    if (!disk)
        return;
    // The first partition stands for the whole disk: its size and status are what the row shows,
    // and further partitions are ignored.
    const TPartition* first = disk->partitionInfos.empty() ? nullptr : &disk->partitionInfos.front();
    // True also when the list is empty, so the branches below may use first without a null check
    // once noPartitions is false.
    const bool noPartitions = isNoPartitions(*disk) || !first;
    switch (column) {
    case ColumnCheck: {
        QAbstractButton* box = cell->formatButton();
        // Setting the mark from code does not emit clicked, so a refill does not reach
        // onButtonClicked and flip the record.
        box->setChecked(disk->checked);
        box->setAccessibleName(formatString(QStringLiteral("%@ %ld"), L(QStringLiteral("SetupHdd_HD1")), row + 1));
        break;
    }
    case ColumnNumber:
        cell->textField()->setText(formatString(QStringLiteral("%ld"), row + 1));
        break;
    case ColumnModel: {
        // The dash needs a model name that is present but empty. An absent one still shows the
        // product text, or nothing if that is absent too.
        const bool noModel = disk->modelName && disk->modelName->isEmpty();
        cell->textField()->setText(noModel ? kDash : disk->product.value_or(QString()));
        break;
    }
    case ColumnCapacity:
        cell->textField()->setText(noPartitions ? kDash : capacityText(first->capacity.value_or(QString())));
        break;
    case ColumnState: {
        if (noPartitions) {
            cell->textField()->setText(kDash);
            cell->imageView()->hide();
            break;
        }
        const int status = intValue(first->status);
        if (status < 0 || status >= int(kStates.size()))
            break; // a state this table does not know: the cell stays as it was
        const StateLook& look = kStates[std::size_t(status)];
        cell->textField()->setText(L(QString::fromLatin1(look.key)));
        cell->imageView()->setPixmap(look.good ? checkOn : checkOff);
        // The cell may have been filled earlier for a disk without partitions, which hid the
        // picture, so it has to be shown again.
        cell->imageView()->show();
        break;
    }
    default:
        break;
    }
    // Runs after the switch and reads back what the cell displays, so assistive technology hears
    // the same words even where a state cell was left unchanged.
    if (QTableWidgetItem* item = m_ui->tableView->item(row, column)) {
        QString spoken;
        if (column == ColumnCheck)
            spoken = cell->formatButton()->accessibleName();
        else if (cell->textField())
            spoken = cell->textField()->text();
        item->setData(Qt::AccessibleTextRole, spoken);
    }
}

// Accepts the cell widget itself or anything inside it, as a check box is a child of its cell.
// Gives -1 when no cell holds the view.
int Setup_HddInformationView::rowForView(const QWidget* view) const
{
    for (int row = 0; row < m_ui->tableView->rowCount(); ++row)
        for (int column = 0; column < ColumnCount; ++column)
            if (QWidget* cell = m_ui->tableView->cellWidget(row, column); cell && (cell == view || cell->isAncestorOf(view)))
                return row;
    return -1;
}

// A checkable button has already flipped itself when clicked arrives, so its mark is set again
// from the record. For a disk with partitions "0" the click turns the mark on, the record stays
// unticked, and setChecked(false) takes the mark back. The signal at the end goes out on every
// click, changed or not.
void Setup_HddInformationView::onButtonClicked(QAbstractButton* sender)
{
    const int row = rowForView(sender);
    if (THddInfo* disk = recordAt(row)) {
        if (!isNoPartitions(*disk))
            disk->checked = !disk->checked;
        if (sender)
            sender->setChecked(disk->checked);
    } else if (sender) {
        sender->setChecked(!sender->isChecked()); // nothing behind the row: the click changes nothing
    }
    emit onNextClicked();
}

void Setup_HddInformationView::setLanguageText()
{
    m_ui->tableView->setAccessibleName(L(QStringLiteral("Disk List")));
    // The note: the format paragraph, then the paragraph that asks for Next.
    const QString next = L(QStringLiteral("APP_Next2"));
    // The model name is filled in before the word is quoted, so the places found refer to the
    // finished text. Formatting afterwards would move them.
    const QuotedText quotedA = quoteWord(formatString(L(QStringLiteral("SetupHdd_Text1.5")), kModel), next);
    const QString& a = quotedA.text;
    const QString b = quoteWord(L(QStringLiteral("SetupHdd_Text1_RAID")), L(QStringLiteral("SetupHdd_HD1"))).text;

    const TextStyle paragraphB{QStringLiteral("Verdana"), 14, QColor(), false, false};
    QString note = styledRichTextRanges(b, {}, &paragraphB);
    if (!quotedA.places.isEmpty()) {
        const qsizetype at = quotedA.places.first().word;
        const TextStyle paragraphA{QStringLiteral("Verdana"), 15, QColor(), false, false};
        const TextStyle word{QStringLiteral("Verdana"), 15, QColor(0x5C, 0x5C, 0x5C), true, false};
        note += styledRichTextRanges(a, {TextRange{at, next.size(), word}}, &paragraphA);
    } else {
        note += styledRichTextRanges(a, {});
    }
    m_ui->lbNote->setTextFormat(Qt::RichText);
    m_ui->lbNote->setText(note);

    // The warning: its first character red, the word for "important" bold.
    const QString warning = L(QStringLiteral("SetupHdd_Text2"));
    const QString important = L(QStringLiteral("SetupHdd_important"));
    const TextStyle warningBase{QStringLiteral("Verdana"), 13, QColor(), false, false};
    QList<TextRange> ranges;
    // indexOf finds an empty string at 0, so an empty word is ruled out first; otherwise it would
    // yield a bold range of no length.
    const qsizetype bold = important.isEmpty() ? -1 : warning.indexOf(important);
    if (bold >= 0)
        ranges << TextRange{bold, important.size(), TextStyle{QStringLiteral("Verdana"), 13, QColor(), true, false}};
    if (!warning.isEmpty()) {
        // When the warning starts with the bold word, both ranges cover its first character. With
        // a nine-letter word they are 0 to 9 in bold and 0 to 1 in red, so the red one has to
        // carry the bold too.
        const bool firstIsBold = bold == 0;
        ranges << TextRange{0, 1, TextStyle{QStringLiteral("Verdana"), 13, QColor(Qt::red), firstIsBold, false}};
    }
    m_ui->lbImaortant->setTextFormat(Qt::RichText);
    m_ui->lbImaortant->setText(styledRichTextRanges(warning, ranges, &warningBase));

    // The note grows or shrinks downward from its top edge; the warning follows 9 below it.
    QLabel* lbNote = m_ui->lbNote;
    const QFontMetrics metrics(pixelFont(QStringLiteral("Helvetica"), 13));
    // An estimate: both plain texts run together in one font, with 40 pixels added for the height.
    // A measured 100 makes the note 140 high; from y 300 it then ends at 439, and the warning
    // starts at 449.
    const int measured = metrics.boundingRect(QRect(0, 0, lbNote->width(), 1000), Qt::TextWordWrap, b + a).height();
    lbNote->setGeometry(lbNote->x(), lbNote->y(), lbNote->width(), measured + 40);
    m_ui->lbImaortant->move(lbNote->x(), lbNote->geometry().bottom() + 1 + 9);

    // In the order of the column numbers, because fitColumnWidths looks a title up by its column.
    const QStringList titles{L(QStringLiteral("SetupHdd_HD1")), L(QStringLiteral("NO")),
                             L(QStringLiteral("SetupCam_Modal Name")), L(QStringLiteral("SetupHdd_Capacity")),
                             L(QStringLiteral("SetupHdd_State"))};
    m_ui->tableView->setHorizontalHeaderLabels(titles);
    fitColumnWidths(titles);
}

void Setup_HddInformationView::fitColumnWidths(const QStringList& titles)
{
    // The interface widths; the Format and State columns widen to this language's words, and
    // the model and capacity columns, which have room to spare, give that width while they keep
    // their own (the capacity column room for a 20 TB disk as the recorder reports it).
    int widths[ColumnCount] = {84, 44, 156, 106, 140};
    const QFontMetrics header(static_cast<tableHeaderCellBase*>(m_ui->tableView->horizontalHeader())->look().font);
    const QFontMetrics cell(pixelFont(QStringLiteral("Verdana"), 12));
    auto titleNeeds = [&](int column) { return header.horizontalAdvance(titles.value(column)) + 10; };
    // Measures the words of all the states, not just those on show, so the column widths do not
    // depend on what the disks report.
    int stateText = 0;
    for (const StateLook& state : kStates)
        stateText = std::max(stateText, cell.horizontalAdvance(L(QString::fromLatin1(state.key))));
    const int cellMargins = 4 + 4 + 2; // the cell's layout margins, and a pixel of air each side
    // What each column needs for its title and its widest content. A state text 100 wide needs 16
    // for the picture, 6 for the gap and 10 for margins, 132 in all. The number column has 0 since
    // it neither gives nor takes width.
    const int needs[ColumnCount] = {titleNeeds(ColumnCheck), 0,
                                    std::max(titleNeeds(ColumnModel), cell.horizontalAdvance(QStringLiteral("HVD-2000C-3F07")) + cellMargins),
                                    std::max(titleNeeds(ColumnCapacity), cell.horizontalAdvance(capacityText(QStringLiteral("19073486"))) + cellMargins),
                                    std::max(titleNeeds(ColumnState), 16 + 6 + stateText + cellMargins)};
    // Width only moves between columns, so the total stays 530. Say Format needs 100, Model 130,
    // Capacity 90 and State 170. Model spares 26: Format takes 16 and State 10. Capacity spares
    // 16, all for State, which ends at 166. Format is served first, and a giver never drops below
    // its own need through this.
    for (int giver : {ColumnModel, ColumnCapacity}) {
        int spare = std::max(0, widths[giver] - needs[giver]);
        for (int column : {ColumnCheck, ColumnState}) {
            const int more = std::min(spare, std::max(0, needs[column] - widths[column]));
            widths[column] += more;
            widths[giver] -= more;
            spare -= more;
        }
    }
    for (int column = 0; column < ColumnCount; ++column)
        m_ui->tableView->setColumnWidth(column, widths[column]);
}
