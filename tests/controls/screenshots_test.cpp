// Pictures of every control set for looking at by eye, one table of sheets written per language.
// Runs only when WIZARD_SCREENSHOT_DIR names a folder.

#include "controls/buttons/AMDarkButtonCell.h"
#include "controls/windows/appRoundedCornerView.h"
#include "controls/buttons/arrowLeftButtonCell.h"
#include "controls/buttons/arrowRightButtonCell.h"
#include "controls/buttons/backButtonCell.h"
#include "controls/backgrounds/backgroundForInstallImage.h"
#include "controls/scrollers/blackRectScroller.h"
#include "controls/buttons/cancelButtonCell.h"
#include "controls/tables/CNCamSTableHeaderCell.h"
#include "controls/tables/CNHddSTableHeaderCell.h"
#include "controls/tables/CNSTableHeaderCell.h"
#include "controls/buttons/diagCloseButtonCell.h"
#include "controls/buttons/endButtonCell.h"
#include "controls/backgrounds/greyView.h"
#include "controls/fields/hddRaidInfoTextFieldCell.h"
#include "controls/tables/ItemCellView.h"
#include "controls/selectors/languageSelectionTableCellView.h"
#include "controls/selectors/languageSelectionTableRowView.h"
#include "controls/selectors/languageSelectionView.h"
#include "controls/selectors/languageSelectPopUpButtonCell.h"
#include "controls/furniture/loadingGreyBackground.h"
#include "controls/furniture/loadingText.h"
#include "controls/furniture/loadingView.h"
#include "controls/fields/macAddressTextFieldCell.h"
#include "controls/buttons/mainWindowFirstButtonCell.h"
#include "controls/buttons/mainWindowMiddleButtonCell.h"
#include "controls/fields/metaAddCameraPasswordTextField.h"
#include "controls/fields/metaSecureTextField.h"
#include "controls/fields/metaTextField.h"
#include "controls/backgrounds/metaView.h"
#include "controls/buttons/myzarvoServiceEulaCloseButton.h"
#include "controls/windows/myzarvoServiceEulaTextView.h"
#include "controls/windows/myzarvoServiceEulaView.h"
#include "controls/buttons/nextButtonCell.h"
#include "controls/buttons/numberButtonCell.h"
#include "controls/buttons/okButtonCell.h"
#include "controls/fields/paddindSecureTextFieldCell.h"
#include "controls/fields/paddingFormNSTextField.h"
#include "controls/fields/paddingFormWithButtonSecureTextFieldCell.h"
#include "controls/fields/paddingFromTextFieldNOPASSWORD.h"
#include "controls/fields/paddingFromTextFieldTimeZone.h"
#include "controls/base/PaletteLists.h"
#include "controls/fields/pinkBackgroundwarningMessage.h"
#include "controls/fields/pinkBackgroundwarningMessage2.h"
#include "controls/fields/pinkBackgroundwarningMessage3.h"
#include "controls/buttons/reFreshButton.h"
#include "controls/buttons/rescanButtonCell.h"
#include "controls/buttons/retryAndSkipButtonCell.h"
#include "controls/tables/roundCornerScrollView.h"
#include "controls/tables/roundCornerTableView.h"
#include "controls/windows/RoundWindow.h"
#include "controls/fields/ROZTextFieldCell.h"
#include "controls/buttons/skipButtonCell.h"
#include "controls/buttons/stepNumberButtonCell.h"
#include "controls/furniture/stepsView.h"
#include "controls/fields/stepTextFieldCell.h"
#include "controls/cards/summaryInotextfield.h"
#include "controls/scrollers/summaryIPCamScoller.h"
#include "controls/cards/summaryTextFieldCell2.h"
#include "controls/cards/summayTextFieldCell.h"
#include "controls/buttons/supplyButtonCell.h"
#include "controls/selectors/timezoneSelectButtonCell.h"
#include "controls/tables/underlineTableViewCell.h"
#include "controls/fields/userNaneTextField.h"
#include "controls/fields/warningMessageTextFieldCell.h"
#include "controls/backgrounds/windowBackground.h"
#include "controls/backgrounds/windowBackground2.h"
#include "controls/buttons/windowCloseButtonCell.h"
#include "controls/buttons/windowMiniButtonCell.h"
#include "lang/HMLocalization.h"
#include "Screenshots.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>

