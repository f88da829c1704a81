#pragma once
// Walks the tree that assistive technology reads (QAccessible) from a window down and reports the
// controls a person can use whose spoken name is empty or is not a text of the active language's
// file (nor built from one, as "Preview %@" is built with a camera's model); and goes round the
// window with Tab, reporting controls Tab never reaches, a control that keeps the focus, and a
// round that does not read the window top to bottom, left to right.

#include "controls/base/ReadingOrder.h"
#include "lang/HMLocalization.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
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

// The faults of the tree below the window: an actionable node with an empty name, a name or a
// description not of the language's file, or a description that is a bare number.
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
        else if (static const QRegularExpression number(QStringLiteral("^[0-9 ]+$")); number.match(spoken(description)).hasMatch())
            found << QStringLiteral("description \"%1\" says nothing: %2").arg(description, describe(node));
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

// The exclusive choices the button is one of, itself included (Tab stops once on the set, the
// arrows move within it); empty for any other control.
inline QList<QAbstractButton*> choiceSet(QWidget* w)
{
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || !button->isCheckable())
        return {};
    if (button->group() && button->group()->exclusive())
        return button->group()->buttons();
    if (button->autoExclusive() && button->parentWidget())
        return button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    return {};
}

// The controls of the window that Tab may reach: shown, enabled, taking focus by Tab.
inline QList<QWidget*> tabStops(QWidget* window)
{
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !w->focusProxy())
            stops << w;
    return stops;
}

inline QString widgetName(const QWidget* w)
{
    const QString name = w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

// One round of Tab from the first control in reading order, by the keys as a person presses
// them. What it finds wrong: a control Tab leaves where it is, controls the round never reaches,
// and each step that goes back up or to the left (the round's last step, back to the start,
// aside). The focus ends where it was.
inline QStringList tabFaults(QWidget* window)
{
    QStringList found;
    const QList<QWidget*> stops = tabStops(window);
    if (stops.size() < 2)
        return found;
    QWidget* const before = window->focusWidget();
    QWidget* start = *std::min_element(stops.begin(), stops.end(), readsBefore);
    start->setFocus(Qt::TabFocusReason);
    QList<QWidget*> round{start};
    for (qsizetype i = 0; i <= stops.size(); ++i) {
        QWidget* at = window->focusWidget();
        if (!at)
            break;
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = window->focusWidget();
        if (next == at) {
            found << QStringLiteral("Tab stays on ") + widgetName(at);
            break;
        }
        if (!next || next == start)
            break;
        if (round.contains(next)) {
            found << QStringLiteral("Tab goes round without coming back to ") + widgetName(start);
            break;
        }
        round << next;
    }
    const auto reached = [&round](QWidget* w) {
        const QList<QAbstractButton*> set = choiceSet(w);
        return round.contains(w) || std::any_of(set.begin(), set.end(), [&round](QAbstractButton* b) { return round.contains(b); });
    };
    for (QWidget* w : stops)
        if (!reached(w))
            found << QStringLiteral("Tab never reaches ") + widgetName(w);
    for (qsizetype i = 1; i < round.size(); ++i)
        if (readsBefore(round.at(i), round.at(i - 1)))
            found << QStringLiteral("Tab goes back from %1 to %2").arg(widgetName(round.at(i - 1)), widgetName(round.at(i)));
    if (before)
        before->setFocus(Qt::OtherFocusReason);
    return found;
}

} // namespace a11y
