/*
 * Builds a camera table from a list it only reads through a pointer, and turns clicks and the
 * Space key into requests to change a camera's choice. Whoever owns the list makes the change.
 * reloadData then rebuilds each row from the list, so the screen and the count of chosen cameras
 * follow the list and not the other way round. A tick goes from onChangeSelected to
 * determineCamIsSecured, which either emits cameraChosen or opens a password window. One flag,
 * m_isOpenDiag, keeps a second password window or a preview from opening until endDialog clears
 * it.
 */
#include "steps/Setup_SelectCamView.h"
#include "controls/scrollers/blackRectScroller.h"

#include "steps/StepCommon.h"
#include "controls/tables/CNCamSTableHeaderCell.h"
#include "controls/tables/CellWidgetTable.h"
#include "controls/base/Fonts.h"
#include "controls/tables/ItemCellView.h"
#include "controls/buttons/previewButtonCell.h"
#include "dialogs/DiagNewPassword.h"
#include "dialogs/DiagPreview.h"
#include "dialogs/DiagVerifyPassword.h"
#include "dialogs/DialogRunner.h"
#include "dialogs/installCamera.h"
#include "platform/Formatter.h"
#include "platform/Frames.h"
#include "platform/Resources.h"
#include "controls/base/Localized.h"
#include "ui_Setup_SelectCamView.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {
// Seven columns exist but makeCell fills only 0 to 3; the others get a bare item and are hidden.
constexpr int kColumns = 7;
constexpr int kRowHeight = 36;

// "Empty" is the empty text; a missing text is not empty.
bool isEmptyText(const std::optional<QString>& text) { return text && text->isEmpty(); }
// The choice is the camera's isAdded flag alone; the table's own selection plays no part in it,
// which is why selection is switched off in the constructor.
bool isSelected(const TCameraInfo& camera) { return camera.isAdded; }

// The palette is copied, changed and set again because a widget's palette can only be read in
// place. The alpha of the colour is kept, which is how makeCell dims a text.
void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}
} // namespace

Setup_SelectCamView::Setup_SelectCamView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Setup_SelectCamView>())
{
    m_ui->setupUi(this);
    m_ui->tableView->setVerticalScrollBar(new blackRectScroller);
    setFixedSize(size());
    CellWidgetTable* table = m_ui->tableView;
    setViewTag(table, ViewTag::List);
    // The first column's cells are the cameras' check boxes, for assistive technology too: their
    // Toggle is a click on the cell.
    table->setCheckColumn(0);
    setViewTag(m_ui->lbRescan, ViewTag::Rescan);
    setViewTag(m_ui->btnTip, ViewTag::ListTip);
    setViewTag(m_ui->lbText, ViewTag::ListText);
    setViewTag(m_ui->lbNote, ViewTag::ListNote);
    table->setColumnCount(kColumns);
    auto* header = new CNCamSTableHeaderCell(table);
    table->setHorizontalHeader(header);
    // Identifier and column number are the same here, and makeCell switches on the same numbers,
    // so moving a column means changing both.
    for (int column = 0; column < kColumns; ++column)
        header->setIdentifier(column, column);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table must be able to take the focus, or the Space key would not reach eventFilter.
    table->setFocusPolicy(Qt::StrongFocus);
    table->setShowGrid(false);
    table->setColumnWidth(0, 60);
    table->setColumnWidth(1, 70);
    table->setColumnWidth(2, 330);
    // Columns 4 to 6 carry nothing; the address column takes the rest of the width.
    for (int column = 4; column < kColumns; ++column)
        table->setColumnHidden(column, true);
    header->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setCornerButtonEnabled(false);
    // The corner button selects nothing here; it is named with the texts.
    table->installEventFilter(this);
    // The button's size as designed, taken before any text is set. setLanguageText measures from
    // it each time, so a button widened for a long word can become narrow again after a change of
    // language.
    m_rescanSize = m_ui->lbRescan->size();

    connect(table, &QTableWidget::cellClicked, this, &Setup_SelectCamView::onChangeSelected);
    // The name onRescanClicked stands for both this plain method and a signal with a sender
    // argument; qOverload<> picks the one without arguments.
    connect(m_ui->lbRescan, &QPushButton::clicked, this, qOverload<>(&Setup_SelectCamView::onRescanClicked));
    connect(m_ui->btnTip, &QPushButton::clicked, this, &Setup_SelectCamView::onTipClicked);

    // 20 points square, in as many pixels as the picture has per point; scaled once, not per cell.
    const qreal ratio = qGuiApp->devicePixelRatio();
    imgCheckOn = Resources::scaledPixmap(QStringLiteral("square_selection_on.png"), QSize(20, 20), ratio);
    imgCheckOff = Resources::scaledPixmap(QStringLiteral("square_selection_off.png"), QSize(20, 20), ratio);
    imgPreviewOn = Resources::pixmap(QStringLiteral("blue_camera.png"));
}