// The picture tests of this folder share one suite name.
using Screenshots = ScreenshotTest;

namespace {

// Creates a control as a child of the parent, which then owns it, so callers may ignore the
// returned pointer or use it to set a state. The frame is in the parent's coordinates. Text given
// for a type that is neither a button nor a label is dropped without notice.
template <typename T>
T* put(QWidget* parent, QRect frame, const QString& text = {})
{
    auto* w = new T(parent);
    w->setGeometry(frame);
    // The test is made at compile time because some of these types need not have setText at all. A
    // null string, the default, leaves the text that the control gave itself; an empty but
    // non-null string would replace it.
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLabel, T>)
        if (!text.isNull())
            w->setText(text);
    return w;
}

// The label has a fixed box of 400 by 16 at the left margin, so a longer text would be cut off;
// captionAt has no such limit.
void caption(QWidget* parent, int y, const QString& text)
{
    auto* l = put<QLabel>(parent, QRect(10, y, 400, 16), text);
    l->setFont(pixelFont("Verdana", 10));
}

// Builds the sheet at fixed positions, without layouts, so a new control needs a free spot inside
// the 1000 by 760 area. The caller owns the sheet, and the sheet owns the controls through their
// parent.
std::unique_ptr<QWidget> controlSheet()
{
    auto sheet = std::make_unique<QWidget>();
    sheet->resize(1000, 760);
    // Without this the palette's window colour would not be painted for a child widget. With the
    // palette set here, the ground is white whatever the desktop's theme.
    sheet->setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(pal);
    // A plain pointer for the helpers; the unique_ptr keeps ownership until it is returned.
    QWidget* s = sheet.get();

    caption(s, 4, "teal action buttons (enabled, then disabled)");
    for (bool enabled : {true, false}) {
        // The second row starts 48 lower than the first, which leaves 8 pixels between the
        // 40-pixel buttons.
        const int y = enabled ? 22 : 70;
        // The list holds QPushButton pointers, so each class put in here must derive from it. The
        // buttons without a text argument show whatever they set themselves.
        QList<QPushButton*> row{put<nextButtonCell>(s, {10, y, 120, 40}), put<backButtonCell>(s, {140, y, 120, 40}),
                                put<skipButtonCell>(s, {270, y, 120, 40}), put<rescanButtonCell>(s, {400, y, 120, 40}),
                                put<okButtonCell>(s, {530, y, 100, 40}), put<cancelButtonCell>(s, {640, y, 100, 40}),
                                put<retryAndSkipButtonCell>(s, {750, y, 110, 40}, "Try_again")};
        // The state is set in both passes, so the first row shows the enabled look explicitly and
        // the second the disabled one.
        for (auto* b : row)
            b->setEnabled(enabled);
    }
    caption(s, 116, "dark (normal, pressed, disabled), apply, refresh");
    put<AMDarkButtonCell>(s, {10, 134, 120, 40}, "Close");
    // Holds the pressed look without a mouse, so that the picture can catch it. The close button
    // in the title row is treated the same way.
    put<AMDarkButtonCell>(s, {140, 134, 120, 40}, "Pressed")->setDown(true);
    put<AMDarkButtonCell>(s, {270, 134, 120, 40}, "Disabled")->setEnabled(false);
    put<supplyButtonCell>(s, {400, 134, 120, 40});
    put<reFreshButton>(s, {530, 140, 100, 26}, "Refresh");
    put<reFreshButton>(s, {640, 140, 100, 26}, "Disabled")->setEnabled(false);

    caption(s, 186, "title row, window buttons, dialog close");
    put<mainWindowFirstButtonCell>(s, {10, 204, 110, 30}, "Manual");
    put<mainWindowMiddleButtonCell>(s, {120, 204, 110, 30}, "Quick Guide");
    // The underline stands for the pointer being over the button, as no pointer takes part in the
    // picture.
    auto* hovered = put<mainWindowMiddleButtonCell>(s, {230, 204, 110, 30}, "Support");
    // A copy is changed and set again, so the face and size that the button chose for itself stay
    // as they are.
    QFont f = hovered->font();
    f.setUnderline(true);
    hovered->setFont(f);
    put<windowMiniButtonCell>(s, {360, 204, 30, 30});
    put<windowCloseButtonCell>(s, {392, 204, 30, 30});
    put<windowCloseButtonCell>(s, {424, 204, 30, 30})->setDown(true);
    put<diagCloseButtonCell>(s, {470, 204, 30, 30});

    caption(s, 246, "step pieces");
    put<stepsView>(s, {10, 264, 60, 60});
    // Shows the step as a fraction beside the round pieces; these pieces are placed one by one, so
    // none depends on a step being current.
    put<stepTextFieldCell>(s, {80, 270, 60, 30}, "3/10");
    put<numberButtonCell>(s, {160, 264, 40, 40}, "1");
    put<stepNumberButtonCell>(s, {210, 264, 30, 30}, "2");
    put<endButtonCell>(s, {260, 264, 40, 40});
    put<arrowLeftButtonCell>(s, {310, 264, 40, 40});
    put<arrowRightButtonCell>(s, {360, 264, 40, 40});

    caption(s, 336, "label cells");
    put<summaryInotextfield>(s, {10, 354, 180, 40}, "Summary box");
    put<pinkBackgroundwarningMessage>(s, {200, 354, 220, 40}, "Pink warning, left 42 free");
    put<pinkBackgroundwarningMessage2>(s, {430, 354, 180, 40}, "Pink warning 2");
    put<pinkBackgroundwarningMessage3>(s, {620, 354, 180, 40}, "Pink warning 3");
    put<hddRaidInfoTextFieldCell>(s, {10, 404, 300, 50}, "Disk 1: 2 TB, ready");
    put<summayTextFieldCell>(s, {320, 404, 160, 24}, "Left summary");
    put<summaryTextFieldCell2>(s, {490, 404, 160, 24}, "Right summary");
    // The leading blanks belong to the sample text and are passed on as they are, so they count
    // towards where the address appears.
    put<macAddressTextFieldCell>(s, {660, 404, 160, 30}, "  MAC:001B2C3D4E5F");
    put<warningMessageTextFieldCell>(s, {10, 460, 300, 50}, "Indented warning text");
    put<underlineTableViewCell>(s, {320, 460, 160, 24}, "Underlined cell");

    caption(s, 516, "note cell (EN, FR, unknown code)");
    // The last code is deliberately one that names no language, so the sheet also shows what the
    // note does with an unknown one.
    const char* langs[] = {"EN", "FR", "xx"};
    for (int i = 0; i < 3; ++i) {
        // Each note is 320 wide and the step is 330, so they start at 10, 340 and 670 with 10
        // pixels between them.
        auto* note = put<ROZTextFieldCell>(s, {10 + i * 330, 534, 320, 60},
                                           "*Note: choose the language of the wizard; it can be changed later.");
        // The code is set on the note itself, so these three keep their languages in every
        // picture, whatever language the sheet is made for.
        note->setLanguage(langs[i]);
    }

    caption(s, 604, "language views, backgrounds, overlays, cards");
    put<languageSelectionView>(s, {10, 622, 120, 28});
    // Directly under the first view, 622 + 28 = 650, so the plain and the highlighted state touch
    // as rows in a list would.
    put<languageSelectionView>(s, {10, 650, 120, 28})->setHighlighted(true);
    put<languageSelectionTableCellView>(s, {140, 622, 120, 28});
    auto* cell = put<languageSelectionTableCellView>(s, {140, 650, 120, 28});
    // Sets the hovered state by hand, since no enter event arrives while the sheet is drawn.
    cell->setMouseEntered(1);
    auto* row = put<languageSelectionTableRowView>(s, {270, 622, 120, 28});
    row->setSelected(true);
    auto* bg2 = put<windowBackground2>(s, {400, 622, 140, 100});
    bg2->setWelViewStage(1);
    put<windowBackground>(s, {550, 622, 100, 100});
    // The veil becomes the parent of the loading view, so the position (0, 0) below is the veil's
    // corner and the spinner's ground is the veil, not the sheet.
    auto* veil = put<metaView>(s, {660, 622, 60, 100});
    put<loadingView>(veil, {0, 0, 60, 50});
    put<loadingGreyBackground>(s, {730, 622, 80, 60});
    put<greyView>(s, {820, 622, 60, 60});
    put<backgroundForInstallImage>(s, {890, 622, 80, 60})->setInstallStep(1);
    // Text and button are children of this panel and use its coordinates: the button ends at 296 +
    // 76 = 372, inside the width of 380. The panel itself ends at 690 + 64 = 754, just above the
    // sheet's edge.
    auto* eula = put<myzarvoServiceEulaView>(s, {10, 690, 380, 64});
    auto* text = put<myzarvoServiceEulaTextView>(eula, {8, 8, 280, 48});
    // Set separately because put() passes text only to buttons and labels.
    text->setPlainText("Terms of the cloud service ...");
    put<myzarvoServiceEulaCloseButton>(eula, {296, 16, 76, 30}, "Close");
    put<appRoundedCornerView>(s, {400, 730, 100, 26});
    return sheet;
}


