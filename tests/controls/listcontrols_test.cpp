// Table headers, fading scrollers, list views, selector fields and padded entry fields: the
// geometry that pages rely on and the behaviour a stock control would not give.

#include "Waits.h"
#include "controls/tables/CNCamSTableHeaderCell.h"
#include "controls/tables/CNHddSTableHeaderCell.h"
#include "controls/tables/CNSTableHeaderCell.h"
#include "controls/tables/ItemCellView.h"
#include "controls/base/Fonts.h"
#include "controls/base/PaletteLists.h"
#include "lang/HMLocalization.h"
#include "controls/scrollers/blackRectScroller.h"
#include "controls/furniture/loadingText.h"
#include "controls/fields/paddingFormWithButtonSecureTextFieldCell.h"
#include "controls/fields/paddingFromTextFieldNOPASSWORD.h"
#include "controls/tables/roundCornerScrollView.h"
#include "controls/tables/roundCornerTableView.h"
#include "controls/base/selectorCellDrawing.h"
#include "controls/selectors/timezoneSelectButtonCell.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTest>
#include <QTextLayout>

#include <array>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Every case uses the same cell, so a left edge of 80 or 105 shows the shift of that header and
// column directly. The language goes in as an argument, so the shared HMLocalization need not be
// switched here.
TEST(TableHeaders, TitleRectanglesByLanguageAndColumn)
{
    // The left edge is 100 and not 0, so a result that dropped the cell's own origin would show.
    // The top is 0, which lets the expected y values be read as plain offsets inside the cell.
    const QRectF cell(100, 0, 120, 30);
    // Chinese and Japanese titles are centred by the measures of their own face, in every column.
    constexpr qreal kCentred = -1;
    CNSTableHeaderCell list;
    CNCamSTableHeaderCell cameras;
    CNHddSTableHeaderCell disks;
    const struct {
        const tableHeaderCellBase* header;
        const char* language;
        int identifier;
        QPointF topLeft;
    } cases[] = {
        {&list, "EN", 0, {100, 9}},
        {&list, "EN", 3, {80, 9}}, // column 3 sits 20 to the left
        {&list, "JP", 1, {100, kCentred}},
        {&list, "JP", 2, {100, kCentred}},
        {&list, "JP", 3, {80, kCentred}},
        {&list, "ES", 0, {100, 0}},
        {&list, "ES", 2, {100, 9}},
        {&list, "ES", 5, {100, 0}},
        {&list, "CN", 1, {100, kCentred}},
        {&list, "TW", 2, {100, kCentred}},
        {&list, "TW", 0, {100, kCentred}},
        {&list, "DE", 7, {100, 9}},
        {&cameras, "JP", 0, {105, kCentred}},
        {&cameras, "JP", 1, {105, kCentred}},
        {&cameras, "CN", 3, {105, kCentred}},
        {&cameras, "ES", 0, {105, 9}},
        {&cameras, "XX", 1, {105, 2}},
        {&disks, "EN", 4, {100, 7}},
        {&disks, "PT", 1, {100, 7}},
        {&disks, "DE", 1, {100, 2}},
    };
    for (const auto& c : cases) {
        const QString language = QString::fromLatin1(c.language);
        const QRectF r = c.header->titleRect(cell, c.identifier, language);
        QPointF expected = c.topLeft;
        // The marker -1 cannot clash with a real case, because the fixed offsets in the table are
        // 0, 2, 7 and 9. The computed offset can stand in for y as it is only because the cell's
        // top is 0.
        if (expected.y() == kCentred)
            expected.setY(c.header->centredTitleOffset(cell.height(), language));
        EXPECT_EQ(r.topLeft(), expected) << c.language << " column " << c.identifier;
        // The title is moved, not narrowed: a camera title starts at 105 and keeps its width of
        // 120, so it ends at 225, five past the cell's right edge at 220.
        EXPECT_EQ(r.size(), cell.size());
    }
}

