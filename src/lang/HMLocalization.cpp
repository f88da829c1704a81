/*
 * Holds the active language's texts in one shared table and answers look-ups from it. setLanguage
 * drives the load: the code picks a file, parse cuts it into keys and values, keepUnitsTogether
 * joins what a line must not split, and only then is the table swapped in and the listeners
 * called. Look-ups fall back step by step, from a counted form to the plain key's text and from
 * there to the key itself, so a failed load shows keys instead of blanks. indexOfWord is the
 * counterpart of the joining: it finds a word in a text that has joiners inside.
 */
#include "lang/HMLocalization.h"

#include "lang/LanguageTraits.h"
#include "platform/Resources.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

HMLocalization* HMLocalization::sharedInstance()
{
    // Function-local statics are initialised once, even under concurrent first calls.
    static HMLocalization instance;
    return &instance;
}

const QStringList& HMLocalization::languageCodes()
{
    // Also the gate for readLanguageFile: a code missing here loads no file, even when one is
    // installed.
    static const QStringList codes = {
        QStringLiteral("EN"), QStringLiteral("TW"), QStringLiteral("CN"), QStringLiteral("JP"),
        QStringLiteral("RU"), QStringLiteral("FR"), QStringLiteral("DE"), QStringLiteral("IT"),
        QStringLiteral("ES"), QStringLiteral("CZ"), QStringLiteral("DK"), QStringLiteral("GR"),
        QStringLiteral("FI"), QStringLiteral("HR"), QStringLiteral("HU"), QStringLiteral("NL_BE"),
        QStringLiteral("NO"), QStringLiteral("PL"), QStringLiteral("PT"), QStringLiteral("RO"),
        QStringLiteral("SL"), QStringLiteral("SE"),
    };
    return codes;
}

