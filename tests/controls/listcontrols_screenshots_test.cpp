// A picture of the list, selector and entry controls for looking at by eye, per language. Runs
// only when WIZARD_SCREENSHOT_DIR names a folder.

#include "controls/CNCamSTableHeaderCell.h"
#include "controls/CNHddSTableHeaderCell.h"
#include "controls/CNSTableHeaderCell.h"
#include "Screenshots.h"
#include "controls/ItemCellView.h"
#include "controls/blackRectScroller.h"
#include "controls/languageSelectPopUpButtonCell.h"
#include "controls/loadingText.h"
#include "controls/metaAddCameraPasswordTextField.h"
#include "controls/metaSecureTextField.h"
#include "controls/metaTextField.h"
#include "controls/paddindSecureTextFieldCell.h"
#include "controls/paddingFormNSTextField.h"
#include "controls/paddingFormWithButtonSecureTextFieldCell.h"
#include "controls/paddingFromTextFieldNOPASSWORD.h"
#include "controls/paddingFromTextFieldTimeZone.h"
#include "controls/roundCornerScrollView.h"
#include "controls/roundCornerTableView.h"
#include "controls/summaryIPCamScoller.h"
#include "controls/timezoneSelectButtonCell.h"
#include "controls/userNaneTextField.h"
#include "lang/HMLocalization.h"
#include "controls/PaletteLists.h"

#include <QLabel>
#include <QStandardItemModel>
#include <gtest/gtest.h>

// The picture tests of this folder share one suite name.
using Screenshots = ScreenshotTest;

namespace {

// The label belongs to the parent and is deleted with it, so callers keep no pointer.
void caption(QWidget* parent, int x, int y, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setFont(pixelFont("Verdana", 10));
    l->move(x, y);
}

// Builds a small filled table with the given header class, so that the sheet can show several
// headers over the same kind of data. The view belongs to parent, the model to owner.
template <typename Header>
QTableView* table(QWidget* parent, QRect frame, const QStringList& titles, int headerHeight, QObject* owner)
{
    // A view does not take over its model, so the model needs an owner of its own, and that owner
    // has to outlive the view.
    auto* model = new QStandardItemModel(3, int(titles.size()), owner);
    model->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < titles.size(); ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("%1.%2").arg(r + 1).arg(c + 1)));
    // Each cell names its place counted from one: the first row's second column reads "1.2", which
    // makes a shifted column easy to spot in the picture.
    auto* view = new roundCornerScrollView(parent);
    view->setModel(model);
    auto* header = new Header;
    // The view takes ownership of the header here. The resize mode is set afterwards, when the
    // header has the model's sections.
    view->setHorizontalHeader(header);
    header->setFixedHeight(headerHeight);
    header->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->hide();
    view->setGeometry(frame);
    return view;
}