// The recorder and camera lists' titles, as the pages set them, stand on one baseline in every
// language (measured as the drawing lays them out, with the faces the fonts resolve to), and
// their lines stay inside the 30-pixel band.
TEST(TableHeaders, TitlesOfOneHeaderShareABaselineInEveryLanguage)
{
    // The substitutions come before any measuring, since the ascents read below depend on the face
    // that each font resolves to.
    installFontSubstitutions();
    const QRectF section(0, 0, 260, 30);
    CNSTableHeaderCell list;
    CNCamSTableHeaderCell cameras;
    const struct {
        const tableHeaderCellBase* header;
        const char* name;
        std::array<const char*, 3> keys; // the titles of columns 1 to 3
    } headers[] = {
        {&list, "recorders", {"NO", "APP_IP Address", "APP_MAC Address"}},
        {&cameras, "cameras", {"NO", "SetupCam_Modal Name", "APP_IP Address"}},
    };
    // The language is set on the shared object and also passed to titleRect, so the text measured
    // and the offset applied belong to the same language. Setting only one of them would compare a
    // title with another language's position.
    for (const QString& code : HMLocalization::languageCodes()) {
        HMLocalization::sharedInstance()->setLanguage(code);
        for (const auto& h : headers) {
            // Holds the baseline of column 1, against which columns 2 and 3 are measured. It is
            // renewed for each header and language, so the two headers may differ from one
            // another.
            std::optional<qreal> first;
            for (int identifier = 1; identifier <= 3; ++identifier) {
                // Identifiers run from 1 to 3 while the array starts at 0, hence the subtraction:
                // identifier 1 reads keys[0]. Column 0 is left out and has no key.
                const QString title = HMLocalization::sharedInstance()->localizedStringForKey(QString::fromLatin1(h.keys[identifier - 1]));
                const QRectF r = h.header->titleRect(section, identifier, code);
                // The ascent is taken from a real layout and not from the font's metrics alone,
                // because characters missing from the face are drawn from a fallback face with an
                // ascent of its own. Two titles with the same font can therefore differ.
                QTextLayout layout(title, h.header->look().font);
                layout.beginLayout();
                // Only the first line is laid out. The width has to be set before ascent and
                // height are read, since that call is what fills the line with text.
                QTextLine line = layout.createLine();
                line.setLineWidth(r.width());
                layout.endLayout();
                // The ascent runs from the top of the line down to the baseline: a title at y 9
                // with an ascent of 12 would stand on 21, as would one at y 7 with an ascent of
                // 14.
                const qreal baseline = r.top() + line.ascent();
                if (!first)
                    first = baseline;
                // Half a pixel is allowed because ascents and offsets are fractional. For column 1
                // the comparison is with itself and holds trivially.
                EXPECT_NEAR(baseline, *first, 0.5) << qPrintable(code) << " " << h.name << " column " << identifier << " (" << qPrintable(title) << ")";
                EXPECT_GE(r.top(), section.top()) << qPrintable(code) << " " << h.name;
                // The bottom of a QRectF is exactly top plus height, here 30, so a line may end at
                // 31 at the latest.
                EXPECT_LE(r.top() + line.height(), section.bottom() + 1) << qPrintable(code) << " " << h.name << " column " << identifier;
            }
        }
    }
    // The localization object is shared by the whole process, so English is put back for the tests
    // that follow. The checks above are EXPECT and do not return early, so a failure still reaches
    // this line.
    HMLocalization::sharedInstance()->setLanguage(QStringLiteral("EN"));
}

// With 0 and 3 as the last two arguments, identifier 0 loses its top left corner and identifier 3
// its top right one. Identifiers 1 and 7 match neither and keep both.
TEST(TableHeaders, BandRoundsOnlyTheOuterTopCorners)
{
    const QRectF r(0, 0, 100, 30);
    // The points lie one pixel inside each corner, so the rounding must be wide enough to leave
    // them out. A circular corner of radius 3 would not do: (1, 1) is about 2.83 from its centre
    // (3, 3) and would still be inside.
    const QPointF topLeft(1, 1), topRight(99, 1), bottomLeft(1, 29), bottomRight(99, 29);
    struct {
        int identifier;
        bool topLeftIn, topRightIn;
    } cases[] = {{0, false, true}, {3, true, false}, {1, true, true}, {7, true, true}};
    for (const auto& c : cases) {
        const QPainterPath band = tableHeaderCellBase::bandPath(r, c.identifier, 0, 3);
        EXPECT_EQ(band.contains(topLeft), c.topLeftIn) << c.identifier;
        EXPECT_EQ(band.contains(topRight), c.topRightIn) << c.identifier;
        EXPECT_TRUE(band.contains(bottomLeft) && band.contains(bottomRight)) << c.identifier;
    }
}

