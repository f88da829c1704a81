// The small picture buttons: the turned picture and its rounded corner, the 20-point choice
// picture with its grey caption, the invisible and the unpressable buttons, the white ground;
// and that each one is named, reachable by Tab, and pressed by assistive technology like a click.

#include "Waits.h"
#include "controls/base/Palette.h"
#include "controls/buttons/finishButton.h"
#include "controls/buttons/metaButton.h"
#include "controls/buttons/previewButton.h"
#include "controls/buttons/previewButtonCell.h"
#include "controls/buttons/raidSelectionButtonCell.h"
#include "controls/buttons/reFreshButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QIcon>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace controls_smallbuttons_test {

namespace {

// Only red, green and blue are compared, each on its own; alpha is ignored. With the default
// tolerance of 3, (252, 252, 252) still matches (255, 255, 255), while a tolerance of 0 demands
// the exact colour.
bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Grabbing works on a widget that was never shown and includes its children. Pixel positions in
// the image equal widget coordinates only at a device pixel ratio of 1, which the fixed positions
// in these tests rely on.
QImage shot(QWidget& w) { return w.grab().toImage(); }

QImage filled(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it has to be filled before anything is painted
    // on it or read from it.
    image.fill(colour);
    return image;
}

// A picture with a red mark in its top-left corner and nothing elsewhere.
QImage leftMark(QSize size)
{
    QImage image = filled(size, Qt::transparent);
    QPainter p(&image);
    // For a 40 x 20 picture the mark covers x 0 to 9 and y 0 to 9, so a half turn moves it to x 30
    // to 39 and y 10 to 19. Being off both middle lines, it ends in a different corner for a turn
    // and for each mirror.
    p.fillRect(QRect(0, 0, size.width() / 4, size.height() / 2), Qt::red);
    return image;
}

} // namespace

TEST(FinishButton, TurnsItsPictureByHalfATurn)
{
    const QImage source = leftMark(QSize(40, 20));
    const QImage turned = finishButton::flipImage(source);
    // The pixel checks below only make sense in a picture of the same size, so a difference ends
    // the test here.
    ASSERT_EQ(turned.size(), source.size());
    // The top-left mark goes to the bottom right: turned, not mirrored either way.
    EXPECT_EQ(turned.pixelColor(37, 17), QColor(Qt::red));
    // A half turn takes (x, y) to (39 - x, 19 - y), so this pixel comes from (37, 17), which is
    // empty in the source.
    EXPECT_EQ(turned.pixelColor(2, 2).alpha(), 0);
    EXPECT_EQ(turned.pixelColor(37, 2).alpha(), 0) << "a left-right mirror would put it here";
    EXPECT_EQ(turned.pixelColor(2, 17).alpha(), 0) << "an upside-down mirror would put it here";

    finishButton b;
    b.resize(120, 40);
    // At 120 x 40 the turned mark covers x 90 to 119 and y 20 to 39, which holds the point (115,
    // 35) read below. No icon size is set, so the picture has to fill the button by the button's
    // own doing.
    b.setIcon(QIcon(QPixmap::fromImage(leftMark(QSize(120, 40)))));
    const QImage face = shot(b);
    EXPECT_TRUE(near(face.pixelColor(115, 35), Qt::red)) << "the mark shows at the bottom right";
    EXPECT_TRUE(near(face.pixelColor(5, 5), Palette::finishFace())) << "the rest is the near-white face";
}

TEST(FinishButton, FaceColourAndTheRoundedTopRightCorner)
{
    finishButton b;
    b.resize(120, 40);
    b.setIcon(QIcon(QPixmap::fromImage(filled(QSize(120, 40), Qt::red))));
    const QImage face = shot(b);
    // The picture covers everything but the rounded corner, where the face shows.
    EXPECT_TRUE(near(face.pixelColor(119, 0), Palette::finishFace()));
    // The other three corners are the outermost pixels of the 120 x 40 button, so rounding any of
    // them, or leaving a margin around the picture, would fail here.
    for (QPoint square : {QPoint(0, 0), QPoint(0, 39), QPoint(119, 39), QPoint(60, 20)})
        EXPECT_TRUE(near(face.pixelColor(square), Qt::red)) << square.x() << "," << square.y();

    finishButton bare;
    bare.resize(120, 40);
    EXPECT_TRUE(near(shot(bare).pixelColor(119, 0), Palette::finishFace()));
    // The literal colour is checked with no tolerance, because a comparison with the palette alone
    // would still pass if the palette entry and the face changed together.
    EXPECT_TRUE(near(shot(bare).pixelColor(4, 36), QColor(0xFC, 0xFC, 0xFC), 0));
}

