#pragma once
// What the widget tests of every folder share: controls found by their outlet names, language
// tables loaded straight into the shared localization object, a log of the pages' announcements
// and the dialogs' dimming, a read-out of styled texts, and actions taken as assistive
// technology takes them.

#include "lang/HMLocalization.h"
#include "dialogs/DialogRunner.h"

#include <QAccessible>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QInputMethodEvent>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <QTextFragment>
#include <QWidget>
#include <functional>
#include <memory>

// The named control of a page, window or dialog (outlet names are object names); the test
// program stops when it is missing. The parent may be given as a pointer, a reference or a
// unique_ptr.
inline const QObject* asObject(const QObject* o) { return o; }
inline const QObject* asObject(const QObject& o) { return &o; }
template <typename P>
const QObject* asObject(const std::unique_ptr<P>& p)
{
    return p.get();
}

template <typename T = QWidget, typename P>
T* named(const P& parent, const QString& name)
{
    T* found = asObject(parent)->template findChild<T*>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

template <typename T = QWidget, typename P>
T* named(const P& parent, const char* name)
{
    return named<T>(parent, QString::fromLatin1(name));
}

// Types into a field as a person does: letters with a key of their own as key clicks, the others
// (Cyrillic, Greek, CJK) one by one as an input method commits them.
inline void typeText(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(field, &commit);
        }
    }
}

// Does a control's accessible action (Press, Toggle) as assistive technology does, then lets the
// click run, which follows on the next turn of the event loop.
inline void doAccessibleAction(QObject* control, const QString& action)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
    if (node && node->actionInterface())
        node->actionInterface()->doAction(action);
    QCoreApplication::processEvents();
}

// Makes `code` the active language with the given texts (keys in any case) as its whole table.
inline void useTexts(const QString& code, const QHash<QString, QString>& texts = {})
{
    HMLocalization* l = HMLocalization::sharedInstance();
    l->setActiveLanguage(code);
    QHash<QString, QString> upper;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    l->setLocalizedStrings(upper);
}

// Writes down, in order, what it hears, into its own entries or into a log the test shares with
// other recorders: the announcements (changeReminder: the page's name) of the pages it is told
// to hear, and, when it hears the dimming, each dialog's greyViewCovered as its text ("YES",
// "YES2", "NO"), or as `entry` makes it.
class AnnouncementLog : public QObject {
public:
    using DimmingEntry = std::function<QString(const DiagWindowController* dialog, Dimming dimming)>;
    enum class Dimmings { Heard, NotHeard };

    // Its own entries are named only once the object is whole (binding them from a member
    // initializer touched the object before its QObject part was built).
    explicit AnnouncementLog(Dimmings dimmings = Dimmings::Heard)
    {
        m_into = &entries;
        if (dimmings == Dimmings::Heard)
            hearDimming();
    }
    AnnouncementLog(QStringList& into, Dimmings dimmings)
        : m_into(&into)
    {
        if (dimmings == Dimmings::Heard)
            hearDimming();
    }

    // Hears one more page's announcements.
    template <typename Page>
    AnnouncementLog& hear(Page* page)
    {
        connect(page, &Page::changeReminder, this, [this](const QString& steps) { *m_into << steps; });
        return *this;
    }

    // Hears the dialogs that load from now on, each dimming written down as `entry` makes it.
    AnnouncementLog& hearDimming(DimmingEntry entry = [](const DiagWindowController*, Dimming d) { return greyViewCoveredText(d); })
    {
        DialogRunner::addDimmingReceiver(this, [this, entry](DiagWindowController* dialog, Dimming d) { *m_into << entry(dialog, d); });
        return *this;
    }

    QStringList entries;

private:
    QStringList* m_into = nullptr;
};

// One run of a styled text: its characters and how they are drawn.
struct StyledRun {
    QString text;
    bool bold = false;
    QColor color;
    int pixelSize = 0;
};

inline QList<StyledRun> styledRuns(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QList<StyledRun> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            runs << StyledRun{f.text(), format.fontWeight() >= QFont::Bold,
                              format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(),
                              format.font().pixelSize()};
        }
    }
    return runs;
}

inline QString plainOf(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// The characters drawn bold, run after run.
inline QStringList boldParts(const QString& html)
{
    QStringList parts;
    for (const StyledRun& r : styledRuns(html))
        if (r.bold)
            parts << r.text;
    return parts;
}