Setup_SelectCamView::~Setup_SelectCamView() = default;

// Only the pointer is kept and the count renewed. The rows stay as they are until reloadData runs.
// A null pointer is treated as an empty list throughout.
void Setup_SelectCamView::setCameras(const TCameraInfoList* cameras)
{
    cameraList = cameras;
    recountSelected();
}

// The bounds check that row lookups go through: with five cameras, row 4 gives the last one and
// row 5 or -1 gives null. The pointer leads into the list itself, so it must not be kept across a
// refill of that list.
const TCameraInfo* Setup_SelectCamView::cameraAt(int row) const
{
    if (!cameraList || row < 0 || std::size_t(row) >= cameraList->size())
        return nullptr;
    return &(*cameraList)[std::size_t(row)];
}

void Setup_SelectCamView::recountSelected()
{
    m_selectCamera = 0;
    if (cameraList)
        for (const TCameraInfo& camera : *cameraList)
            if (isSelected(camera))
                ++m_selectCamera;
}

// An empty list and no list mean different things: with nothing chosen the result is an empty
// list, while nullopt says that the alert was shown. The walk stops at the first chosen camera
// with an empty user name or password, so there is one alert however many are incomplete. The
// count has to be current, because at zero the list is not walked at all.
std::optional<TCameraInfoList> Setup_SelectCamView::getCameraSelectedList()
{
    TCameraInfoList selectList;
    if (m_selectCamera > 0 && cameraList) {
        for (const TCameraInfo& camera : *cameraList) {
            if (!isSelected(camera))
                continue;
            if (isEmptyText(camera.userName) || isEmptyText(camera.passWord)) {
                showMessageBox(L(QStringLiteral("SetupCam Msg")));
                return std::nullopt;
            }
            selectList.push_back(camera);
        }
    }
    return selectList;
}

QString Setup_SelectCamView::selectedCamString(const TCameraInfoList& cameras)
{
    QStringList names;
    for (const TCameraInfo& camera : cameras)
        if (isSelected(camera))
            names << camera.modelName.value_or(QString());
    // Padding first and cutting afterwards gives exactly nine places. Two chosen cameras A and B
    // become A:B followed by seven times none. A chosen camera without a model name takes an empty
    // place, not none.
    while (names.size() < kMaxSelected)
        names << QStringLiteral("none");
    return QStringList(names.mid(0, kMaxSelected)).join(QLatin1Char(':'));
}

QString Setup_SelectCamView::getSelectedCam() const { return selectedCamString(cameraList ? *cameraList : TCameraInfoList{}); }

CameraNames Setup_SelectCamView::selectedCameras() const
{
    CameraNames names;
    std::size_t place = 0;
    if (cameraList)
        for (const TCameraInfo& camera : *cameraList)
            if (isSelected(camera) && place < names.size())
                names[place++] = camera.modelName.value_or(QString());
    return names;
}

// The first channel whose hostName equals the address decides, even when it has no id. The text -1
// therefore stands for three cases: no channel list, no matching channel, or a match without an
// id.
QString Setup_SelectCamView::findAvdevid(const QString& ip) const
{
    if (cameraList_avdevList)
        for (const TCameraInfo2& channel : *cameraList_avdevList)
            if (channel.hostName == ip)
                return channel.avdevid.value_or(QStringLiteral("-1"));
    return QStringLiteral("-1");
}