TEST(TableHeaders, DrawGroundBandAndTitleFromTheModel)
{
    // Declared before the table so that it is destroyed after it; a view does not take ownership
    // of its model.
    QStandardItemModel model(0, 4);
    model.setHorizontalHeaderLabels({"No.", "IP", "MAC", "Name"});
    QTableView table;
    table.setModel(&model);
    auto* header = new CNSTableHeaderCell;
    // Created with new and not deleted here, because the table takes ownership of a header it is
    // given.
    table.setHorizontalHeader(header);
    header->setFixedHeight(30);
    table.resize(500, 200);
    table.show();
    const QImage image = header->grab().toImage();
    // The rounded first corner shows the grey ground; the middle of a band is teal.
    EXPECT_EQ(image.pixelColor(0, 0), Palette::headerGround());
    // Three pixels into section 1 and near the bottom of the 30-pixel band, away from rounded
    // corners and below the title's line. Only the excess of blue over red is tested, so the exact
    // shade may change.
    const QColor middle = image.pixelColor(header->sectionPosition(1) + 3, 28);
    EXPECT_GT(middle.blue(), middle.red() + 60);
    // An identifier set by the table replaces the logical index.
    header->setIdentifier(1, 0);
    // Section 1 now answers to 0, although section 0 has that number by default, so identifiers
    // need not be unique. Section 2 was given none and falls back on its logical index.
    EXPECT_EQ(header->identifier(1), 0);
    EXPECT_EQ(header->identifier(2), 2);
}

TEST(FadingScroller, VisibilityFollowsPositionAndPointer)
{
    blackRectScroller scroller;
    scroller.setRange(0, 100);
    scroller.resize(12, 200);
    // A new scroller is fully opaque and has no fade pending; setting the range and the size must
    // not start one.
    EXPECT_EQ(scroller.alpha(), 1.0);
    EXPECT_FALSE(scroller.fadeOutTimer().isActive());

    // A slider ignores a value it already has, so the value must really change to start the timer:
    // 0 to 10 here, 10 to 20 further down. The target stays 1.0 during the delay and drops only
    // when the fade begins.
    scroller.setValue(10);
    EXPECT_EQ(scroller.fadeOutTimer().interval(), 1500);
    EXPECT_TRUE(scroller.fadeOutTimer().isActive());
    EXPECT_EQ(scroller.targetAlpha(), 1.0);

    // Pointing at it cancels the delayed fade-out; leaving fades to half at once.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers before it returns, so the timer can be checked at once without running
    // the event loop.
    QApplication::sendEvent(&scroller, &enter);
    EXPECT_FALSE(scroller.fadeOutTimer().isActive());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&scroller, &leave);
    // The target changes at once but the alpha follows by animation, which needs the event loop;
    // hence a plain check here and a wait below. The exact comparison requires the animation to
    // land on 0.5 itself.
    EXPECT_EQ(scroller.targetAlpha(), 0.5);
    EXPECT_TRUE(waitUntil([&] { return scroller.alpha() == 0.5; }));

    // Moving inside brings it up without animation.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Qt discards a move without a pressed button when the widget has no mouse tracking, so this
    // check also relies on the scroller having it switched on.
    QApplication::sendEvent(&scroller, &move);
    EXPECT_EQ(scroller.alpha(), 1.0);

    // The delayed fade-out ends at half, never lower.
    scroller.fadeOutTimer().setInterval(1);
    scroller.setValue(20);
    // The first wait ends when the delay has run out and the fade has its goal, the second when
    // the animation has arrived, so a failure tells which of the two did not happen.
    EXPECT_TRUE(waitUntil([&] { return scroller.targetAlpha() == 0.5; }));
    EXPECT_TRUE(waitUntil([&] { return scroller.alpha() == 0.5; }));
}

