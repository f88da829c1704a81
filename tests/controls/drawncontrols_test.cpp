// The drawn controls: the states that select a drawing, the pressed and disabled darkening,
// captions with line breaks, and the geometry the windows and views work out.

#include "controls/buttons/AMDarkButtonCell.h"
#include "controls/fields/ROZTextFieldCell.h"
#include "controls/windows/RoundWindow.h"
#include "controls/windows/RoundWindowFrameView.h"
#include "controls/base/Fonts.h"
#include "controls/base/TitleColouring.h"
#include "controls/windows/appRoundedCornerWindowCantDrag.h"
#include "controls/backgrounds/backgroundForInstallImage.h"
#include "controls/backgrounds/greyViewOnMainWindow.h"
#include "controls/selectors/languageSelectionTableCellView.h"
#include "controls/buttons/nextButtonCell.h"
#include "controls/buttons/okButtonCell.h"
#include "controls/buttons/retryAndSkipButtonCell.h"
#include "controls/furniture/stepsView.h"
#include "controls/buttons/supplyButtonCell.h"
#include "controls/backgrounds/windowBackground2.h"
#include "controls/buttons/windowCloseButtonCell.h"
#include "controls/base/CellDrawing.h"
#include "controls/tables/ImageTextCell.h"
#include "controls/base/Palette.h"

#include <QCheckBox>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Renders the widget afresh into a picture and reads one pixel. The widget need not be on screen,
// and each call runs its painting once more, which matters for a widget whose drawing changes its
// own state. The point counts pixels of the picture, which match widget coordinates at a device
// pixel ratio of 1.
QColor pixelOf(QWidget& w, QPoint at)
{
    w.resize(w.size());
    return w.grab().toImage().pixelColor(at);
}

// Compares channel by channel with an inclusive tolerance and leaves alpha out, so a transparent
// pixel can count as near an opaque one. Tests that care about transparency read alpha()
// themselves.
bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// A black layer of alpha 0.35 leaves 0.65 of each channel, and further layers multiply: a channel
// of 100 becomes 65 after one and 42 after two. Rounding happens once at the end, while painting
// may round per layer, so compare the result through near().
QColor darkened(const QColor& c, int times)
{
    double f = 1;
    for (int i = 0; i < times; ++i)
        f *= 0.65;
    return QColor(qRound(c.red() * f), qRound(c.green() * f), qRound(c.blue() * f));
}

// The opaque colour that results when top is painted with the given alpha on an opaque below. A
// channel of 200 at 0.6 over 100 gives 120 + 40 = 160.
QColor over(const QColor& top, qreal alpha, const QColor& below)
{
    auto mix = [&](int t, int b) { return qRound(t * alpha + b * (1 - alpha)); };
    return QColor(mix(top.red(), below.red()), mix(top.green(), below.green()), mix(top.blue(), below.blue()));
}

struct DarkeningCase {
    const char* name;
    // Returns a new button that the caller must delete. A factory is needed because each case
    // builds two buttons, one left in its normal state and one put into the state under test.
    std::function<QPushButton*()> make;
    bool down, enabled;
    int darkenings; // how many black 0.35 layers over the face
};