void Setup_SelectCamView::pageShown()
{
    QTableWidget* table = m_ui->tableView;
    table->horizontalHeader()->setFixedHeight(30);
    QStringList titles;
    for (int column = 0; column < kColumns; ++column) {
        switch (column) {
        case 1: titles << L(QStringLiteral("NO")); break;
        case 2: titles << L(QStringLiteral("SetupCam_Modal Name")); break;
        case 3: titles << L(QStringLiteral("APP_IP Address")); break;
        // Columns without a title still add an empty one, because the labels are assigned by
        // position and a skipped entry would shift the later titles to the left.
        default: titles << QString(); break;
        }
    }
    table->setHorizontalHeaderLabels(titles);
    setLanguageText();
    reloadData();
}

void Setup_SelectCamView::setLanguageText()
{
    showCameraNumber();

    m_ui->tableView->setAccessibleName(L(QStringLiteral("Summary_Cameras")));
    m_ui->tableView->setCornerButtonName(L(QStringLiteral("Select All Rows")));
    m_ui->btnTip->setAccessibleName(L(QStringLiteral("Help Installing Cameras")));
    m_ui->lbRescan->setText(L(QStringLiteral("APP_Rescan")));
    m_ui->lbRescan->setAccessibleName(m_ui->lbRescan->text());
    m_ui->lbRescan->setFont(pixelFont(QStringLiteral("Verdana"), 12));
    QPalette rescanColours = m_ui->lbRescan->palette();
    rescanColours.setColor(QPalette::ButtonText, Qt::white);
    m_ui->lbRescan->setPalette(rescanColours);
    // The button grows to the left: its x is the view's width less its own width less 105, so the
    // right edge stays 105 from the view's edge. It has to be placed before the instruction below,
    // which takes its width from the button's x.
    const int rescanWidth = std::max(m_rescanSize.width(), m_ui->lbRescan->fittingWidth());
    m_ui->lbRescan->setGeometry(
        bottomLeftFrame(height(), width() - rescanWidth - 105, 310, rescanWidth, m_rescanSize.height()));

    m_ui->lbText->setFont(pixelFont(QStringLiteral("Verdana"), 14));
    m_ui->lbText->setText(L(QStringLiteral("SetupCam_Text1")));
    // The instruction wraps before the Rescan button, however wide the button's word makes it.
    m_ui->lbText->resize(std::max(100, m_ui->lbRescan->x() - m_ui->lbText->x() - 10), m_ui->lbText->height());

    const QFont noteFont = pixelFont(QStringLiteral("Verdana"), 14);
    m_ui->lbNote->setFont(noteFont);
    m_ui->lbNote->setText(L(QStringLiteral("SetupCam_InstallCam")));
    const QSize note = QFontMetrics(noteFont).size(Qt::TextSingleLine, m_ui->lbNote->text()) + QSize(2, 2);
    // The 20 covers the gap of 10 between note and tip button and a margin of 10 to the right of
    // the button, so a long note is cut off before it pushes the button out of the view.
    const int noteWidth = std::min(note.width(), width() - m_ui->lbNote->x() - m_ui->btnTip->width() - 20);
    m_ui->lbNote->setGeometry(bottomLeftFrame(height(), m_ui->lbNote->x(), 64, noteWidth, note.height()));
    // The tip button sits after the note, its top a little above the note's text line.
    const int h = QFontMetrics(pixelFont(QStringLiteral("Verdana"), 12)).height();
    // QRect::right() is x + width - 1, hence the added 1 below: a note at x 20 that is 300 wide
    // has right() 319, and the button starts at 330.
    const QRect noteFrame = m_ui->lbNote->geometry();
    m_ui->btnTip->move(noteFrame.right() + 1 + 10, noteFrame.top() + h + 4 - m_ui->btnTip->height());
}

void Setup_SelectCamView::showCameraNumber()
{
    m_ui->lbCameraNum->setText(formatString(L(QStringLiteral("SetupCam Found")), m_totalCamera));
}

