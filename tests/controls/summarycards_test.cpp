// The summary page's cards: the shape each backgroundType draws, where the seam lines run,
// and the two camera-list views.
#include "controls/base/Palette.h"
#include "controls/cards/metaViewForSummaryIPCam.h"
#include "controls/scrollers/summaryIPCamScrollView.h"
#include "controls/cards/summaryInfoBack.h"
#include "controls/cards/summaryInfoBackBottom.h"
#include "controls/cards/summaryInfoBackMiddle.h"

#include <QImage>
#include <gtest/gtest.h>

// A namespace of its own: the file-local names stay apart from its neighbours' in a unity build.
namespace controls_summarycards_test {

namespace {
constexpr int kW = 400;
constexpr int kH = 100;

// What the view itself draws, over transparency (no window background).
QImage drawn(QWidget& w)
{
    w.resize(kW, kH);
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && a.alpha() > 250;
}

bool clear(const QImage& img, int x, int y) { return img.pixelColor(x, y).alpha() < 10; }

// Corners in Qt's top-left coordinates.
const QPoint kTopLeft(0, 0), kTopRight(kW - 1, 0), kBottomLeft(0, kH - 1), kBottomRight(kW - 1, kH - 1);
} // namespace

TEST(SummaryCards, TopCardShapeFollowsItsType)
{
    struct Case {
        int type;
        bool topRounded, bottomRounded, seam, drawn;
    };
    const Case cases[] = {
        {0, true, false, true, true},
        {1, true, true, false, true},
        {2, true, false, false, true},
        {3, false, false, false, false},
        {-1, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        summaryInfoBack card;
        EXPECT_EQ(card.backgroundType(), 0);
        card.setBackgroundType(c.type);
        const QImage img = drawn(card);
        EXPECT_EQ(!clear(img, kW / 2, kH / 2), c.drawn);
        if (!c.drawn)
            continue;
        EXPECT_TRUE(near(img.pixelColor(kW / 2, kH / 2), Qt::white));
        EXPECT_TRUE(clear(img, kTopLeft.x(), kTopLeft.y()));
        EXPECT_TRUE(clear(img, kTopRight.x(), kTopRight.y()));
        EXPECT_EQ(clear(img, kBottomLeft.x(), kBottomLeft.y()), c.bottomRounded);
        EXPECT_EQ(clear(img, kBottomRight.x(), kBottomRight.y()), c.bottomRounded);
        // The seam shows on the bottom row from 160 to 20 before the right edge, nowhere else.
        const QColor seamAt = img.pixelColor(kW / 2, kH - 1);
        EXPECT_EQ(near(seamAt, Palette::summaryCardSeam()), c.seam);
        if (c.seam) {
            EXPECT_TRUE(near(img.pixelColor(100, kH - 1), Qt::white));
            EXPECT_TRUE(near(img.pixelColor(kW - 10, kH - 1), Qt::white));
            EXPECT_TRUE(near(img.pixelColor(kW / 2, kH - 2), Qt::white)); // one point of it shows
        }
        // The outline runs along the top.
        EXPECT_FALSE(near(img.pixelColor(kW / 2, 0), Qt::white));
    }
}

TEST(SummaryCards, MiddleCardHasSidesOnlyOrRoundedBottom)
{
    summaryInfoBackMiddle middle;
    QImage img = drawn(middle);
    EXPECT_TRUE(near(img.pixelColor(kW / 2, 0), Qt::white)); // nothing along the top
    EXPECT_TRUE(near(img.pixelColor(kW / 2, kH - 1), Qt::white)); // nor along the bottom
    EXPECT_FALSE(near(img.pixelColor(0, kH / 2), Qt::white));      // grey sides
    EXPECT_FALSE(near(img.pixelColor(kW - 1, kH / 2), Qt::white));
    EXPECT_FALSE(clear(img, kBottomLeft.x(), kBottomLeft.y()));

    middle.setBackgroundType(1);
    img = drawn(middle);
    EXPECT_TRUE(clear(img, kBottomLeft.x(), kBottomLeft.y()));
    EXPECT_TRUE(clear(img, kBottomRight.x(), kBottomRight.y()));
    EXPECT_FALSE(clear(img, kTopLeft.x(), kTopLeft.y()));
    EXPECT_TRUE(near(img.pixelColor(kW / 2, 0), Qt::white)); // open to the card above
    EXPECT_TRUE(near(img.pixelColor(kW / 2, kH - 1), Palette::summaryCardOutline(), 3));

    middle.setBackgroundType(5);
    img = drawn(middle);
    EXPECT_TRUE(clear(img, kW / 2, kH / 2));
}

TEST(SummaryCards, BottomCardIsTheSameWhateverItsType)
{
    summaryInfoBackBottom bottom;
    const QImage plain = drawn(bottom);
    EXPECT_TRUE(clear(plain, kBottomLeft.x(), kBottomLeft.y()));
    EXPECT_TRUE(clear(plain, kBottomRight.x(), kBottomRight.y()));
    EXPECT_FALSE(clear(plain, kTopLeft.x(), kTopLeft.y()));
    EXPECT_TRUE(near(plain.pixelColor(kW / 2, 0), Palette::summaryCardSeam()));
    EXPECT_TRUE(near(plain.pixelColor(100, 0), Qt::white));
    EXPECT_TRUE(near(plain.pixelColor(kW - 10, 0), Qt::white));
    bottom.setBackgroundType(7);
    EXPECT_EQ(drawn(bottom), plain);
}

TEST(SummaryCards, CameraListViews)
{
    summaryIPCamScrollView scroll;
    const QImage img = drawn(scroll);
    EXPECT_TRUE(clear(img, kW / 2, kH / 2));
    EXPECT_EQ(scroll.frameShape(), QFrame::NoFrame);

    metaViewForSummaryIPCam meta;
    EXPECT_TRUE(near(drawn(meta).pixelColor(5, 5), Qt::white));
}

} // namespace controls_summarycards_test