// Each case is measured against a fresh normal button of the same class, not against a fixed
// colour, so the expectation holds whatever the face looks like at the sampled point.
TEST(DrawnButtons, PressedAndDisabledDarkenAsEachFaceDefines)
{
    const auto amDark = [] { return new AMDarkButtonCell; };
    const auto supply = [] { return new supplyButtonCell; };
    const auto close = [] { return new windowCloseButtonCell; };
    // Layers add up: a dark button both pressed and disabled carries two, leaving 0.65 * 0.65,
    // about 0.42 of the face. The apply button is the exception that ignores being pressed.
    const DarkeningCase cases[] = {
        {"dark", amDark, false, true, 0},
        {"dark pressed", amDark, true, true, 1},
        {"dark disabled", amDark, false, false, 1},
        {"dark pressed and disabled", amDark, true, false, 2},
        {"apply", supply, false, true, 0},
        {"apply pressed keeps its face", supply, true, true, 0},
        {"apply disabled", supply, false, false, 1},
        {"close", close, false, true, 0},
        {"close pressed", close, true, true, 1},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QPushButton> normal(c.make());
        std::unique_ptr<QPushButton> b(c.make());
        for (QPushButton* x : {normal.get(), b.get()}) {
            // Both buttons get the same size and no caption, so the sampled point falls on the
            // same part of the face in each.
            x->resize(120, 40);
            x->setText(QString());
        }
        b->setEnabled(c.enabled);
        b->setDown(c.down); // after: enabling resets the pressed state
        // A point on the face away from captions and marks.
        const QPoint at(6, 20);
        const QColor face = pixelOf(*normal, at);
        const QColor seen = pixelOf(*b, at);
        EXPECT_TRUE(near(seen, darkened(face, c.darkenings))) << c.name << " " << qPrintable(seen.name()) << " " << qPrintable(face.name());
    }
}

TEST(DrawnButtons, DisabledTealFadesOverTheBackdrop)
{
    nextButtonCell enabled, disabled;
    for (auto* b : {&enabled, &disabled})
        b->resize(120, 40);
    // Disabling comes before the first drawing, so both buttons are sampled at the same point and
    // differ only in their enabled state.
    disabled.setEnabled(false);
    const QPoint top(3, 12);
    const QColor full = pixelOf(enabled, top);
    // Disabled means the whole face at 60 percent over the teal backdrop, not a black layer as in
    // the darkening cases above.
    EXPECT_TRUE(near(pixelOf(disabled, top), over(full, 0.6, Palette::tealBackdrop()), 4));
    // The backdrop shows outside the rounded corner; the OK face has no backdrop there.
    EXPECT_TRUE(near(pixelOf(enabled, {0, 0}), Palette::tealBackdrop()));
    okButtonCell ok;
    ok.resize(120, 40);
    EXPECT_FALSE(near(pixelOf(ok, {0, 0}), Palette::tealBackdrop()));
}

TEST(DrawnButtons, CaptionsBreakAtUnderscoresAndNameTheButton)
{
    EXPECT_EQ(CellDrawing::captionText("Try_again_now"), "Try\nagain\nnow");
    retryAndSkipButtonCell retry;
    retry.resize(120, 60);
    retry.setText("Try_again"); // no key of the language table: shown as it stands
    EXPECT_EQ(retry.caption(), "Try\nagain");
    // Drawn once before the accessible name is read, so the check holds for a button that has been
    // painted. The line break of the caption has become a space there.
    retry.grab();
    EXPECT_EQ(retry.accessibleName(), "Try again");
    // Two lines are measured taller than one.
    const QFont f("Verdana");
    // The factor 1.5 lies between one line and two: if one line measures 16, the pair must exceed
    // 24, whatever the font adds between lines.
    EXPECT_GT(CellDrawing::measureText(f, "a\nb").height(), CellDrawing::measureText(f, "ab").height() * 1.5);
}

// Each widget is sampled at fixed points before and after its state changes, so the earlier
// picture serves as the reference for the later one.
TEST(DrawnViews, StatesSelectTheDrawing)
{
    windowBackground2 background;
    background.resize(400, 300);
    // With H = 300 the disc reaches 200 from (0, 150). This point is about 140 away and so inside
    // it, while (380, 290) is about 405 away and outside.
    const QPoint lowerLeft(10, 290);
    const QColor plain = pixelOf(background, lowerLeft);
    const QPoint farRight(380, 290);
    const QColor plainFar = pixelOf(background, farRight);
    background.setWelViewStage(1);
    EXPECT_TRUE(near(pixelOf(background, lowerLeft), Qt::white));
    // Makes the check above meaningful: had the corner been white before the stage was set,
    // turning white would prove nothing.
    EXPECT_FALSE(near(plain, Qt::white, 6));
    // Beyond the disc's reach (H / 2 + 50 from the left edge's middle) nothing changes.
    EXPECT_TRUE(near(pixelOf(background, farRight), plainFar, 0));
    EXPECT_EQ(background.grab().toImage().pixelColor(0, 0).alpha(), 0); // rounded corner

    backgroundForInstallImage card;
    card.resize(100, 80);
    EXPECT_FALSE(near(pixelOf(card, {50, 40}), Qt::white)); // step 0: no card
    card.setInstallStep(1);
    EXPECT_TRUE(near(pixelOf(card, {50, 40}), Qt::white));
    // The wide tolerance leaves room for an outline pixel that is blended with its surroundings at
    // the edge of the card.
    EXPECT_TRUE(near(pixelOf(card, {50, 0}), Palette::installCardOutline(), 40));

    greyViewOnMainWindow grey;
    grey.resize(50, 50);
    // At full opacity nothing from below can mix in, so the expected grey is the plain colour.
    grey.setGreyColor(Palette::dimmingGrey(1.0));
    EXPECT_TRUE(near(pixelOf(grey, {25, 25}), Palette::hex(0x525252)));
}

