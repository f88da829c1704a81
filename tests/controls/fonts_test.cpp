// The faces text resolves to in each language: Han characters, kana and full-width punctuation
// take the language's own CJK face, in the fonts the drawing asks for by name and in the
// application's default font, also after a switch from another language.

#include "controls/base/Fonts.h"
#include "lang/HMLocalization.h"
#include "lang/LanguageTraits.h"

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The faces the glyphs of `text` are drawn with in `font`.
QStringList facesOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        if (!faces.contains(run.rawFont().familyName()))
            faces << run.rawFont().familyName();
    return faces;
}

} // namespace

TEST(Fonts, EachLanguageDrawsCjkWithItsOwnFace)
{
    installFontSubstitutions();
    const std::map<QString, QString> expected = {
        {QStringLiteral("JP"), QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("TW"), QStringLiteral("Noto Sans CJK TC")},
        {QStringLiteral("CN"), QStringLiteral("Noto Sans CJK SC")},
    };
    // Han, kana and the full-width comma and full stop, whose places differ between the faces.
    const QString cjk = QString::fromUtf8("戻る次へ，。");
    HMLocalization* localization = HMLocalization::sharedInstance();
    // Through every language and back, so that each face is resolved after a different one was.
    QStringList order = HMLocalization::languageCodes();
    order << QStringLiteral("JP") << QStringLiteral("CN") << QStringLiteral("TW") << QStringLiteral("EN");
    for (const QString& code : order) {
        localization->setLanguage(code);
        const auto it = expected.find(code);
        const QString face = it != expected.end() ? it->second : QStringLiteral("Noto Sans CJK SC");
        EXPECT_EQ(traitsFor(code).cjkFamily, face) << qPrintable(code);
        EXPECT_EQ(activeCjkFamily(), face) << qPrintable(code);
        EXPECT_EQ(QFontInfo(pixelFont(face, 14)).family(), face) << qPrintable(code);
        for (const QFont& font : {pixelFont(QStringLiteral("Verdana"), 14), pixelFont(QStringLiteral("Arial"), 13, true),
                                  QApplication::font(), QFont(), pixelFont(QStringLiteral("Lucida Grande"), 13)})
            EXPECT_EQ(facesOf(cjk, font).join(QLatin1Char(',')).toStdString(), face.toStdString()) << qPrintable(code) << " " << qPrintable(font.family());
        // Latin text keeps its stand-in face.
        EXPECT_EQ(QFontInfo(pixelFont(QStringLiteral("Verdana"), 14)).family(), QStringLiteral("DejaVu Sans"));
    }
}
