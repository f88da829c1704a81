#include "dialogs/HighlightedWords.h"

#include "controls/base/StyledText.h"

HighlightedText highlightFirstOccurrences(const QString& message, const QStringList& words, const TextStyle& style)
{
    QList<TextRange> ranges;
    bool lastFound = false;
    for (const QString& word : words) {
        const qsizetype at = word.isEmpty() ? -1 : message.indexOf(word);
        lastFound = at >= 0;
        if (lastFound)
            ranges << TextRange{at, word.size(), style};
    }
    if (!lastFound)
        return HighlightedText{message, false};
    return HighlightedText{styledRichTextRanges(message, ranges), true};
}