TEST(DrawnViews, StepsBadgeIsTheLowerRightTriangle)
{
    stepsView badge;
    // Without this attribute the grab starts from the window colour, and the empty half of the
    // badge could not be told from a painted one by its alpha.
    badge.setAttribute(Qt::WA_TranslucentBackground);
    badge.resize(60, 60);
    const QImage img = badge.grab().toImage();
    // In a 60 x 60 badge the diagonal runs through x + y = 60, so (55, 55) lies in the lower right
    // half and (5, 5) in the upper left one.
    EXPECT_TRUE(near(img.pixelColor(55, 55), Palette::stepTriangle()));
    EXPECT_LT(img.pixelColor(5, 5).alpha(), 10);
}

TEST(DrawnViews, LanguageCellShowsHoverUntilTheNextDrawing)
{
    languageSelectionTableCellView cell;
    cell.resize(200, 30);
    // The mark lasts for one drawing: the first grab paints the highlight and resets it, the
    // second paints white. A further grab before the first check would use it up.
    cell.setMouseEntered(1);
    EXPECT_TRUE(near(pixelOf(cell, {100, 15}), Palette::highlightBlue()));
    EXPECT_EQ(cell.mouseEntered(), 0);
    EXPECT_TRUE(near(pixelOf(cell, {100, 15}), Qt::white));
}