// Throws all rows away and builds them again, which makes it the one way a changed list reaches
// the screen. It also overwrites m_selectCamera with a fresh count, so a value adjusted by hand
// does not outlast it.
void Setup_SelectCamView::reloadData()
{
    QTableWidget* table = m_ui->tableView;
    // Keeps the table's own signals quiet while its items are replaced.
    const QSignalBlocker block(table);
    m_totalCamera = cameraList ? qint64(cameraList->size()) : 0;
    showCameraNumber();
    // Must come before the cells are made: makeCell dims the unchosen cameras according to this
    // count.
    recountSelected();
    table->clearContents();
    table->setRowCount(int(m_totalCamera));
    for (int row = 0; row < int(m_totalCamera); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem;
            // The item has to be in the table before makeCell runs, because makeCell fetches it
            // from there to store the check state and the spoken text.
            table->setItem(row, column, item);
            if (ItemCellView* cell = makeCell(column, row))
                table->setCellWidget(row, column, cell);
        }
    }
}

ItemCellView* Setup_SelectCamView::cellAt(int row, int column) const
{
    return qobject_cast<ItemCellView*>(m_ui->tableView->cellWidget(row, column));
}

// Builds the widget for one cell and returns it without placing it; reloadData hands it to the
// table, which then owns it. It also writes to the item beneath, since assistive technology reads
// the item's data. Null comes back for a row outside the list and for columns above 3.
ItemCellView* Setup_SelectCamView::makeCell(int identifier, int row)
{
    const TCameraInfo* camera = cameraAt(row);
    if (!camera || identifier > 3)
        return nullptr;
    QTableWidgetItem* item = m_ui->tableView->item(row, identifier);
    auto* cell = new ItemCellView;
    cell->setObjectName(QString::number(identifier));
    auto* image = new QLabel(cell);
    image->setObjectName(QStringLiteral("imageView"));
    // Mouse events pass through the picture, and through the text below, to the cell, so a click
    // on the check box picture counts as a click on the cell.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* text = new QLabel(cell);
    text->setObjectName(QStringLiteral("textField"));
    // Model names and addresses come from devices and are shown letter by letter, even if they
    // look like markup.
    text->setTextFormat(Qt::PlainText);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setFont(pixelFont(QStringLiteral("Verdana"), 13));
    auto* preview = new previewButtonCell(cell);
    preview->setObjectName(QStringLiteral("formatButton"));
    preview->setAccessibleName(formatString(L(QStringLiteral("Preview Camera")), camera->modelName.value_or(QString())));
    preview->hide();
    auto* pass = new QToolButton(cell);
    pass->setObjectName(QStringLiteral("passButton"));
    pass->setAccessibleName(L(QStringLiteral("APP_Password")));
    pass->hide();

    // Once nine cameras are chosen, the others are drawn fainter to show that they can't be added.
    // The alpha is int(204 + 0.5) = 204 of 255. Chosen rows stay at full strength, as they can
    // still be taken back.
    const bool dimmed = m_selectCamera >= kMaxSelected && !isSelected(*camera);
    const int alpha = dimmed ? int(0.8 * 255 + 0.5) : 255;
    const int columnWidth = m_ui->tableView->columnWidth(identifier);
    switch (identifier) {
    case 0: {
        const bool on = camera->isAdded;
        image->setPixmap(on ? imgCheckOn : imgCheckOff);
        // Centres the picture: in the first column, 60 wide, x is (60 - 20) / 2 = 20, and in a row
        // 36 high y is 8.
        image->setGeometry((columnWidth - 20) / 2, (kRowHeight - 20) / 2, 20, 20);
        text->hide();
        // Spoken as a check box named after its camera; the picture shows the state.
        item->setData(Qt::CheckStateRole, on ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::AccessibleTextRole, camera->modelName.value_or(QString()));
        image->setAccessibleName(L(on ? QStringLiteral("Row Selected") : QStringLiteral("Row Not Selected")));
        break;
    }
    case 1:
    case 2:
    case 3: {
        QString value;
        if (identifier == 1)
            value = formatString(QStringLiteral("%ld"), row + 1);
        else if (identifier == 2)
            value = camera->modelName.value_or(QString());
        else
            value = camera->ip.value_or(QString());
        text->setText(value);
        item->setData(Qt::AccessibleTextRole, value);
        QColor colour = identifier == 3 ? QColor(0x79, 0x79, 0x79) : QColor(0x63, 0x63, 0x63);
        colour.setAlpha(alpha);
        setTextColour(text, colour);
        text->adjustSize();
        const int x = identifier == 2 ? 8 : 10;
        text->move(x, (kRowHeight - text->height()) / 2);
        image->hide();
        if (identifier == 2) {
            // The preview button follows the model name; it is there only for a camera with a user name.
            const int maxText = columnWidth - x - 34;
            // The 34 kept free holds a gap of 2, the button's 26 and 6 to spare. In a column 330
            // wide the text may take 330 - 8 - 34 = 288; the button then starts at 298 and ends at
            // 324.
            if (text->width() > maxText)
                text->resize(std::max(0, maxText), text->height());
            preview->setIcon(QIcon(imgPreviewOn));
            preview->setIconSize(QSize(22, 22));
            preview->resize(26, 26);
            preview->move(text->x() + text->width() + 2, (kRowHeight - preview->height()) / 2);
            preview->setAccessibleName(formatString(L(QStringLiteral("Preview Camera")), value));
            preview->setToolTip(preview->accessibleName());
            preview->setVisible(!isEmptyText(camera->userName));
            connect(preview, &QAbstractButton::clicked, this, [this, cell] {
                // The row the button sits in now.
                QTableWidget* table = m_ui->tableView;
                for (int r = 0; r < table->rowCount(); ++r)
                    if (table->cellWidget(r, 2) == cell) {
                        inPreviewClicked(r);
                        return;
                    }
            });
        }
        break;
    }
    default:
        break;
    }
    return cell;
}