// Builds the whole sheet at fixed coordinates. The controls are children of the returned widget
// and go with it, while the table models hang on owner, which must therefore live longer than the
// sheet.
std::unique_ptr<QWidget> sheet(QObject* owner)
{
    auto w = std::make_unique<QWidget>();
    // The coordinates below are written for this size; a control added further right than 900 or
    // lower than 640 would be missing from the picture.
    w->setFixedSize(900, 640);
    // Makes the widget paint its own window colour, so that pale controls stand out from the light
    // grey ground.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    w->setPalette(pal);

    caption(w.get(), 10, 4, "CNSTableHeaderCell (recorder list)");
    table<CNSTableHeaderCell>(w.get(), {10, 20, 420, 120}, {"No.", "IP", "MAC", "Name"}, 30, owner);
    caption(w.get(), 450, 4, "CNCamSTableHeaderCell (cameras)");
    table<CNCamSTableHeaderCell>(w.get(), {450, 20, 420, 120}, {"", "Model", "IP", "Password"}, 30, owner);
    caption(w.get(), 10, 150, "CNHddSTableHeaderCell (disks), column 0 plain");
    table<CNHddSTableHeaderCell>(w.get(), {10, 166, 420, 110}, {"", "HDD", "Size", "Model", "Format"}, 26, owner);

    caption(w.get(), 450, 150, "roundCornerTableView, blackRectScroller, summaryIPCamScoller");
    auto* ground = new roundCornerTableView(w.get());
    ground->setGeometry(450, 166, 300, 110);
    auto* s1 = new blackRectScroller(w.get());
    s1->setGeometry(770, 166, 12, 110);
    // The three bars share range and page step, so their handles can be compared: one at 20, one
    // at 60, and one at the start with half opacity.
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
    s3->setAlpha(0.5);

    caption(w.get(), 10, 290, "languageSelectPopUpButtonCell, timezoneSelectButtonCell (long title)");
    auto* lang = new languageSelectPopUpButtonCell(w.get());
    lang->setTitle("English");
    lang->setGeometry(10, 306, 200, 30);
    auto* zone = new timezoneSelectButtonCell(w.get());
    // Long on purpose, to show how the button deals with a title that is tight for its 320 pixels.
    zone->setText("(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna");
    zone->setGeometry(230, 306, 320, 34);
    auto* twoLines = new languageSelectPopUpButtonCell(w.get());
    twoLines->setTitle("Two_lines");
    // Higher than the button with the short title, 44 against 30, to leave room for two lines.
    twoLines->setGeometry(570, 300, 160, 44);

    caption(w.get(), 10, 354, "padded fields: paddingFormNSTextField, WithButton (ok / error), NOPASSWORD (grey), TimeZone, paddind");
    auto* f1 = new paddingFormNSTextField(w.get());
    f1->setText("secret");
    f1->setGeometry(10, 370, 160, 36);
    auto* f2 = new paddingFormWithButtonSecureTextFieldCell(w.get());
    f2->setText("secret");
    f2->setGeometry(180, 370, 160, 36);
    auto* f3 = new paddingFormWithButtonSecureTextFieldCell(w.get());
    f3->setText("secret");
    // Same class, text and size as the field to its left, so any difference between the two in the
    // picture comes from the error state.
    f3->setErrorHappened(true);
    f3->setGeometry(350, 370, 160, 36);
    auto* f4 = new paddingFromTextFieldNOPASSWORD(w.get());
    f4->setText("admin");
    f4->setFrame(false);
    f4->setMyBackgroundColor(Palette::hex(0xEEEEEE));
    f4->setGeometry(520, 370, 160, 36);
    auto* f5 = new paddingFromTextFieldTimeZone(w.get());
    // The field gets no text, because a placeholder shows only while a field is empty.
    f5->setPlaceholderText("Berlin");
    f5->setGeometry(690, 370, 190, 36);
    auto* f6 = new paddindSecureTextFieldCell(w.get());
    f6->setText("secret");
    f6->setGeometry(10, 416, 160, 28);

    caption(w.get(), 10, 456, "metaTextField, metaSecureTextField, metaAddCameraPasswordTextField, userNaneTextField, loadingText");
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
    // The text tells the viewer what to check: if it can be read in the picture, the control has
    // drawn what it should keep back.
    m5->setText("never shown");
    m5->setGeometry(650, 472, 150, 26);

    caption(w.get(), 10, 514, "ItemCellView (large layout)");
    auto* row = new ItemCellView(w.get());
    row->setGeometry(10, 530, 300, 36);
    row->setAutoFillBackground(true);
    auto* picture = new QLabel(row);
    // The names are set on the children and no geometry is given to either, so the row has to find
    // its pieces and place them itself.
    picture->setObjectName("imageView");
    picture->setStyleSheet("background: #3BAFD4");
    auto* title = new QLabel("Camera 1", row);
    title->setObjectName("textField");
    // Comes last, when both children exist and carry their names, so that the row has them at hand
    // when it receives its value.
    row->setObjectValue(1);
    return w;
}

TEST_F(Screenshots, ListControls)
{
    for (const QString& language : screenshotLanguages()) {
        // Set before the sheet is built, so every control is created in this language and none has
        // to follow a change.
        HMLocalization::sharedInstance()->setLanguage(language);
        // Declared before the sheet so that it is destroyed after it: the views go first, then the
        // models they show.
        QObject owner;
        auto w = sheet(&owner);
        w->show();
        // One file per language, told apart by the code in its name. A failed save is reported and
        // the loop goes on with the next language.
        EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/ListControls-%1.png").arg(language)));
    }
}

} // namespace
