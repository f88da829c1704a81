#pragma once
// Walks the tree that assistive technology reads (QAccessible) from a window down and reports the
// controls a person can use whose spoken name is empty or is not a text of the active language's
// file (nor built from one, as "Preview %@" is built with a camera's model).

#include "lang/HMLocalization.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace a11y {

// A text as it is spoken: line breaks as spaces, runs of white space as one.
inline QString spoken(const QString& text)
{
    QString s = text;
    s.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QString()); // rich text
    return s.simplified();
}

// The texts of the active language's file, whole and in their pieces (a zone list is one text
// of ";"-separated names), and those holding %@ or %d as patterns.
class Vocabulary {
public:
    Vocabulary()
    {
        const auto& table = HMLocalization::sharedInstance()->localizedStrings();
        for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
            const QString value = spoken(it.value());
            add(value);
            for (const QString& piece : it.value().split(QRegularExpression(QStringLiteral("[;\n]")), Qt::SkipEmptyParts))
                add(spoken(piece));
        }
        // A MAC address, with or without colons, or its placeholder.
        allowData(QRegularExpression(QStringLiteral("\\b([0-9a-fA-F]{2}:?){5}[0-9a-fA-F]{2}\\b|\\bx{12}\\b")));
        for (const QString& text : std::as_const(m_texts))
            if (text.size() >= 2)
                m_longestFirst << text;
        std::sort(m_longestFirst.begin(), m_longestFirst.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
    }
    // Texts that are no language's: what the devices report, units, and the names languages give
    // themselves. Matches are taken out of a name before it is read.
    void allowData(const QRegularExpression& pattern) { m_data << pattern; }

    // Whether the name is a text of the file, or built of such texts, data and numbers (a field's
    // label and its number, a format filled in).
    bool holds(const QString& name) const
    {
        QString s = spoken(name);
        if (m_texts.contains(s))
            return true;
        for (const QRegularExpression& p : m_formats)
            if (p.match(s).hasMatch())
                return true;
        for (const QRegularExpression& p : m_data)
            s.replace(p, QStringLiteral(" "));
        for (const QString& text : m_longestFirst)
            s.replace(text, QStringLiteral(" "));
        return std::none_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); });
    }

private:
    void add(const QString& value)
    {
        if (value.isEmpty())
            return;
        m_texts.insert(value);
        if (value.endsWith(u':') || value.endsWith(QChar(0xFF1A))) // a label, spoken as the name of its field
            m_texts.insert(value.chopped(1).trimmed());
        if (!value.contains(QLatin1Char('%')))
            return;
        // The text around the placeholders as it is, the placeholders as what fills them.
        static const QRegularExpression placeholder(QStringLiteral("%@|%l?d"));
        QString pattern;
        qsizetype from = 0;
        for (auto it = placeholder.globalMatch(value); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            pattern += QRegularExpression::escape(value.mid(from, m.capturedStart() - from));
            pattern += m.captured() == QLatin1String("%@") ? QStringLiteral(".+") : QStringLiteral("[0-9]+");
            from = m.capturedEnd();
        }
        pattern += QRegularExpression::escape(value.mid(from));
        m_formats << QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
    }

    QSet<QString> m_texts;
    QStringList m_longestFirst;
    QList<QRegularExpression> m_formats;
    QList<QRegularExpression> m_data;
};

// What a person can do with the node: an action other than taking the focus, or typing into it.
inline bool actionable(QAccessibleInterface* node)
{
    if (QAccessibleActionInterface* actions = node->actionInterface()) {
        QStringList names = actions->actionNames();
        names.removeAll(QAccessibleActionInterface::setFocusAction());
        if (!names.isEmpty())
            return true;
    }
    return node->role() == QAccessible::EditableText || (node->state().focusable && node->role() != QAccessible::Client);
}

// A readable path to the node for messages: roles and names from the window down.
inline QString describe(QAccessibleInterface* node)
{
    QStringList parts;
    for (QAccessibleInterface* n = node; n && parts.size() < 8; n = n->parent()) {
        const QString object = n->object() ? n->object()->objectName() : QString();
        parts.prepend(QStringLiteral("%1[%2]%3")
                          .arg(object.isEmpty() ? QStringLiteral("?") : object)
                          .arg(int(n->role()), 0, 16)
                          .arg(n->text(QAccessible::Name).isEmpty() ? QString() : QStringLiteral(" \"") + n->text(QAccessible::Name) + u'"'));
    }
    return parts.join(QStringLiteral(" > "));
}

// Visits every node shown to assistive technology below root (the invisible ones and what they
// hold are skipped, as screen readers skip them).
inline void visit(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& at)
{
    QSet<QAccessibleInterface*> seen;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        if (!node || !node->isValid() || seen.contains(node) || depth > 40 || node->state().invisible)
            return;
        seen.insert(node);
        at(node);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(root, 0);
}

// The faults of the tree below the window: an actionable node with an empty name, or a name or a
// description not of the language's file.
inline QStringList faults(QObject* window, const Vocabulary& words)
{
    QStringList found;
    visit(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* node) {
        if (!actionable(node) || node->state().disabled)
            return;
        const QString name = node->text(QAccessible::Name);
        if (spoken(name).isEmpty())
            found << QStringLiteral("no name: ") + describe(node);
        else if (!words.holds(name))
            found << QStringLiteral("name \"%1\" is not of the language: %2").arg(name, describe(node));
        const QString description = node->text(QAccessible::Description);
        if (!spoken(description).isEmpty() && !words.holds(description))
            found << QStringLiteral("description \"%1\" is not of the language: %2").arg(description, describe(node));
    });
    return found;
}

// The first node below root whose role and name are these.
inline QAccessibleInterface* find(QAccessibleInterface* root, QAccessible::Role role, const QString& name = {})
{
    QAccessibleInterface* hit = nullptr;
    visit(root, [&](QAccessibleInterface* node) {
        if (!hit && node->role() == role && (name.isNull() || node->text(QAccessible::Name) == name))
            hit = node;
    });
    return hit;
}

} // namespace a11y
