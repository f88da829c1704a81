#pragma once
// Messages whose button words are picked out: the first occurrence of each word gets the
// highlight style, the rest of the message keeps the label's own look.

#include <QString>
#include <QStringList>

struct TextStyle;

struct HighlightedText {
    QString text; // rich text when rich, else the message unchanged
    bool rich = false;
};

// Looks the words up in order (literally, case-sensitive) and styles the first occurrence of
// each word found. The last word decides: when it is missing (or empty) the whole message is
// shown plain, dropping the styles of the words before it; when it is found, every word found
// is styled.
HighlightedText highlightFirstOccurrences(const QString& message, const QStringList& words, const TextStyle& style);
