/*
 * Presents check boxes, radio buttons and push buttons to assistive technology. The factory wraps
 * a matching button in an interface that stores no button state of its own: role, name and state
 * are read from the button at each query, so later changes show. Actions travel the other way, as
 * a queued click on the button.
 */
#include "controls/base/AccessibleButton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>

namespace {

class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    // Exclusive by either route: autoExclusive, which QRadioButton turns on by default and which
    // works among siblings, or membership of an exclusive group.
    bool exclusive() const
    {
        const QAbstractButton* b = button();
        return b->autoExclusive() || (b->group() && b->group()->exclusive());
    }
    QAccessible::Role role() const override
    {
        if (!button()->isCheckable())
            return QAccessible::Button;
        return exclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // A name set explicitly wins and is returned unchanged, ampersands included.
        if (!button()->accessibleName().isEmpty())
            return button()->accessibleName();
        // The text as shown: mnemonic marks out, "&&" an ampersand, lines joined.
        QString name = button()->text();
        // The pair is parked as a control character first, or the next step would remove both
        // halves: "&Save && Exit" becomes "Save & Exit".
        name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        name.remove(QLatin1Char('&'));
        name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        // Pressed means held down at this moment; a ticked button reports that through checked
        // instead.
        s.pressed = b->isDown();
        if (b->isCheckable()) {
            s.checkable = true;
            s.checked = b->isChecked();
        }
        if (const auto* push = qobject_cast<const QPushButton*>(b); push && push->isDefault())
            s.defaultButton = true;
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button lists neither press nor toggle, just what the base class offers.
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Both names are accepted whatever the role, and a disabled button swallows them without
        // passing them to the base class.
        if (action == pressAction() || action == toggleAction()) {
            // Bound to the button: one that is gone by the next turn clicks nothing.
            if (widget()->isEnabled())
                QMetaObject::invokeMethod(button(), [b = button()] { b->click(); }, Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Check boxes, radio buttons and push buttons of any class (a push button may be made checkable
// after it was first asked about); a push button with a menu, and every other button, is Qt's.
QAccessibleInterface* buttonFactory(const QString& className, QObject* object)
{
    auto* button = qobject_cast<QAbstractButton*>(object);
    // Qt asks with the most derived class name first and then with those of the base classes.
    // Answering the first one catches subclasses too, before a factory for a base class gets its
    // turn.
    if (!button || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* push = qobject_cast<QPushButton*>(button);
    // Qt's accessibility cache takes ownership of the returned interface.
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button) || (push && !push->menu()))
        return new AccessibleButton(button);
    return nullptr;
}

} // namespace

void installAccessibleButtons() { QAccessible::installFactory(buttonFactory); }