namespace {

// The whole file as UTF-8 text, or nothing when it is missing, unreadable or not valid UTF-8.
QString readLanguageFile(const QString& code)
{
    // A lower-case code finds its file too: "en" reads lang/EN.txt.
    const QString upper = code.toUpper();
    // The code picks one of the shipped files; it never becomes part of a path by itself.
    if (!HMLocalization::languageCodes().contains(upper))
        return {};
    QFile file(Resources::path(QStringLiteral("lang/") + upper + QStringLiteral(".txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() does its work only when its result is turned into a QString, so the type must stay
    // spelled out and hasError() be asked afterwards.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return text;
}

} // namespace

void HMLocalization::parse(const QString& text, QHash<QString, QString>& table, int& direction)
{
    static const QString directionKey = QStringLiteral("HMLanguageDirection");
    // The lines and pieces are views into `text`; toString() below makes the copies that outlive
    // it.
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    for (const QStringView line : lines) {
        // Pieces between double quotes: piece 2 is the key, piece 4 the value.
        const QList<QStringView> pieces = line.split(QLatin1Char('"'));
        // "KEY" = "Value"; gives five pieces: nothing, KEY, the equals sign with its blanks, Value
        // and the semicolon. A blank line gives one and is skipped.
        if (pieces.size() < 4)
            continue;
        const QStringView key = pieces.at(1);
        const QStringView value = pieces.at(3);
        // Compared as written, before the upper-casing that other keys get.
        if (key == directionKey) {
            direction = value == QLatin1String("ltr") ? 1 : 2;
            continue;
        }
        table.insert(key.toString().toUpper(), value.toString());
    }
}

// Meant to run once per text: a second pass would put further joiners into an already joined
// quoted name.
QString HMLocalization::keepUnitsTogether(const QString& text)
{
    static const QChar joiner(0x2060), noBreakSpace(0x00A0);
    // A number (or its placeholder), a CJK range mark with optional blanks, another number.
    static const QRegularExpression range(QStringLiteral("(?<=\\d|%d)( *)([～〜~至到])( *)(?=\\d|%d)"));
    // A quoted run without blanks that holds a Han, kana or full-width character.
    static const QRegularExpression quoted(
        QStringLiteral("(?<=[「『“‘])[^\\s「」『』“”‘’]*[\\x{3040}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}][^\\s「」『』“”‘’]*(?=[」』”’])"));
    if (!text.contains(range) && !text.contains(quoted))
        return text;
    QString result = text;
    // No blanks become one joiner, n blanks become n no-break spaces: "8～32" gets a joiner on
    // either side of the mark, "8 至 32" keeps its width.
    auto side = [&](const QString& blanks) { return blanks.isEmpty() ? QString(joiner) : QString(blanks.size(), noBreakSpace); };
    // Right to left, so that the offsets of the matches not yet replaced stay valid.
    QList<QRegularExpressionMatch> matches;
    for (auto it = range.globalMatch(text); it.hasNext();)
        matches.prepend(it.next());
    for (const QRegularExpressionMatch& m : matches)
        result.replace(m.capturedStart(), m.capturedLength(), side(m.captured(1)) + m.captured(2) + side(m.captured(3)));
    matches.clear();
    // Matched in `result`, not `text`, because the first pass may have shifted the offsets.
    for (auto it = quoted.globalMatch(result); it.hasNext();)
        matches.prepend(it.next());
    for (const QRegularExpressionMatch& m : matches) {
        QString joined;
        const QString name = m.captured();
        for (qsizetype i = 0; i < name.size(); ++i) {
            // 取消 becomes 取, joiner, 消. A low surrogate gets no joiner before it, as that would
            // tear its character apart.
            if (i > 0 && !name.at(i).isLowSurrogate())
                joined += joiner;
            joined += name.at(i);
        }
        result.replace(m.capturedStart(), m.capturedLength(), joined);
    }
    return result;
}

qsizetype HMLocalization::indexOfWord(const QString& text, const QString& word, qsizetype* length, qsizetype from)
{
    *length = 0;
    if (word.isEmpty())
        return -1;
    static const QChar joiner(0x2060);
    for (qsizetype at = text.indexOf(word.at(0), from); at >= 0; at = text.indexOf(word.at(0), at + 1)) {
        qsizetype i = at, w = 0;
        while (i < text.size() && w < word.size()) {
            // Joiners in the text are stepped over but counted: 取消 found in its joined form gives
            // a length of 3, so the caller can replace the whole stretch.
            if (text.at(i) == word.at(w))
                ++w;
            else if (text.at(i) != joiner || w == 0)
                break;
            ++i;
        }
        if (w == word.size()) {
            *length = i - at;
            return at;
        }
    }
    return -1;
}

void HMLocalization::setLanguage(const QString& code)
{
    m_activeLanguage = code;
    QHash<QString, QString> table;
    parse(readLanguageFile(code), table, m_languageDirection);
    for (QString& text : table)
        text = keepUnitsTogether(text);
    // Replaced before the listeners run, so they already read the new texts. A listener must not
    // add another one, since that could move the vector being walked.
    m_localizedStrings = std::move(table);
    for (const auto& listener : m_listeners)
        listener(code);
}

QString HMLocalization::localizedCountForKey(const QString& key, long long count) const
{
    // In RU a count of 3 is "few", so the entry looked up is KEY#FEW.
    const QString category = pluralCategory(traitsFor(m_activeLanguage).plural, count);
    const auto it = m_localizedStrings.constFind(key.toUpper() + QLatin1Char('#') + category.toUpper());
    return it != m_localizedStrings.cend() ? it.value() : localizedStringForKey(key);
}

void HMLocalization::addLanguageListener(std::function<void(const QString& code)> listener)
{
    m_listeners.push_back(std::move(listener));
}

QString HMLocalization::localizedStringForKey(const QString& key) const
{
    const auto it = m_localizedStrings.constFind(key.toUpper());
    return it != m_localizedStrings.cend() ? it.value() : key;
}