// Only the check box column changes a choice; a click elsewhere just redraws. The method never
// writes to the list. It emits cameraChosen and then reloads, so a receiver that changes the list
// directly during the signal sees its change drawn at once, and a request nobody acts on leaves
// the box as it was.
void Setup_SelectCamView::onChangeSelected(int row, int column)
{
    if (row < 0 || column < 0)
        return;
    const TCameraInfo* camera = cameraAt(row);
    if (camera && column == 0) {
        recountSelected();
        if (!camera->isAdded) {
            // With eight chosen a ninth is let through; with nine the click does nothing until one
            // is taken back. Taking back has no such limit and needs no password.
            if (m_selectCamera < kMaxSelected)
                determineCamIsSecured(row);
        } else if (m_selectCamera > 0) {
            --m_selectCamera;
            emit cameraChosen(row, false);
        }
    }
    reloadData();
}

// Decides by what is empty. Both filled: the choice is requested at once. User name empty,
// whatever the password: the verify window. Only the password empty: the new-password window. A
// missing text counts as filled here, as isEmptyText is true only for a text that is present and
// empty.
void Setup_SelectCamView::determineCamIsSecured(int row)
{
    if (row < 0 || !cameraAt(row))
        return;
    const TCameraInfo& camera = *cameraAt(row);
    if (!isEmptyText(camera.userName) && !isEmptyText(camera.passWord))
        emit cameraChosen(row, true);
    else if (isEmptyText(camera.userName))
        showVerifiyPasswordPanel(row);
    else
        showNewPasswordPanel(row);
}

// Does nothing while a password window is open. The row must be valid, which determineCamIsSecured
// checks before calling. The camera, session and id are set before the window is shown.
void Setup_SelectCamView::showNewPasswordPanel(int row)
{
    if (m_isOpenDiag)
        return;
    m_isOpenDiag = true;
    auto* dialog = new DiagNewPassword(window());
    dialog->setCamera(*cameraAt(row), std::size_t(row));
    if (m_session)
        dialog->setSession(*m_session);
    dialog->setAvdevid(findAvdevid(cameraAt(row)->ip.value_or(QString())));
    dialog->setLanguageText(); // the title names the camera
    openPasswordPanel(dialog, row);
}

void Setup_SelectCamView::showVerifiyPasswordPanel(int row)
{
    if (m_isOpenDiag)
        return;
    m_isOpenDiag = true;
    auto* dialog = new DiagVerifyPassword(window());
    dialog->setCamera(*cameraAt(row), std::size_t(row));
    if (m_session)
        dialog->setSession(*m_session);
    dialog->setLanguageText();
    openPasswordPanel(dialog, row);
}

