/*
 * Turns a text and its styles into HTML for a rich-text label. Runs are resolved to positions, the
 * positions are cut into pieces with one winning range each, and each piece is escaped and wrapped
 * in a span with its style as CSS. Pieces do not overlap, so the spans of ranges sit side by side
 * within the optional base span. StyledTextLabel builds its formats from the same pieces, so both
 * settle overlaps alike.
 */
#include "controls/base/StyledText.h"
#include "controls/base/FontFamilies.h"

#include <QStringList>
#include <vector>

namespace {
// Family, size and colour are left out when unset and so come from the surrounding span. The
// weight is always written: a range that is not bold switches off a bold base.
QString css(const TextStyle& s)
{
    QStringList parts;
    if (!s.family.isEmpty()) {
        QStringList families;
        // An apostrophe within a name would end the quoted family name early.
        for (const QString& family : resolvedFamilies(s.family))
            families << QStringLiteral("'%1'").arg(QString(family).remove(QLatin1Char('\'')));
        parts << QStringLiteral("font-family:") + families.join(QLatin1Char(','));
    }
    if (s.pixelSize > 0)
        parts << QStringLiteral("font-size:%1px").arg(s.pixelSize);
    if (s.color.isValid())
        parts << QStringLiteral("color:%1").arg(s.color.name(QColor::HexRgb));
    parts << (s.bold ? QStringLiteral("font-weight:bold") : QStringLiteral("font-weight:normal"));
    if (s.superscript)
        parts << QStringLiteral("vertical-align:super");
    return parts.join(QLatin1Char(';'));
}
} // namespace

QString plainAsRichText(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    // Must follow the escaping, which would otherwise turn the inserted tags into visible text.
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return escaped;
}

QList<StyledPiece> styledPieces(const QString& text, const QList<TextRange>& ranges)
{
    // Per character: the index of the last range covering it, or -1.
    std::vector<int> owner(static_cast<std::size_t>(text.size()), -1);
    for (int r = 0; r < ranges.size(); ++r) {
        const TextRange& range = ranges[r];
        // A range reaching past either end is dropped whole, not shortened.
        if (range.start < 0 || range.length <= 0 || range.start + range.length > text.size())
            continue;
        // Later ranges overwrite earlier ones. In "abcdef", ranges 0 to 3 and 2 to 3 give the
        // owners 0 0 1 1 -1 -1, hence three pieces of two characters.
        for (qsizetype i = range.start; i < range.start + range.length; ++i)
            owner[static_cast<std::size_t>(i)] = r;
    }
    QList<StyledPiece> pieces;
    qsizetype i = 0;
    while (i < text.size()) {
        const int who = owner[static_cast<std::size_t>(i)];
        qsizetype j = i;
        while (j < text.size() && owner[static_cast<std::size_t>(j)] == who)
            ++j;
        pieces << StyledPiece{i, j - i, who};
        i = j;
    }
    return pieces;
}

QString styledRichTextRanges(const QString& text, const QList<TextRange>& ranges, const TextStyle* base)
{
    // Spaces are kept as written (the model name is followed by two).
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    if (base)
        html += QStringLiteral("<span style=\"%1\">").arg(css(*base));
    for (const StyledPiece& piece : styledPieces(text, ranges)) {
        const QString escaped = plainAsRichText(text.mid(piece.start, piece.length));
        if (piece.range < 0)
            html += escaped;
        else
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(css(ranges[piece.range].style), escaped);
    }
    if (base)
        html += QStringLiteral("</span>");
    html += QStringLiteral("</span>");
    return html;
}

QList<TextRange> rangesOfRuns(const QString& text, const QList<TextRun>& runs)
{
    QList<TextRange> ranges;
    for (const TextRun& run : runs) {
        if (run.text.isEmpty())
            continue;
        const qsizetype at = text.indexOf(run.text); // literal, case-sensitive
        if (at < 0)
            continue;
        // Skipped runs leave no entry, so a range's index can differ from its run's. Two runs with
        // the same text get the same place, and the later style wins.
        ranges << TextRange{at, run.text.size(), run.style};
    }
    return ranges;
}

QString styledRichText(const QString& text, const QList<TextRun>& runs, const TextStyle* base)
{
    return styledRichTextRanges(text, rangesOfRuns(text, runs), base);
}