void captionAt(QWidget* parent, int x, int y, const QString& text)
{
    // Only the position is set, so Qt sizes the label to its text when it is first shown. By then
    // the font is in place, and long captions are not cut.
    auto* l = new QLabel(text, parent);
    l->setFont(pixelFont("Verdana", 10));
    l->move(x, y);
}

// Builds a filled list with the header class under test. The view belongs to the parent, but a
// view does not own its model, so the model is tied to the owner object instead and goes away with
// it.
template <typename Header>
QTableView* table(QWidget* parent, QRect frame, const QStringList& titles, int headerHeight, QObject* owner)
{
    auto* model = new QStandardItemModel(3, int(titles.size()), owner);
    // The header draws its titles from the model, so they are set here and not on the header.
    // Their number also fixes the number of columns.
    model->setHorizontalHeaderLabels(titles);
    // Each cell names its own place, counted from 1: row 0, column 2 reads "1.3". The model owns
    // the items.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < titles.size(); ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1.%2").arg(r + 1).arg(c + 1)));
    auto* view = new roundCornerScrollView(parent);
    view->setModel(model);
    auto* header = new Header;
    // The view takes ownership of the header. The model is already set at this point, so the
    // header has its sections when the sizes are chosen below.
    view->setHorizontalHeader(header);
    header->setFixedHeight(headerHeight);
    // Shares the view's width among the columns, so tables with four and five titles both fill
    // their frame of 420.
    header->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->hide();
    view->setGeometry(frame);
    return view;
}

