// The pictures the pages load by name: each must be built into the resources folder, load,
// and have the size the page layouts are made for.

#include "platform/Resources.h"

#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(Pictures, EveryNamedPictureLoadsAtItsLayoutSize)
{
    struct Case {
        QString name;
        QSize size;
    };
    QList<Case> cases = {
        {"install_hddAndRouter.png", {500, 290}}, {"540L_HD1.png", {500, 290}}, {"540L_HD2.png", {500, 290}},
        {"540L_HD3.png", {500, 290}},             {"1_power.png", {500, 290}},  {"white.png", {500, 290}},
        {"install_router.png", {340, 290}},       {"install_hdd.png", {340, 290}},
        {"install_cable_lan.png", {340, 290}},    {"install_cable_power.png", {340, 290}},
        {"install_led_front.png", {340, 290}},    {"install_led_green.png", {340, 140}},
        {"install_led_red.png", {340, 140}},      {"left_step_1.png", {140, 140}},
        {"left_step_2.png", {140, 140}},          {"left_step_3.png", {140, 140}},
        {"green_circle.png", {18, 18}},           {"white_circle2.png", {18, 18}},
        {"registed.png", {18, 18}},               {"not_registed.png", {18, 18}},
        {"hdd_check.png", {16, 16}},              {"hdd_cross.png", {16, 16}},
        {"square_selection_on.png", {18, 18}},    {"square_selection_off.png", {18, 18}},
        {"blue_camera.png", {24, 18}},            {"select.png", {30, 30}},
        {"selectxxx.png", {30, 30}},              {"5_hdd_checked.png", {150, 48}},
        {"6_hdd.png", {150, 48}},
    };
    for (const QChar place : QStringLiteral("abcdefghijk")) {
        cases.append({QStringLiteral("s%1_on.png").arg(place), {44, 28}});
        cases.append({QStringLiteral("s%1_off.png").arg(place), {44, 28}});
    }
    for (const Case& c : cases) {
        const QImage image = Resources::readImage(Resources::image(c.name));
        EXPECT_FALSE(image.isNull()) << qPrintable(c.name) << " missing or unreadable in " << qPrintable(Resources::dir());
        EXPECT_EQ(image.size(), c.size) << qPrintable(c.name);

        // On a screen of twice the density: the picture of twice the pixels beside it, which
        // Qt loads at a device pixel ratio of 2, so that it takes the same room on the page.
        const QString dense = Resources::image(c.name, 2.0);
        EXPECT_TRUE(dense.endsWith(QString(c.name).replace(QStringLiteral(".png"), QStringLiteral("@2x.png")))) << qPrintable(dense);
        const QImage sharp = Resources::readImage(dense);
        EXPECT_EQ(sharp.size(), c.size * 2) << qPrintable(c.name);
        EXPECT_EQ(sharp.devicePixelRatio(), 2.0) << qPrintable(c.name);
        EXPECT_EQ(sharp.deviceIndependentSize().toSize(), c.size) << qPrintable(c.name);
    }
    // The animations have their dense twins too.
    for (const QString& name : {QStringLiteral("search_device.gif"), QStringLiteral("progress1.gif")})
        EXPECT_TRUE(Resources::image(name, 2.0).endsWith(QString(name).replace(QStringLiteral(".gif"), QStringLiteral("@2x.gif")))) << qPrintable(name);
}

TEST(Pictures, AnimationsLoopForEverThroughTheirFrames)
{
    struct Case {
        const char* name;
        QSize size;
    };
    for (const Case& c : {Case{"progress1.gif", {40, 40}}, Case{"search_device.gif", {71, 61}}}) {
        SCOPED_TRACE(c.name);
        QImageReader reader(Resources::image(QString::fromLatin1(c.name)));
        ASSERT_TRUE(reader.canRead()) << qPrintable(reader.errorString());
        EXPECT_EQ(reader.size(), c.size);
        EXPECT_GT(reader.imageCount(), 1);
        EXPECT_EQ(reader.loopCount(), -1) << "must loop for ever";
        QMovie movie(Resources::image(QString::fromLatin1(c.name)));
        EXPECT_TRUE(movie.isValid());
    }
}

// A picture scaled for a place is scaled once: the same pixels come back for the same place, from
// the file of the screen's density, at the place's size in that density.
TEST(Pictures, ScaledPicturesAreScaledOnceForTheirPlaceAndDensity)
{
    const struct {
        const char* name;
        QSize size;
        qreal ratio;
    } cases[] = {{"white.png", {170, 106}, 1.0}, {"white.png", {170, 106}, 2.0}, {"square_selection_on.png", {20, 20}, 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPixmap first = Resources::scaledPixmap(QString::fromLatin1(c.name), c.size, c.ratio);
        EXPECT_EQ(first.size(), c.size * c.ratio);
        EXPECT_EQ(first.devicePixelRatio(), c.ratio);
        EXPECT_EQ(first.deviceIndependentSize(), QSizeF(c.size));
        EXPECT_EQ(Resources::scaledPixmap(QString::fromLatin1(c.name), c.size, c.ratio).cacheKey(), first.cacheKey());
        // Scaled from the picture drawn for the density (the sharper file on a dense screen).
        const QImage source = Resources::readImage(Resources::image(QString::fromLatin1(c.name), c.ratio));
        const QImage expected = QPixmap::fromImage(source)
                                    .scaled(c.size * c.ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(first.toImage().convertToFormat(QImage::Format_ARGB32) == expected);
    }
    EXPECT_TRUE(Resources::scaledPixmap(QStringLiteral("no-such-picture.png"), {10, 10}, 1.0).isNull());
}

} // namespace
