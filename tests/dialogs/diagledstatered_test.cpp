// Stacking of the LED help's paragraphs, markers and tip mark per language.

#include "dialogs/DiagLEDStateRed.h"

#include <gtest/gtest.h>

namespace {

using Frames = DiagLEDStateRed::Frames;

// Bottom-left frames of an interface file: marker 1 at (30, 200), subtitle 540 wide.
Frames interfaceFrames()
{
    // With a bottom-left origin y grows upwards, so a rectangle's y is its lower edge and y plus
    // height its upper one. Marker 1 spans 200 to 230.
    Frames f;
    f.title = {30, 290, 530, 26};
    f.subTitle = {30, 240, 540, 40};
    f.tip = {440, 60, 20, 20};
    f.marker = {QRectF(30, 200, 26, 30), QRectF(30, 150, 26, 30), QRectF(30, 100, 26, 30), QRectF(0, 40, 0, 0)};
    // Paragraph 1 is 480 wide and the next two are 510, so the width passed to the measuring
    // function shows whether it was taken before or after the widening.
    f.text = {QRectF(56, 180, 480, 40), QRectF(56, 140, 510, 40), QRectF(56, 90, 510, 40), QRectF(39, 40, 400, 30)};
    return f;
}

// One language with the text heights fed in and the frames expected back. Of the title only y
// varies between rows. Rows differ from "EN" by small corrections: "DK" makes paragraph 2 40 high
// instead of 35 with its lower edge still at 143, so marker 2 rises by the same 5, from 151 to
// 156.
struct Case {
    const char* language;
    std::array<qreal, 4> heights;
    QRectF p1, p2, p3, p4, bt2, bt3, tip;
    qreal titleY;
};

class LedLayout : public ::testing::TestWithParam<Case> {};

TEST_P(LedLayout, StacksByMeasuredHeight)
{
    const Case& c = GetParam();
    std::vector<std::pair<int, qreal>> asked;
    const auto measure = [&](int n, qreal width) {
        asked.emplace_back(n, width);
        // The width depends on the index alone, giving 100, 110, 120 and 130. Paragraph 4 thus
        // measures 130, which becomes 186 in English, 166 for "TW" and 216 for "PL".
        return QSizeF(100 + 10 * n, c.heights[size_t(n)]);
    };
    const Frames out = DiagLEDStateRed::layoutFrames(interfaceFrames(), measure, QString::fromLatin1(c.language));
    EXPECT_EQ(out.text[0], c.p1);
    EXPECT_EQ(out.text[1], c.p2);
    EXPECT_EQ(out.text[2], c.p3);
    EXPECT_EQ(out.text[3], c.p4);
    EXPECT_EQ(out.marker[1], c.bt2);
    EXPECT_EQ(out.marker[2], c.bt3);
    EXPECT_EQ(out.tip, c.tip);
    EXPECT_EQ(out.title, QRectF(30, c.titleY, 530, 26));
    // Marker 1 and 4 never move; paragraph 1 is measured at its interface-file width, the
    // others at the width step 1 gave it.
    EXPECT_EQ(out.marker[0], interfaceFrames().marker[0]);
    EXPECT_EQ(out.marker[3], interfaceFrames().marker[3]);
    // Each paragraph is to be measured once. The check stops the test on another count, because
    // the lines below index into the list.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0], std::make_pair(0, qreal(480)));
    // Paragraph 4 is 400 wide in the input, so 510 proves that it was widened before it was
    // measured.
    EXPECT_EQ(asked[3], std::make_pair(3, qreal(510)));
}

// With heights 30, 15, 45, 15 and widths 100..130, in English:
// P1 (56, 168, 510, 60), P2 (56, 143, 510, 35), bt2 (30, 151), P3 (56, 73, 510, 70),
// bt3 (30, 117), P4 (39, 38, 186, 25), tip (220, 41).
INSTANTIATE_TEST_SUITE_P(
    Languages, LedLayout,
    ::testing::Values(
        Case{"EN", {30, 15, 45, 15}, {56, 168, 510, 60}, {56, 143, 510, 35}, {56, 73, 510, 70}, {39, 38, 186, 25},
             {30, 151, 26, 30}, {30, 117, 26, 30}, {220, 41, 20, 20}, 290},
        Case{"DE", {30, 15, 45, 15}, {56, 168, 510, 60}, {56, 143, 510, 35}, {56, 73, 510, 70}, {39, 38, 186, 25},
             {30, 151, 26, 30}, {30, 117, 26, 30}, {220, 41, 20, 20}, 290},
        Case{"NO", {30, 15, 45, 15}, {56, 168, 510, 70}, {56, 143, 510, 35}, {56, 73, 510, 70}, {39, 38, 186, 25},
             {30, 151, 26, 30}, {30, 117, 26, 30}, {225, 41, 20, 20}, 290},
        Case{"CZ", {30, 15, 45, 15}, {56, 168, 510, 60}, {56, 143, 510, 37}, {56, 73, 510, 70}, {39, 38, 186, 25},
             {30, 153, 26, 30}, {30, 117, 26, 30}, {220, 41, 20, 20}, 290},
        Case{"DK", {30, 15, 45, 15}, {56, 168, 510, 60}, {56, 143, 510, 40}, {56, 73, 515, 70}, {39, 38, 186, 25},
             {30, 156, 26, 30}, {30, 117, 26, 30}, {225, 41, 20, 20}, 290},
        Case{"ES", {30, 15, 45, 15}, {56, 168, 510, 60}, {56, 143, 510, 35}, {56, 73, 510, 70}, {39, 51, 186, 25},
             {30, 151, 26, 30}, {30, 117, 26, 30}, {220, 54, 20, 20}, 278},
        Case{"TW", {30, 15, 45, 15}, {56, 168, 510, 60}, {56, 143, 510, 35}, {56, 73, 510, 70}, {39, 51, 166, 25},
             {30, 151, 26, 30}, {30, 117, 26, 30}, {205, 54, 20, 20}, 290},
        Case{"CN", {30, 15, 45, 15}, {56, 168, 510, 60}, {56, 143, 510, 35}, {56, 73, 510, 70}, {39, 51, 166, 25},
             {30, 151, 26, 30}, {30, 117, 26, 30}, {200, 54, 20, 20}, 290},
        Case{"PL", {30, 15, 45, 15}, {56, 168, 510, 60}, {56, 143, 510, 35}, {56, 73, 510, 70}, {39, 38, 216, 25},
             {30, 151, 26, 30}, {30, 117, 26, 30}, {255, 41, 20, 20}, 290},
        // An empty first paragraph gets only its margin, and everything below moves up.
        Case{"EN", {0, 15, 45, 15}, {56, 198, 510, 30}, {56, 173, 510, 35}, {56, 103, 510, 70}, {39, 68, 186, 25},
             {30, 181, 26, 30}, {30, 147, 26, 30}, {220, 71, 20, 20}, 290}),
    [](const ::testing::TestParamInfo<Case>& param) {
        // Test names within a suite must be unique and "EN" occurs twice, so the row with a zero
        // first height becomes "ENEmptyFirst".
        return std::string(param.param.language) + (param.param.heights[0] == 0 ? "EmptyFirst" : "");
    });

} // namespace