TEST(RaidSelection, PictureIsAlways20AtTheOriginAndFollowsTheCheckState)
{
    // The bounds start away from zero to show that their origin is kept while their 300 x 90 size
    // has no influence.
    EXPECT_EQ(raidSelectionButtonCell::imageRectForBounds(QRect(5, 7, 300, 90)), QRect(5, 7, 20, 20));

    raidSelectionButtonCell b;
    QIcon marks;
    // Red stands for checked and blue for unchecked, so one pixel tells which state was drawn. At
    // 100 x 100 the pictures would reach well past the 20-point square if drawn unscaled.
    marks.addPixmap(QPixmap::fromImage(filled(QSize(100, 100), Qt::red)), QIcon::Normal, QIcon::On);
    marks.addPixmap(QPixmap::fromImage(filled(QSize(100, 100), Qt::blue)), QIcon::Normal, QIcon::Off);
    b.setIcon(marks);
    b.resize(120, 40);
    QImage off = shot(b);
    EXPECT_TRUE(near(off.pixelColor(10, 10), Qt::blue));
    EXPECT_FALSE(near(off.pixelColor(10, 24), Qt::blue)) << "a large picture is still drawn 20 high";
    EXPECT_FALSE(near(off.pixelColor(24, 10), Qt::blue)) << "and 20 wide";

    QSignalSpy clicks(&b, &QAbstractButton::clicked);
    // The click lands at (60, 20), outside the picture, so the whole button has to react and not
    // just its mark.
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(b.isChecked());
    EXPECT_TRUE(near(shot(b).pixelColor(10, 10), Qt::red));
}

TEST(RaidSelection, CaptionBreaksAtUnderscoresInGrey)
{
    raidSelectionButtonCell one, two;
    one.setText("RAID one");
    two.setText("RAID_one");
    EXPECT_EQ(one.caption(), "RAID one");
    EXPECT_EQ(two.caption(), "RAID\none");
    // The break gives the second caption two lines, so it grows taller, and its width follows the
    // longer line instead of the whole text. The space in the first caption must not break it.
    EXPECT_GT(two.sizeHint().height(), one.sizeHint().height());
    EXPECT_LT(two.sizeHint().width(), one.sizeHint().width());

    one.resize(one.sizeHint());
    const QImage image = shot(one);
    // The darkest caption pixel is the caption grey (antialiasing only lightens it), and no
    // caption pixel falls inside the picture's 20 columns.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Of the opaque pixels, only neutral greys below 200 count as caption: (128, 128, 128)
            // is taken, while a light background such as (240, 240, 240) and coloured fringes at
            // the glyph edges are passed over.
            if (c.alpha() < 255 || (c.red() == c.green() && c.green() == c.blue() && c.red() < 200)) {
                if (c.alpha() == 255) {
                    darkest = std::min(darkest, c.red());
                    EXPECT_GE(x, 20) << "caption pixel in the picture's place";
                }
            }
        }
    // If no caption pixel was found, darkest is still 255 and this fails, so an empty image cannot
    // pass. The accepted range is 125 to 131.
    EXPECT_NEAR(darkest, 0x80, 3);
}

TEST(RaidSelection, ResizedPictureOrNothing)
{
    // A null picture has to come back null, not as a blank 20 x 20 one.
    EXPECT_TRUE(raidSelectionButtonCell::imageResize(QImage(), QSize(20, 20)).isNull());
    // The source is 4:3, so keeping its proportions would give 20 x 15. The full square, green up
    // to its last pixel, shows that the picture is stretched and not padded.
    const QImage sized = raidSelectionButtonCell::imageResize(filled(QSize(64, 48), Qt::green), QSize(20, 20));
    EXPECT_EQ(sized.size(), QSize(20, 20));
    EXPECT_EQ(sized.pixelColor(19, 19), QColor(Qt::green));
}