// Lays out the lists, scrollers and entry fields by fixed coordinates within 900 by 640. The
// caller owns the result; everything made with new below has the sheet, or a child of it, as its
// parent or owner.
std::unique_ptr<QWidget> listControlSheet()
{
    auto w = std::make_unique<QWidget>();
    // Passed to table() as owner of the models, so they live exactly as long as the sheet.
    QObject* owner = w.get();
    w->setFixedSize(900, 640);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    w->setPalette(pal);

    captionAt(w.get(), 10, 4, "CNSTableHeaderCell (recorder list)");
    table<CNSTableHeaderCell>(w.get(), {10, 20, 420, 120}, {"No.", "IP", "MAC", "Name"}, 30, owner);
    captionAt(w.get(), 450, 4, "CNCamSTableHeaderCell (cameras)");
    // The first title is empty, so the picture shows the band of a column without text.
    table<CNCamSTableHeaderCell>(w.get(), {450, 20, 420, 120}, {"", "Model", "IP", "Password"}, 30, owner);
    captionAt(w.get(), 10, 150, "CNHddSTableHeaderCell (disks), column 0 plain");
    table<CNHddSTableHeaderCell>(w.get(), {10, 166, 420, 110}, {"", "HDD", "Size", "Model", "Format"}, 26, owner);

    captionAt(w.get(), 450, 150, "roundCornerTableView, blackRectScroller, summaryIPCamScoller");
    auto* ground = new roundCornerTableView(w.get());
    ground->setGeometry(450, 166, 300, 110);
    auto* s1 = new blackRectScroller(w.get());
    s1->setGeometry(770, 166, 12, 110);
    // The range comes before the value because a slider confines its value to the range in force
    // at that moment. The page step of 30 sets the length of the handle in relation to it.
    s1->setRange(0, 100);
    s1->setPageStep(30);
    s1->setValue(20);
    auto* s2 = new summaryIPCamScoller(w.get());
    s2->setGeometry(800, 166, 12, 110);
    s2->setRange(0, 100);
    s2->setPageStep(30);
    s2->setValue(60);
    auto* s3 = new blackRectScroller(w.get());
    s3->setGeometry(830, 166, 12, 110);
    s3->setRange(0, 100);
    s3->setPageStep(30);
    // Shows the half-faded look directly. No value is set on this one, so no delayed fade is
    // started either, unlike the first scroller, whose change to 20 starts its timer.
    s3->setAlpha(0.5);

    captionAt(w.get(), 10, 290, "languageSelectPopUpButtonCell, timezoneSelectButtonCell (long title)");
    auto* lang = new languageSelectPopUpButtonCell(w.get());
    lang->setTitle("English");
    lang->setGeometry(10, 306, 200, 30);
    auto* zone = new timezoneSelectButtonCell(w.get());
    // Chosen too long for the button. By the rule of SelectorCell::titleRect, a button of 320 by
    // 34 leaves 320 - 34 = 286 for the title.
    zone->setText("(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna");
    zone->setGeometry(230, 306, 320, 34);
    auto* twoLines = new languageSelectPopUpButtonCell(w.get());
    twoLines->setTitle("Two_lines");
    // Taller than the other selectors to give two lines room: text 36 high in a cell of 44 would
    // start at (44 - 36) / 2 = 4.
    twoLines->setGeometry(570, 300, 160, 44);

    captionAt(w.get(), 10, 354, "padded fields: paddingFormNSTextField, WithButton (ok / error), NOPASSWORD (grey), TimeZone, paddind");
    auto* f1 = new paddingFormNSTextField(w.get());
    f1->setText("secret");
    f1->setGeometry(10, 370, 160, 36);
    // This field and the next have the same text and size and differ only in the error flag, so
    // the change of border can be compared side by side.
    auto* f2 = new paddingFormWithButtonSecureTextFieldCell(w.get());
    f2->setText("secret");
    f2->setGeometry(180, 370, 160, 36);
    auto* f3 = new paddingFormWithButtonSecureTextFieldCell(w.get());
    f3->setText("secret");
    f3->setErrorHappened(true);
    f3->setGeometry(350, 370, 160, 36);
    auto* f4 = new paddingFromTextFieldNOPASSWORD(w.get());
    f4->setText("admin");
    // The frame is switched off so that the grey fill stands alone, without a border around it.
    f4->setFrame(false);
    f4->setMyBackgroundColor(Palette::hex(0xEEEEEE));
    f4->setGeometry(520, 370, 160, 36);
    auto* f5 = new paddingFromTextFieldTimeZone(w.get());
    // The field is left without text, because a placeholder shows only while a field is empty.
    f5->setPlaceholderText("Berlin");
    f5->setGeometry(690, 370, 190, 36);
    auto* f6 = new paddindSecureTextFieldCell(w.get());
    f6->setText("secret");
    // Only 28 high against 36 for the others, so the padding is also seen in a tighter field.
    f6->setGeometry(10, 416, 160, 28);

    captionAt(w.get(), 10, 456, "metaTextField, metaSecureTextField, metaAddCameraPasswordTextField, userNaneTextField, loadingText");
    auto* m1 = new metaTextField(w.get());
    m1->setText("text");
    m1->setGeometry(10, 472, 150, 26);
    auto* m2 = new metaSecureTextField(w.get());
    m2->setText("secret");
    m2->setGeometry(170, 472, 150, 26);
    auto* m3 = new metaAddCameraPasswordTextField(w.get());
    m3->setText("camera");
    m3->setGeometry(330, 472, 150, 26);
    auto* m4 = new userNaneTextField(w.get());
    m4->setText("admin");
    m4->setFrame(false);
    m4->setGeometry(490, 472, 150, 26);
    auto* m5 = new loadingText(w.get());
    // The string is given so that the picture would reveal it if it were ever drawn; the patch
    // should come out in one plain colour.
    m5->setText("never shown");
    m5->setGeometry(650, 472, 150, 26);

    captionAt(w.get(), 10, 514, "ItemCellView (large layout)");
    auto* row = new ItemCellView(w.get());
    // The size has to be set before the value, because the children are laid out for the size the
    // cell has when setObjectValue runs. At 300 wide the large layout gives the title 300 - 41 =
    // 259.
    row->setGeometry(10, 530, 300, 36);
    row->setAutoFillBackground(true);
    auto* picture = new QLabel(row);
    // The cell finds its picture and title by object name, so these strings must match exactly.
    // The coloured label takes the place of a real picture.
    picture->setObjectName("imageView");
    picture->setStyleSheet("background: #3BAFD4");
    auto* title = new QLabel("Camera 1", row);
    title->setObjectName("textField");
    // Comes last because this call places the children; named afterwards, they would be missed. It
    // uses the layout size last requested by any cell in the process.
    row->setObjectValue(1);
    return w;
}

