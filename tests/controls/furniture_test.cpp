/*
 * Checks the step strip and the message overlay by looking at their child widgets: pictures,
 * geometry, opacity, texts and animation state. The strip test compares the picture in each place
 * with the strip's own on and off pictures. The overlay tests go through a fixture that loads a
 * fallback text, places the overlay in a host of fixed size and takes it out again at the end.
 * Most of them call showMessage and setSteps in varying order, because the layout has to follow
 * the message whichever comes last. Animations are tested through their QMovie objects.
 */
#include "Waits.h"
#include "WidgetKit.h"

#include "controls/furniture/ContentBox.h"
#include "controls/furniture/SetupProgressView.h"
#include "controls/furniture/Setup_MessageView.h"

#include <QLabel>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QMovie>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(SetupProgressView, LightsUpToThePositionAndIgnoresOthers)
{
    SetupProgressView strip;
    // Counts the lit places by cache key: copies of one pixmap share their key, so a place is lit
    // only if it shows that very picture. Comparing lit++ with i fails at the first lit place that
    // follows an unlit one.
    auto litCount = [&] {
        int lit = 0;
        for (int i = 0; i < SetupProgressView::kPositions; ++i) {
            const qint64 key = strip.imageArray()[i]->pixmap().cacheKey();
            if (key == strip.imageOnArray()[i].cacheKey())
                EXPECT_EQ(lit++, i) << "lit places are a prefix";
            else
                EXPECT_EQ(key, strip.imageOffArray()[i].cacheKey());
        }
        return lit;
    };
    // Must come first: null pixmaps all have the key 0, so on and off pictures would look the same
    // to litCount.
    ASSERT_FALSE(strip.imageOnArray()[0].isNull()) << "pictures are built";
    EXPECT_EQ(litCount(), 1);
    const struct {
        int set;
        // Position p lights p + 1 places, so 10 lights 11. The rows build on each other: 11, -1
        // and 100 are outside the range and keep the count of the row before.
        int lit;
    } cases[] = {{10, 11}, {11, 11}, {-1, 11}, {0, 1}, {4, 5}, {100, 5}};
    for (const auto& c : cases) {
        strip.setProgressPos(c.set);
        EXPECT_EQ(litCount(), c.lit) << c.set;
    }
}

namespace {
// Holds the overlay and its host together. The view is a member and not a heap object, so the
// destructor takes it out of the host before either of them is destroyed.
struct Overlay {
    Overlay()
    {
        // Gives the key "Waiting" a known text, which the overlay shows when it gets an empty
        // message.
        useTexts(QStringLiteral("EN"), {{QStringLiteral("Waiting"), QStringLiteral("Please wait")}});
        host.resize(800, 548);
    }
    void put(Setup_MessageView::Layout layout)
    {
        // The layout is chosen before the view enters the host, so the tests see what is left
        // after both steps.
        view.setSteps(layout);
        addSubviewShown(&host, &view);
    }
    ~Overlay() { removeFromSuperview(&view); }
    QWidget host;
    Setup_MessageView view;
    // Looks up a piece of the overlay by its object name, so the names used in the tests must
    // match those the overlay gives its children.
    QWidget* w(const char* name) { return named<QWidget>(&view, name); }
};
} // namespace