TEST(PreviewButtons, InvisibleButtonShowsNothingAndStillClicks)
{
    QWidget ground;
    ground.resize(100, 60);
    QPalette p = ground.palette();
    // The ground gets a colour found in neither the button nor its icon, so anything the button
    // paints, even a plain background, stands out.
    p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    ground.setPalette(p);
    ground.setAutoFillBackground(true);
    auto* b = new previewButton(&ground);
    b->setText("Preview");
    b->setIcon(QIcon(QPixmap::fromImage(filled(QSize(20, 20), Qt::red))));
    b->setGeometry(10, 10, 80, 40);
    const QImage image = shot(ground);
    // Every third pixel in both directions is enough to catch a frame, text or icon in the 80 x 40
    // button. The first wrong pixel ends the test, which avoids a flood of failures.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            ASSERT_EQ(image.pixelColor(x, y), QColor(0x12, 0x34, 0x56)) << x << "," << y;

    QSignalSpy clicks(b, &QAbstractButton::clicked);
    // Without a position the click goes to the middle of the widget.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(PreviewButtons, PressingTheCellButtonChangesNothingOnScreen)
{
    previewButtonCell b;
    b.setIcon(QIcon(QPixmap::fromImage(filled(QSize(22, 22), Qt::blue))));
    b.setIconSize(QSize(22, 22));
    b.resize(26, 26);
    const QImage up = shot(b);
    // This sets only the pressed look and emits no click, so the two shots differ in nothing but
    // that state.
    b.setDown(true);
    EXPECT_EQ(shot(b), up);
    // Two blank shots would be equal as well; this proves that the icon was drawn.
    EXPECT_TRUE(near(up.pixelColor(13, 13), Qt::blue));
}

TEST(MetaButton, PaintsOnAWhiteGround)
{
    QWidget ground;
    ground.resize(140, 60);
    QPalette p = ground.palette();
    p.setColor(QPalette::Window, Qt::red);
    ground.setPalette(p);
    ground.setAutoFillBackground(true);
    auto* b = new metaButton(&ground);
    b->setText("Add");
    b->setGeometry(10, 10, 120, 40);
    auto* plain = new QPushButton(&ground);
    plain->setGeometry(10, 10, 0, 0);
    const QImage image = shot(ground);
    // The corner pixel, outside any rounded frame the style draws, is white, not the red below.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
    // One pixel outside the button the ground is still red, so the white at (10, 10) comes from
    // the button itself.
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::red));
}

struct PressCase {
    const char* name;
    // Returns a new button without a parent; the caller has to take ownership.
    std::function<QAbstractButton*()> make;
};

TEST(SmallButtons, NamedTabbableAndPressedLikeAClick)
{
    const PressCase cases[] = {
        {"finish", [] { return new finishButton; }},
        {"preview", [] { return new previewButton; }},
        {"preview cell", [] { return new previewButtonCell; }},
        {"meta", [] { return new metaButton; }},
        {"refresh", [] { return new reFreshButton; }},
        {"raid", [] { return new raidSelectionButtonCell; }},
    };
    for (const auto& c : cases) {
        // Declared before the spy, so the button is destroyed after it at the end of each round.
        std::unique_ptr<QAbstractButton> b(c.make());
        b->setText("Go");
        b->resize(80, 30);
        b->show();
        // A mask test, so policies that also take focus by click or wheel pass too.
        EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus) << c.name;
        // Qt keeps and frees this interface; it must not be deleted here.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(b.get());
        ASSERT_TRUE(access) << c.name;
        EXPECT_EQ(access->text(QAccessible::Name), "Go") << c.name;
        QAccessibleActionInterface* actions = access->actionInterface();
        ASSERT_TRUE(actions) << c.name;
        // A checkable button offers a toggle to assistive technology, the others a press.
        const QString action = b->isCheckable() ? QAccessibleActionInterface::toggleAction()
                                                : QAccessibleActionInterface::pressAction();
        ASSERT_TRUE(actions->actionNames().contains(action)) << c.name;

        QSignalSpy clicks(b.get(), &QAbstractButton::clicked);
        QTest::mouseClick(b.get(), Qt::LeftButton);
        // The state between the two clicks is kept, because the action has to flip it back: a
        // button that starts unchecked is on after the mouse click and off after the action.
        const bool afterClick = b->isChecked();
        actions->doAction(action);
        // Qt's own press action animates the click and emits clicked later from the event loop, so
        // the count cannot be read straight after the call.
        EXPECT_TRUE(waitUntil([&] { return clicks.count() >= 2; })) << c.name;
        // One click from the mouse and one from the action; an action that clicks twice would have
        // passed the wait.
        EXPECT_EQ(clicks.count(), 2) << c.name;
        if (b->isCheckable()) {
            EXPECT_NE(b->isChecked(), afterClick) << c.name;
        }
    }
}

TEST(RefreshTab, FitsItsTitle)
{
    reFreshButton b;
    b.setText("Rescan");
    const int shortWidth = b.fittingWidth();
    b.setText("Erneut suchen");
    // The same button is asked again after a new text, so a width remembered from the first title
    // would fail.
    EXPECT_GT(b.fittingWidth(), shortWidth);
    // The width must leave at least 24 beyond the text's own advance in the button's font.
    EXPECT_GE(b.fittingWidth(), b.fontMetrics().horizontalAdvance("Erneut suchen") + 24);
}

} // namespace controls_smallbuttons_test