// The length counts the characters after the leading mark. Codes are matched with their case, so
// "en" is as unknown as "XX" or an empty code, and -1 stands for no bold run.
TEST(NoteCell, BoldRunFollowsTheLanguageTable)
{
    struct {
        const char* language;
        int n;
    } cases[] = {{"EN", 5}, {"FR", 10}, {"JP", 3}, {"TW", 3}, {"CN", 3}, {"RU", 11}, {"NL_BE", 5}, {"CZ", 8},
                 {"en", -1}, {"", -1}, {"XX", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ROZTextFieldCell::boldRunLength(c.language), c.n) << c.language;
}

TEST(NoteCell, MarkBoldRunAndRestAsPlainText)
{
    ROZTextFieldCell note;
    note.setText("*Note: <b>keep</b> the recorder near the router.");
    struct Run {
        // Half-open: to is the first character after the run. For EN the mark is character 0 and
        // the bold run of 5 covers 1 to 5, so the next run starts at 6.
        int from, to;
        bool red, bold, verdana;
    };
    const struct {
        const char* language;
        std::vector<Run> runs;
    } cases[] = {
        {"EN", {{0, 1, true, false, false}, {1, 6, false, true, false}, {6, 20, false, false, true}}},
        {"FR", {{0, 1, true, false, false}, {1, 11, false, true, false}, {11, 20, false, false, true}}},
        {"fr", {{0, 1, true, false, false}, {1, 20, false, false, false}}},
    };
    // The font expected after the bold run. For the unknown code "fr" there is no bold run, and
    // the text after the mark does not get this font either.
    const QFont verdana = pixelFont(QStringLiteral("Verdana"), 12);
    for (const auto& c : cases) {
        note.setLanguage(c.language);
        QTextDocument doc;
        note.buildDocument(doc, 300);
        // Markup in the text stays text.
        EXPECT_EQ(doc.toPlainText(), note.text()) << c.language;
        for (const Run& run : c.runs) {
            for (int i = run.from; i < run.to; ++i) {
                QTextCursor cursor(&doc);
                // charFormat() describes the character before the cursor, so position i + 1 reads
                // character i.
                cursor.setPosition(i + 1);
                const QTextCharFormat f = cursor.charFormat();
                EXPECT_EQ(f.foreground().color() == Palette::standardRed(), run.red) << c.language << " at " << i;
                EXPECT_EQ(f.font().bold(), run.bold) << c.language << " at " << i;
                // A character counts as Verdana only if family, pixel size and normal weight all
                // agree, so the bold run gives false here whatever its family.
                EXPECT_EQ(f.font().families() == verdana.families() && f.font().pixelSize() == 12 && !f.font().bold(), run.verdana) << c.language << " at " << i;
            }
        }
    }
    // Shorter than the run, or empty: no crash, what there is keeps its styles.
    for (const char* text : {"*Ab", "*", ""}) {
        note.setText(text);
        // The run for RU is 11 characters long, more than any of these texts has, so building the
        // document must stop at the end of the text.
        note.setLanguage("RU");
        QTextDocument doc;
        note.buildDocument(doc, 300);
        EXPECT_EQ(doc.toPlainText(), QString(text));
        // The note is also painted, since drawing has to cope with the short texts just as
        // building the document does.
        note.resize(200, 60);
        note.grab();
    }
}

TEST(ImageTextCellTest, AnswersFromKeyPathsAndNothingForUnsetOnes)
{
    ImageTextCell cell;
    // Until another delegate is set, the cell answers for itself.
    EXPECT_EQ(cell.dataDelegate(), &cell);
    const QVariantMap row{{"name", "Camera 1"}, {"model", QVariantMap{{"id", "IPC-2"}}}};
    EXPECT_TRUE(cell.primaryTextForCell(&cell, row).isNull());
    // The path is followed through the nested map: "model" leads to the inner map and "id" to its
    // value. Setting it leaves the primary text unset.
    cell.setSecondaryTextKeyPath("model.id");
    EXPECT_TRUE(cell.primaryTextForCell(&cell, row).isNull());
    EXPECT_EQ(cell.secondaryTextForCell(&cell, row), "IPC-2");
    cell.setPrimaryTextKeyPath("name");
    EXPECT_EQ(cell.primaryTextForCell(&cell, row), "Camera 1");
    // A path whose first part is not in the row gives a null string, the same answer as no path at
    // all.
    cell.setPrimaryTextKeyPath("missing.deeper");
    EXPECT_TRUE(cell.primaryTextForCell(&cell, row).isNull());
    EXPECT_TRUE(cell.iconForCell(&cell, row).isNull());
}

TEST(Windows, RoundWindowKeepsItsContentInsideTheBubble)
{
    RoundWindow window;
    window.resize(300, 220);
    auto* first = new QWidget;
    window.setContentView(first);
    RoundWindowFrameView* frame = window.frameView();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(window.contentView(), first);
    // The content is inset by 5 on each side: 300 - 10 = 290 and 220 - 10 = 210.
    EXPECT_EQ(first->geometry(), QRect(5, 5, 290, 210));
    // Setting the view that is already there must keep the frame view instead of building a new
    // one.
    window.setContentView(first);
    EXPECT_EQ(window.frameView(), frame);

    auto* second = new QWidget;
    window.setContentView(second);
    EXPECT_EQ(window.contentView(), second);
    EXPECT_EQ(second->parentWidget(), frame);
    // A replaced view is detached and not deleted, so it belongs to the caller again, who deletes
    // it below.
    EXPECT_EQ(first->parentWidget(), nullptr);
    delete first;

    // Works the other way round: the content size is given and the window grows around it by 5 on
    // each side.
    window.setContentSize(QSize(200, 100));
    EXPECT_EQ(window.size(), QSize(210, 110));
    EXPECT_EQ(second->geometry(), QRect(5, 5, 200, 100));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
}

TEST(Windows, BubbleBodyAndPointer)
{
    // 300 x 220: body from (20, 20) to (260, 180) bottom-left, pointer tip at (10, 150).
    const QPainterPath bubble = RoundWindowFrameView::bubblePath(QSizeF(300, 220));
    // The path has y pointing down, so the body's top at 180 from below becomes 220 - 180 = 40 and
    // its bottom 220 - 20 = 200. The pointer extends the left edge from 20 to 10, giving a width
    // of 250.
    EXPECT_EQ(bubble.boundingRect(), QRectF(10, 40, 250, 160));
    EXPECT_TRUE(bubble.contains(QPointF(12, 220 - 150)));   // inside the pointer
    EXPECT_FALSE(bubble.contains(QPointF(12, 220 - 135)));  // beside it
    EXPECT_FALSE(bubble.contains(QPointF(270, 100)));       // 40 points of margin on the right
}

// The window moves by pointer minus initial, and only its top is held at that of the available
// area. In the third case 100 - 250 = -150 is raised to 25; in the fourth x becomes 100 - 550 =
// -450 and stays so.
TEST(Windows, DraggingStopsAtTheTopOfTheAvailableArea)
{
    const QRect available(0, 25, 1440, 875);
    const QRect window(100, 100, 400, 300);
    struct {
        QPoint pointer, initial, origin;
    } cases[] = {
        {{60, 60}, {50, 50}, {110, 110}},     // down and right
        {{50, -20}, {50, 50}, {100, 30}},     // up, still below the top
        {{50, -200}, {50, 50}, {100, 25}},    // up past the top: stops there
        {{-500, 700}, {50, 50}, {-450, 750}}, // left and down: not limited
    };
    for (const auto& c : cases)
        EXPECT_EQ(appRoundedCornerWindowCantDrag::draggedOrigin(window, c.pointer, c.initial, available), c.origin);
}

TEST(TitleColouringTest, ColoursStayInEveryStateAndKeepTheText)
{
    QCheckBox box("Accept <b>terms</b>");
    setCheckBox(&box, Qt::red);
    // A colour set for one group alone would be lost once the window goes inactive or the control
    // is disabled, so each group is checked.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(box.palette().color(group, QPalette::WindowText), QColor(Qt::red));
    // Markup in the caption must be neither interpreted nor stripped by the colouring.
    EXPECT_EQ(box.text(), "Accept <b>terms</b>");

    QPushButton button("Next");
    setButton(&button, Qt::white);
    EXPECT_EQ(button.palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::white));
    EXPECT_EQ(button.property("titleAlignment").toInt(), int(Qt::AlignLeft));
    setAlignButton(&button, Qt::white, Qt::AlignRight);
    EXPECT_EQ(button.property("titleAlignment").toInt(), int(Qt::AlignRight));
    // Both helpers must accept a null control and return; reaching the end of the test is the
    // check.
    setCheckBox(nullptr, Qt::red);
    setButton(nullptr, Qt::red);
}

} // namespace

// Colours written into style sheets read back as the palette colour, 8 bits a channel, alpha included.
TEST(PaletteColours, StyleSheetColoursReadBackUnchanged)
{
    // The last colour has a partial alpha and one-digit channels, where a dropped leading zero or
    // a badly rounded alpha would show up on reading back.
    const QColor colours[] = {Palette::standardRed(), Palette::fieldBorder(), Palette::fixedFieldFill(),
                              Palette::cloudFieldBorder(), Palette::white(), Palette::loadingPanel(),
                              Palette::rgb(1, 2, 3, 0.5)};
    for (const QColor& c : colours) {
        const QString written = Palette::styleSheetColor(c);
        EXPECT_EQ(QColor::fromString(written).rgba(), c.rgba()) << written.toStdString();
    }
    // An opaque colour is written in the six-digit form, without an alpha part.
    EXPECT_EQ(Palette::styleSheetColor(Palette::standardRed()), QStringLiteral("#ff0000"));
}
