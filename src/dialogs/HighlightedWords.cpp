/*
 * Collects the range of each word found and styles them all in one call; the lookups run on the
 * unchanged message, so earlier hits do not shift later positions.
 */
#include "dialogs/HighlightedWords.h"

#include "controls/base/StyledText.h"
#include "lang/HMLocalization.h"

HighlightedText highlightFirstOccurrences(const QString& message, const QStringList& words, const TextStyle& style)
{
    QList<TextRange> ranges;
    bool lastFound = false;
    for (const QString& word : words) {
        qsizetype length = 0;
        const qsizetype at = HMLocalization::indexOfWord(message, word, &length);
        lastFound = at >= 0;
        if (lastFound)
            ranges << TextRange{at, length, style};
    }
    // An empty word list ends here too.
    if (!lastFound)
        return HighlightedText{message, false};
    return HighlightedText{styledRichTextRanges(message, ranges), true};
}