TEST(ListViews, ClicksDoNotSelectButKeysDo)
{
    QStandardItemModel model(3, 1);
    roundCornerScrollView table;
    table.setModel(&model);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.resize(200, 200);
    table.show();
    // Row 0 is made current first, so that a click on row 2 would have something to change.
    table.setCurrentIndex(model.index(0, 0));
    const QRect row2 = table.visualRect(model.index(2, 0));
    // An item view takes mouse input on its viewport, and visualRect uses the viewport's
    // coordinates. Keys, further down, go to the table itself.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, row2.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, row2.center());
    EXPECT_EQ(table.currentIndex().row(), 0);
    QTest::keyClick(&table, Qt::Key_Down);
    // Down moves from row 0 to row 1. Had a click made row 2 current, the key would have had no
    // row to move on to.
    EXPECT_EQ(table.currentIndex().row(), 1);
}

TEST(ListViews, RoundedGroundLeavesTheCornersOut)
{
    roundCornerTableView view;
    view.resize(200, 120);
    view.show();
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 60), Palette::listGround());
    // What shows in the corner depends on what lies behind the view, so the test asks only that it
    // is not the list's ground colour.
    EXPECT_NE(image.pixelColor(1, 1), Palette::listGround());
}

TEST(ItemCell, LayoutOfPictureTitleAndDetail)
{
    struct {
        bool large;
        QSize cell;
        QRect image, title;
        qreal alpha;
    } cases[] = {
        {true, {200, 36}, {2, 2, 32, 32}, {39, 4, 159, 16}, 1.0},
        {false, {200, 36}, {2, 18, 16, 16}, {23, 18, 175, 16}, 0.0},
        {true, {41, 36}, {2, 2, 32, 32}, {39, 4, 0, 16}, 1.0},
        {true, {30, 36}, {2, 2, 32, 32}, {39, 4, -11, 16}, 1.0},
    };
    for (const auto& c : cases) {
        // In the large layout the title takes the cell's width less 41: 200 gives 159, 41 gives 0
        // and 30 gives -11, so narrow cells are not clamped here. In the small one it is the width
        // less 25, so 200 gives 175.
        const ItemCellView::Frames f = ItemCellView::framesFor(c.large, c.cell);
        EXPECT_EQ(f.image, c.image);
        EXPECT_EQ(f.title, c.title);
        EXPECT_EQ(f.detailAlpha, c.alpha);
    }

    // A value lays the named children out for the size last asked for, shared by all rows.
    ItemCellView row, other;
    for (ItemCellView* cell : {&row, &other}) {
        // At 30 wide, the large layout asks for a title width of -11, the case that the zero width
        // below covers. The children must bear exactly these two object names, and no detail label
        // is supplied.
        cell->resize(30, 36);
        (new QLabel(cell))->setObjectName("imageView");
        (new QLabel(cell))->setObjectName("textField");
    }
    row.setObjectValue(1);
    EXPECT_EQ(row.imageView()->geometry(), QRect(2, 2, 32, 32));
    EXPECT_EQ(row.textField()->width(), 0);
    // Asks one row for the small layout. The other row was never asked, yet takes it when its
    // value is set, which shows that the request is shared.
    row.layoutViewsForLargeSize(false, false);
    other.setObjectValue(2);
    EXPECT_EQ(other.imageView()->geometry(), QRect(2, 18, 16, 16));
    // The requested size outlives the cells, so the large layout is put back for whatever runs
    // next in the process.
    ItemCellView::setLargeSizeRequested(true);
}

TEST(SelectorCells, ArrowSquareAndTitleRectangle)
{
    // The square's side is the height of the cell and it sits at the right end: 300 - 30 = 270,
    // and for a height of 10, 300 - 10 = 290.
    EXPECT_EQ(SelectorCell::arrowSquare({300, 30}), QRectF(270, 0, 30, 30));
    EXPECT_EQ(SelectorCell::arrowSquare({300, 10}), QRectF(290, 0, 10, 10)); // short and wide
    // The width is the cell's less the arrow square, 300 - 30 = 270, and the indent of 25 does not
    // reduce it. The text is centred in height: (30 - 18) / 2 = 6, and for two lines (40 - 36) / 2
    // = 2.
    EXPECT_EQ(SelectorCell::titleRect({300, 30}, 25, 18), QRectF(25, 6, 270, 18));
    EXPECT_EQ(SelectorCell::titleRect({300, 40}, 0, 36), QRectF(0, 2, 260, 36)); // two lines

    timezoneSelectButtonCell button;
    button.setText("Europe/Berlin");
    button.resize(300, 30);
    button.click();
    EXPECT_TRUE(button.isChecked());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&button);
    // ASSERT and not EXPECT, because the next line would go through a null pointer. The interface
    // belongs to Qt and is not deleted here.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), "Europe/Berlin");

    // The title is drawn as it reads, without the shortcut marks a button text carries.
    EXPECT_EQ(SelectorCell::readableButtonText("Pacific Time (US && Canada)"), "Pacific Time (US & Canada)");
    // A single mark before a letter vanishes and a doubled one becomes one. A mark with nothing
    // after it, as in the next case, marks no shortcut and stays.
    EXPECT_EQ(SelectorCell::readableButtonText("&Berlin"), "Berlin");
    EXPECT_EQ(SelectorCell::readableButtonText("trailing &"), "trailing &");
}

