// The self-drawn styled label against a QLabel given the same styles as rich text: the same
// pixels, the same text for assistive technology.

#include "controls/base/Fonts.h"
#include "controls/base/StyledText.h"
#include "controls/base/StyledTextLabel.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QImage picture(QLabel& label)
{
    label.setAutoFillBackground(true);
    QPalette white = label.palette();
    white.setColor(QPalette::Window, Qt::white);
    label.setPalette(white);
    // Both pictures end in the same format without alpha, so the comparison depends on visible
    // colours alone. The white ground set above keeps the theme's window colour out of it.
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The two labels, alike but for how they are given the styled text.
void prepare(QLabel& label, const QSize& size, Qt::Alignment alignment)
{
    label.resize(size);
    // With the width fixed by the size, wrapping makes the line breaks part of the comparison: a
    // run measured slightly differently would move a word to another line.
    label.setWordWrap(true);
    label.setAlignment(alignment);
    // This font remains for text that no style covers, which matters in the case without a base.
    label.setFont(pixelFont(QStringLiteral("Lucida Grande"), 13));
}

} // namespace

TEST(StyledTextLabel, DrawsAsTheRichTextLabelAndReadsAsItsText)
{
    // Runs first, before any label has its font or is drawn, so both labels of each case work
    // under the same font setup.
    installFontSubstitutions();
    const QColor grey(92, 92, 92);
    const TextStyle base{QStringLiteral("Verdana"), 15, grey, false, false};
    const TextStyle strong{QStringLiteral("Arial Rounded MT Bold"), 15, grey, true, false};
    // This style names no family and no size, and the next one no colour, so both painters have to
    // settle the open parts in the same way.
    const TextStyle red{QString(), 0, QColor(200, 0, 0), false, false};
    const TextStyle raised{QStringLiteral("Verdana"), 11, QColor(), false, true};
    struct Case {
        const char* name;
        const char* text;
        // Runs name their text by its words, not by position; rangesOfRuns finds the places in the
        // text for the drawn label.
        QList<TextRun> runs;
        bool hasBase;
        QSize size;
        Qt::Alignment alignment;
    };
    // In the last case the runs overlap: "Next, then" covers characters 6 to 15 and "then Finish"
    // 12 to 22, so "then" at 12 to 15 belongs to both and shows which one wins.
    const Case cases[] = {
        {"English, the product phrase bold",
         "Thank you for choosing the Zarvo NVR (HVQ-540L). This wizard guides you through installing the hardware, "
         "finding the recorder on your network, setting its password, time zone and hard disks.",
         {TextRun{QStringLiteral("Zarvo NVR (HVQ-540L)"), strong}}, true, QSize(480, 130), Qt::AlignLeft | Qt::AlignTop},
        {"Greek, wrapped narrow",
         "\xce\x95\xcf\x85\xcf\x87\xce\xb1\xcf\x81\xce\xb9\xcf\x83\xcf\x84\xce\xbf\xcf\x8d\xce\xbc\xce\xb5 \xcf\x80\xce\xbf\xcf\x85 "
         "\xce\xb5\xcf\x80\xce\xb9\xce\xbb\xce\xad\xce\xbe\xce\xb1\xcf\x84\xce\xb5 \xcf\x84\xce\xbf (HVQ-540L) \xcf\x84\xce\xb7\xcf\x82 Zarvo.",
         {TextRun{QStringLiteral("(HVQ-540L)"), strong}}, true, QSize(160, 130), Qt::AlignLeft | Qt::AlignTop},
        {"Russian and Japanese, two spaces and a line break",
         "\xd0\xa1\xd0\xbf\xd0\xb0\xd1\x81\xd0\xb8\xd0\xb1\xd0\xbe  (HVQ-540L)\n\xe3\x81\x82\xe3\x82\x8a\xe3\x81\x8c\xe3\x81\xa8\xe3\x81\x86 "
         "\xe3\x81\x94\xe3\x81\x96\xe3\x81\x84\xe3\x81\xbe\xe3\x81\x99",
         {TextRun{QStringLiteral("(HVQ-540L)"), strong}}, true, QSize(300, 90), Qt::AlignLeft | Qt::AlignTop},
        {"no base, a coloured and a raised run, later runs over earlier ones, centred",
         "Press Next, then Finish\xc2\xae to end.",
         {TextRun{QStringLiteral("Next, then"), red}, TextRun{QStringLiteral("then Finish"), strong},
          TextRun{QString::fromUtf8("\xc2\xae"), raised}},
         false, QSize(240, 80), Qt::AlignHCenter | Qt::AlignVCenter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        QLabel rich;
        prepare(rich, c.size, c.alignment);
        rich.setTextFormat(Qt::RichText);
        // Both labels get the same text, runs and base, here as markup and below as ranges. A null
        // pointer stands for no base.
        rich.setText(styledRichText(text, c.runs, c.hasBase ? &base : nullptr));
        StyledTextLabel drawn;
        prepare(drawn, c.size, c.alignment);
        drawn.setStyledText(text, rangesOfRuns(text, c.runs), c.hasBase ? &base : nullptr);
        // Without this check, a label that fell back to plain drawing would only show up as an
        // unexplained pixel difference.
        ASSERT_TRUE(drawn.isStyled());

        const QImage expected = picture(rich);
        const QImage got = picture(drawn);
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_TRUE(got == expected);
        EXPECT_NE(got, QImage(got.size(), got.format()));
        // On a mismatch the two pictures can be kept for comparison by eye, in a folder that must
        // already exist. The first seven characters of the case name tell the files apart, as in
        // "English-rich.png" and "English-drawn.png".
        if (got != expected && qEnvironmentVariableIsSet("WIZARD_SCREENSHOT_DIR")) {
            const QString dir = qEnvironmentVariable("WIZARD_SCREENSHOT_DIR") + u'/';
            expected.save(dir + QLatin1String(c.name).left(7) + QStringLiteral("-rich.png"));
            got.save(dir + QLatin1String(c.name).left(7) + QStringLiteral("-drawn.png"));
        }

        // Assistive technology reads the same text from both.
        EXPECT_EQ(drawn.text(), text);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&drawn);
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(&rich);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->role(), b->role());
        // The rich label holds markup, yet its name is read as plain text, so the drawn label must
        // not expose ranges or tags either.
        EXPECT_EQ(a->text(QAccessible::Name), b->text(QAccessible::Name));
    }

    // A text set afterwards as a label's own shows plainly, as a QLabel shows it.
    StyledTextLabel drawn;
    prepare(drawn, QSize(200, 40), Qt::AlignLeft | Qt::AlignTop);
    // An empty list of ranges with a base styles the whole text in the base style, which the next
    // call has to remove.
    drawn.setStyledText(QStringLiteral("Zarvo NVR"), {}, &base);
    drawn.setText(QStringLiteral("Plain"));
    EXPECT_FALSE(drawn.isStyled());
    QLabel plain(QStringLiteral("Plain"));
    prepare(plain, QSize(200, 40), Qt::AlignLeft | Qt::AlignTop);
    // Any family, size or colour left over from the base would show as a difference from the label
    // that never had a style.
    EXPECT_TRUE(picture(drawn) == picture(plain));
}