// Each row runs on a fresh overlay, so no layout inherits positions or opacity from the one
// before. The search layouts hide the panel, the others hide the search message and place the
// panel.
TEST(Setup_MessageView, LayoutsTable)
{
    using Layout = Setup_MessageView::Layout;
    const struct {
        Layout steps;
        double searchAlpha;
        double panelAlpha; // < 0: unchanged (left at 0.5 before)
        int panelBottomY;  // distance of the panel's bottom edge from the overlay's bottom; -1: panel untouched
        int searchBottomY;
    } cases[] = {
        {Layout::RecorderSearch, 1, 0, -1, 178}, {Layout::CameraSearch, 1, 0, -1, 168},
        {Layout::RecorderExchange, 0, -1, 138, -1}, {Layout::DiskFormat, 0, -1, 158, -1},
        {Layout::DiskCheck, 0, -1, 158, -1}, {Layout::CloudAccount, 0, 1, 138, -1},
        {Layout::AddingCameras, 0, 1, 138, -1}, {Layout::Default, 0, 1, 138, -1},
        {static_cast<Layout>(42), 0, 1, 138, -1}, // a value outside the list: the default
    };
    for (const auto& c : cases) {
        Overlay o;
        o.view.showMessage(QStringLiteral("Searching"));
        QWidget* panel = o.w("loadingView");
        // Start from a half-transparent panel to see which layouts leave it alone.
        auto* effect = new QGraphicsOpacityEffect(panel);
        // Half is neither of the values a layout sets, so finding 0.5 afterwards proves that the
        // layout did not touch the opacity.
        effect->setOpacity(0.5);
        panel->setGraphicsEffect(effect);
        const QRect panelBefore = panel->geometry();
        o.put(c.steps);
        const int H = o.view.height();
        EXPECT_DOUBLE_EQ(Setup_MessageView::alphaOf(o.w("lbMessageForSearch")), c.searchAlpha) << int(c.steps);
        EXPECT_DOUBLE_EQ(Setup_MessageView::alphaOf(o.w("imgProgressForSearch")), c.searchAlpha) << int(c.steps);
        EXPECT_DOUBLE_EQ(Setup_MessageView::alphaOf(panel), c.panelAlpha < 0 ? 0.5 : c.panelAlpha) << int(c.steps);
        if (c.panelBottomY < 0) {
            EXPECT_EQ(panel->geometry(), panelBefore) << int(c.steps);
            QWidget* message = o.w("lbMessageForSearch");
            QWidget* image = o.w("imgProgressForSearch");
            // QRect::bottom() is the last row inside the rectangle, hence the extra 1: in an
            // overlay 548 high, a label ending at row 369 leaves 548 - 369 - 1 = 178.
            EXPECT_EQ(H - message->geometry().bottom() - 1, c.searchBottomY) << int(c.steps);
            EXPECT_EQ(message->height(), 35);
            EXPECT_EQ(image->x(), message->geometry().right() + 1);
            EXPECT_EQ(image->size(), QSize(71, 61));
            // Message and animation centred together.
            EXPECT_NEAR(message->x() + (message->width() + image->width()) / 2.0, o.view.width() / 2.0, 1.0);
        } else {
            EXPECT_EQ(H - panel->geometry().bottom() - 1, c.panelBottomY) << int(c.steps);
            const int aw = o.w("imgProgress")->width();
            const int mw = o.w("lbMessage")->width();
            // The panel is 120 wider than animation and message together, but its x is worked out
            // with 80, so its middle lies 20 to the right of the overlay's middle.
            EXPECT_EQ(panel->width(), aw + mw + 120) << int(c.steps);
            EXPECT_EQ(panel->x(), (o.view.width() - aw - mw - 80) / 2) << int(c.steps);
        }
    }
}

// Pages put the overlay on screen and then size it to their box: the pieces keep their place
// above the new bottom edge.
TEST(Setup_MessageView, NewSizeKeepsThePiecesAboveTheBottom)
{
    // One layout of each kind: the first places the search message, the second the panel.
    for (Setup_MessageView::Layout steps : {Setup_MessageView::Layout::RecorderSearch, Setup_MessageView::Layout::RecorderExchange}) {
        Overlay o;
        o.host.show();
        o.view.showMessage(QStringLiteral("Searching"));
        o.put(steps);
        // Resized after the layout was set and without another setSteps call, so the overlay
        // itself has to move its pieces. The distance from the bottom stays 178 or 138 although
        // the height is now 300.
        o.view.setGeometry(0, 0, 700, 300);
        QWidget* piece = o.w(steps == Setup_MessageView::Layout::RecorderSearch ? "lbMessageForSearch" : "loadingView");
        EXPECT_EQ(300 - piece->geometry().bottom() - 1, steps == Setup_MessageView::Layout::RecorderSearch ? 178 : 138) << int(steps);
        EXPECT_TRUE(o.view.rect().contains(piece->geometry())) << int(steps);
    }
}

// A longer message after the layout (the reset countdown) still fits its panel.
TEST(Setup_MessageView, LongerMessageWidensThePanel)
{
    Overlay o;
    o.view.showMessage(QString());
    o.put(Setup_MessageView::Layout::RecorderExchange);
    // No layout call follows, so showMessage itself must size the panel anew, by the same rule of
    // contents plus 120.
    o.view.showMessage(QStringLiteral("The recorder is restoring its factory settings: 48 seconds left"));
    QWidget* panel = o.w("loadingView");
    QWidget* message = o.w("lbMessage");
    EXPECT_TRUE(panel->rect().contains(message->geometry())) << "the message is cut off";
    EXPECT_EQ(panel->width(), o.w("imgProgress")->width() + message->width() + 120);

    // Wider than the overlay: the message wraps, the panel grows in height and stays on it.
    o.view.showMessage(QString(300, u'x').replace(QStringLiteral("xxxxxxxxx"), QStringLiteral("xxxx xxxx ")));
    // The text of 300 letters is cut into words of four, which gives it blanks to wrap at.
    EXPECT_TRUE(panel->rect().contains(message->geometry())) << "the message is cut off";
    EXPECT_TRUE(o.view.rect().contains(panel->geometry())) << "the panel leaves the overlay";
    // The label must be at least two text lines high, which shows that the message was wrapped and
    // not cut.
    EXPECT_GT(message->height(), 2 * message->fontMetrics().height() - 1);
}