std::unique_ptr<QWidget> roundWindow()
{
    auto bubble = std::make_unique<RoundWindow>();
    bubble->resize(300, 220);
    // Made without a parent, unlike the controls of the other sheets; setContentView below is what
    // attaches it to the window.
    auto* content = new QLabel("Round window content");
    content->setAlignment(Qt::AlignCenter);
    bubble->setContentView(content);
    return bubble;
}

// Each sheet: the picture's name (the language and ".png" follow) and what is drawn.
const struct Sheet {
    const char* file;
    // A function and not a finished widget: this table is built before main runs, when no
    // QApplication exists yet and no widget may be created. It also gives each language a fresh
    // sheet.
    std::function<std::unique_ptr<QWidget>()> make;
} kSheets[] = {
    {"controls", controlSheet},
    {"roundwindow", roundWindow},
    {"ListControls", listControlSheet},
};

// Goes through every language and, within it, every sheet. The language is set before the sheet is
// made, so controls that read their texts while being constructed get the right ones.
TEST_F(Screenshots, ControlSets)
{
    for (const QString& language : screenshotLanguages()) {
        HMLocalization::sharedInstance()->setLanguage(language);
        for (const Sheet& sheet : kSheets) {
            // Held only for one turn of the loop, so each sheet and everything it owns is gone
            // before the next is built.
            const std::unique_ptr<QWidget> w = sheet.make();
            // Showing comes before saving, since captions get their size and stretched columns
            // their widths only when the sheet is shown.
            w->show();
            // The sheet's name and the language are joined by a hyphen, as in "controls-EN", so
            // pictures of different languages do not overwrite one another.
            saveScreenshot(w.get(), QString::fromLatin1(sheet.file) + u'-' + language);
        }
    }
}

} // namespace