// The window is told to release itself when done, so m_dialog is a QPointer, which turns null once
// the window is destroyed. The signals are connected before the window is shown so that none is
// missed, endDialog above all: without it m_isOpenDiag would stay set and no further window would
// open.
void Setup_SelectCamView::openPasswordPanel(CameraPasswordDialog* dialog, int)
{
    dialog->setReleaseWhenDone(true);
    connect(dialog, &CameraPasswordDialog::endDialog, this, &Setup_SelectCamView::endDialog);
    connect(dialog, &CameraPasswordDialog::loginResult, this, &Setup_SelectCamView::loginResult);
    connect(dialog, &CameraPasswordDialog::needReloadTableView, this, &Setup_SelectCamView::reloadData);
    m_dialog = dialog;
    DialogRunner::showFloating(dialog, window());
}

void Setup_SelectCamView::endDialog()
{
    m_isOpenDiag = false;
    update();
}

void Setup_SelectCamView::inPreviewClicked(int row)
{
    QTableWidget* table = m_ui->tableView;
    if (row < 0)
        return;
    // Measured before the reload at the end. For the first row, unscrolled, the model column
    // starts at 60 + 70 = 130 and is 330 wide, so x is 130 + 330 - 130 = 330 in the table's
    // viewport, which is then mapped to the screen.
    const QRect r = table->visualRect(table->model()->index(row, 2));
    // The window's bottom-left corner goes 130 left of the model column's right edge and 243
    // below the cell's top edge.
    const QPoint cellTop = table->viewport()->mapToGlobal(QPoint(r.x() + r.width() - 130, r.y()));
    m_menuOrigin = QPoint(cellTop.x(), cellTop.y() + 243);
    if (const TCameraInfo* camera = cameraAt(row)) {
        if (!isEmptyText(camera->userName))
            showPreviewPanel(*camera);
    }
    reloadData();
}

// Uses m_menuOrigin, so inPreviewClicked has to set that first. Unlike the password windows, the
// preview lives on the stack and runs modally, and it leaves m_isOpenDiag alone.
void Setup_SelectCamView::showPreviewPanel(const TCameraInfo& camera)
{
    if (m_isOpenDiag)
        return;
    DiagPreview preview(window());
    preview.loadWindow();
    preview.setWindowOrigin(m_menuOrigin);
    preview.startPreview(camera);
    DialogRunner::runModal(&preview, nullptr, false);
}

void Setup_SelectCamView::onTipClicked()
{
    installCamera tip(window());
    DialogRunner::runModal(&tip, window());
}

void Setup_SelectCamView::onRescanClicked()
{
    // The page empties its list and starts a new discovery.
    emit onRescanClicked(this);
}

void Setup_SelectCamView::showMessageBox(const QString& text)
{
    QMessageBox alert(window());
    alert.setObjectName(QStringLiteral("cameraMessageBox"));
    alert.setIcon(QMessageBox::Warning);
    // The translated text is shown as it stands and not read as rich text.
    alert.setTextFormat(Qt::PlainText);
    alert.setText(text);
    QPushButton* close = alert.addButton(L(QStringLiteral("Button Close")), QMessageBox::AcceptRole);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAccessibleName(close->text());
    alert.setDefaultButton(close);
    DialogRunner::runModal(&alert, window());
}

bool Setup_SelectCamView::eventFilter(QObject* watched, QEvent* event)
{
    // Space toggles the check box of the current row, as a click on it would.
    if (watched == m_ui->tableView && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            const int row = m_ui->tableView->currentRow();
            // With no current row, Space acts on the first camera. In an empty table the row stays
            // -1 and onChangeSelected returns at once.
            onChangeSelected(row < 0 && m_totalCamera > 0 ? 0 : row, 0);
            if (row >= 0)
                m_ui->tableView->setCurrentCell(row, 0);
            // The key counts as handled, so the table does not act on Space a second time. The
            // current cell is set again just before, because the reload has rebuilt the rows and
            // the keys should go on from the same place.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Draws nothing itself; what is seen comes from the child widgets.
void Setup_SelectCamView::paintEvent(QPaintEvent*) {}
