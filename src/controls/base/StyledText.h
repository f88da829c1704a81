#pragma once
// Styled label texts built from escaped pieces: the base style covers the whole text, and each
// run styles the first literal occurrence of its text (later runs win where runs overlap).
// Nothing of the text is ever read as markup or as a pattern; runs whose text does not occur
// (or is empty) are skipped. The result is rich text for a QLabel with Qt::RichText.

#include <QColor>
#include <QList>
#include <QString>

struct TextStyle {
    QString family;     // empty: keep the label's own
    int pixelSize = 0;  // 0: keep
    QColor color;       // invalid: keep
    bool bold = false;
    bool superscript = false;
};

struct TextRun {
    QString text;       // the first occurrence of this text is styled
    TextStyle style;
};

// hasBase false: characters outside every run keep the label's own font and colour.
QString styledRichText(const QString& text, const QList<TextRun>& runs, const TextStyle* base = nullptr);

// The same for a range given by position.
struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    TextStyle style;
};
QString styledRichTextRanges(const QString& text, const QList<TextRange>& ranges, const TextStyle* base = nullptr);

// The ranges the runs style: each at the first literal occurrence of its text.
QList<TextRange> rangesOfRuns(const QString& text, const QList<TextRun>& runs);

// The text cut into pieces that each keep one style: range is the index of the last range
// covering the piece (later ranges win), -1 where none does. Ranges outside the text are skipped.
struct StyledPiece {
    qsizetype start = 0;
    qsizetype length = 0;
    int range = -1;
};
QList<StyledPiece> styledPieces(const QString& text, const QList<TextRange>& ranges);

// Plain text as rich text: escaped, line breaks kept.
QString plainAsRichText(const QString& text);