TEST(Setup_MessageView, MessagesTitleAndAnimations)
{
    Overlay o;
    o.view.showMessage(QString());
    // An empty message falls back to the translated waiting text, in the panel and in the search
    // label alike.
    EXPECT_EQ(named<QLabel>(&o.view, "lbMessage")->text(), QStringLiteral("Please wait"));
    EXPECT_EQ(named<QLabel>(&o.view, "lbMessageForSearch")->text(), QStringLiteral("Please wait"));

    o.view.hideMessage();
    // Showing a title must not bring back the four pieces that hideMessage has just hidden.
    o.view.showTitle(QStringLiteral("Done"));
    for (const char* name : {"imgProgress", "lbMessage", "imgProgressForSearch", "lbMessageForSearch"})
        EXPECT_TRUE(o.w(name)->isHidden()) << name;
    EXPECT_EQ(named<QLabel>(&o.view, "lbTitle")->text(), QStringLiteral("Done"));

    // Layout 6 brings the busy animation back after it was hidden.
    o.put(Setup_MessageView::Layout::CloudAccount);
    EXPECT_FALSE(o.w("imgProgress")->isHidden());

    // Dots after the search text; after the plain text the count starts again at two.
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        // Each call moves the dots on by one step, so the label is read after every call. Five
        // calls cover the whole cycle and the start of the next.
        o.view.updateSearchDeviceText(QStringLiteral("Searching"));
        shown << named<QLabel>(&o.view, "lbMessageForSearch")->text();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Searching."), QStringLiteral("Searching.."), QStringLiteral("Searching..."),
                                  QStringLiteral("Searching"), QStringLiteral("Searching..")}));

    // Both animations are there, run while shown and start again whenever they finish.
    o.view.showMessage(QStringLiteral("Busy"));
    for (QMovie* movie : {o.view.busyMovie(), o.view.searchMovie()}) {
        EXPECT_EQ(movie->state(), QMovie::Running);
        ASSERT_TRUE(movie->isValid()) << movie->fileName().toStdString();
        EXPECT_GT(movie->frameCount(), 1);
        movie->stop();
        // Emitted by hand in place of waiting for the last frame. The overlay's handler has to
        // start the movie again at once, as the state is read straight after.
        emit movie->finished();
        EXPECT_EQ(movie->state(), QMovie::Running);
    }
    o.view.hideMessage();
    EXPECT_EQ(o.view.busyMovie()->state(), QMovie::NotRunning);
}

// Run once as it is and once more on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, see
// tests/CMakeLists.txt): the animations fill their places, from the "@2x" set on the dense screen.
TEST(Setup_MessageView, AnimationsAreSharpOnADenseScreen)
{
    // There are two sets of pictures, so any ratio above 1 counts as the dense one.
    const qreal ratio = qGuiApp->devicePixelRatio() > 1.0 ? 2.0 : 1.0;
    Overlay o;
    o.put(Setup_MessageView::Layout::RecorderSearch);
    o.view.showMessage(QStringLiteral("Busy"));
    const std::pair<QMovie*, const char*> shown[] = {{o.view.busyMovie(), "imgProgress"},
                                                     {o.view.searchMovie(), "imgProgressForSearch"}};
    for (const auto& [movie, name] : shown) {
        SCOPED_TRACE(name);
        EXPECT_EQ(movie->fileName().endsWith(QLatin1String("@2x.gif")), ratio == 2.0) << qPrintable(movie->fileName());
        QSignalSpy frames(movie, &QMovie::frameChanged);
        // The label's pixmap is read only after a frame has arrived, since it comes from the
        // running movie.
        ASSERT_TRUE(waitUntil([&] { return !frames.isEmpty(); }));
        const QPixmap frame = named<QLabel>(&o.view, name)->pixmap();
        EXPECT_EQ(frame.devicePixelRatio(), ratio);
        // A pixmap's size counts device pixels while the label's does not: a place of 71 x 61
        // needs a frame of 142 x 122 at ratio 2.
        EXPECT_EQ(frame.size(), named<QLabel>(&o.view, name)->size() * ratio);
    }
    o.view.hideMessage();
}
