#pragma once
// The process-wide text table. Every visible text is looked up here by key; the table holds
// the active language's file "lang/<CODE>.txt" from the resources folder.
//
// File format: UTF-8, lines separated by line feeds only. Each line is cut at every double
// quote; the second piece is the key, the fourth the value ("KEY" = "Value";). Lines with
// fewer than four pieces are skipped, there are no escapes, keys are case-insensitive (stored
// upper-cased), later lines win. The entry "HMLanguageDirection" sets the text direction
// ("ltr" 1, anything else 2) instead of adding an entry.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class HMLocalization {
public:
    static HMLocalization* sharedInstance();

    // Makes the code active and replaces the whole table with its file. Only the codes of
    // languageCodes() name a file; any other code (and a missing or unreadable file) leaves
    // an empty table, so every lookup returns its key.
    void setLanguage(const QString& code);

    // The text stored under the upper-cased key, or the key itself when there is none.
    QString localizedStringForKey(const QString& key) const;

    // The text of a counted key for `count`: the entry "KEY#category" of the count's plural
    // category in the active language (LanguageTraits::plural), or the key's own text (the form
    // of "other", and of every number in a language whose counted word never changes).
    QString localizedCountForKey(const QString& key, long long count) const;

    // Called at the end of every setLanguage with the new code, in the order added: what depends
    // on the language besides the texts (the faces the fonts resolve to) follows it from there.
    void addLanguageListener(std::function<void(const QString& code)> listener);

    QString getLanguage() const { return m_activeLanguage; }
    QString activeLanguage() const { return m_activeLanguage; }
    // The stored direction: 1 left to right, 2 otherwise; 1 while no file has set it.
    int languageDirection() const { return m_languageDirection == 0 ? 1 : m_languageDirection; }

    // The 22 language codes, in the order of the welcome page's list.
    static const QStringList& languageCodes();

    // Plain accessors.
    const QHash<QString, QString>& localizedStrings() const { return m_localizedStrings; }
    void setLocalizedStrings(const QHash<QString, QString>& strings) { m_localizedStrings = strings; }
    void setActiveLanguage(const QString& code) { m_activeLanguage = code; }
    void setLanguageDirection(int direction) { m_languageDirection = direction; }

    // Parses the text of a language file into `table`; sets `direction` when the text has a
    // direction entry and leaves it alone otherwise.
    static void parse(const QString& text, QHash<QString, QString>& table, int& direction);

    // The text with what a line must not split joined: a number range around a CJK range mark
    // ("%d～%d", "8 至 32": word joiners, or no-break spaces for its blanks) and a name in CJK
    // quotes (「取消」, “取消”: word joiners between its characters). Every loaded text passes it.
    static QString keepUnitsTogether(const QString& text);

    // Where `word` first stands in `text` from `from` on, word joiners between its characters
    // allowed (a quoted name is joined); -1 when it does not. `length` gets the length found.
    static qsizetype indexOfWord(const QString& text, const QString& word, qsizetype* length, qsizetype from = 0);

    HMLocalization() = default;

private:
    QHash<QString, QString> m_localizedStrings;
    QString m_activeLanguage;
    int m_languageDirection = 0;
    std::vector<std::function<void(const QString&)>> m_listeners;
};