// With a line height of 16 in a field of 40 the centred top is (40 - 16) / 2 = 12. Plain3 uses it
// as it is, NoPassword and TimeZone sit 1 above it and SecureButton 3 above. For a height of 21
// the centre is 2.5, so NoPassword gets 1.5.
TEST(PaddedEntry, TextRectangles)
{
    using K = paddedEntryField::Kind;
    const QRectF tall(0, 0, 200, 40), oneLine(0, 0, 200, 16), odd(0, 0, 200, 21);
    const struct {
        const char* name;
        K kind;
        QRectF bounds;
        QRectF expected;
    } cases[] = {
        {"Plain3", K::Plain3, tall, {3, 12, 200, 16}},
        {"SecureButton", K::SecureButton, tall, {10, 9, 160, 16}},
        {"NoPassword", K::NoPassword, tall, {10, 11, 200, 16}},
        {"TimeZone", K::TimeZone, tall, {20, 11, 200, 16}},
        {"Inset20", K::SecureInset20, tall, {20, 0, 180, 40}},
        // No taller than a line: no centring and no inset, except the fixed one.
        {"Plain3OneLine", K::Plain3, oneLine, oneLine},
        {"SecureButtonOneLine", K::SecureButton, oneLine, oneLine},
        {"TimeZoneOneLine", K::TimeZone, oneLine, oneLine},
        {"Inset20OneLine", K::SecureInset20, oneLine, {20, 0, 180, 16}},
        // Half a point of surplus: lifted above the stock position.
        {"NoPasswordOdd", K::NoPassword, odd, {10, 1.5, 200, 16}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paddedEntryField::textRect(c.kind, c.bounds, 16), c.expected) << c.name;
}

TEST(PaddedEntry, SecureFieldBorderTurnsRedOnErrorAndFillsItsBackground)
{
    paddingFormWithButtonSecureTextFieldCell field;
    EXPECT_EQ(field.echoMode(), QLineEdit::Password);
    field.resize(200, 40);
    field.setFrame(true);
    field.show();
    // The point is the middle of the top edge, where only the frame is drawn; the frame must be on
    // for the border colour to appear.
    EXPECT_EQ(field.grab().toImage().pixelColor(100, 0), Palette::entryBorder());
    field.setErrorHappened(true);
    EXPECT_EQ(field.grab().toImage().pixelColor(100, 0), Palette::standardRed());

    paddingFromTextFieldNOPASSWORD plain;
    EXPECT_EQ(plain.echoMode(), QLineEdit::Normal);
    plain.setFrame(false);
    plain.resize(200, 40);
    plain.setMyBackgroundColor(Palette::userNameFill());
    plain.show();
    // Near the lower right corner, clear of any text, and with the frame off, so the pixel can
    // only show the fill.
    EXPECT_EQ(plain.grab().toImage().pixelColor(190, 36), Palette::userNameFill());
}

TEST(PlainFields, LoadingTextNeverShowsItsString)
{
    loadingText patch;
    // Wide letters, so that a string drawn by mistake would leave marks over much of the patch.
    patch.setText("WWWWWWWW");
    patch.resize(120, 30);
    const QImage image = patch.grab().toImage();
    // The first pixel serves as the reference, so the patch may have whatever colour it likes as
    // long as it is uniform. ASSERT in the loop stops at the first difference instead of reporting
    // up to 3600 pixels.
    const QColor first = image.pixelColor(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), first) << x << "," << y;
}

} // namespace
