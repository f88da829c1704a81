/*
 * Gives a plain-text label its own accessibility interface, which presents it as a password field
 * that cannot be edited. The constructor installs the factory that creates the interface, and the
 * interface reads caption and text from the label at each query, so it holds no copy that could go
 * stale.
 */
#include "controls/fields/MaskedValueLabel.h"

#include "controls/base/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class MaskedValueAccessible : public QAccessibleWidget {
public:
    explicit MaskedValueAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::EditableText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // The constructor accepts nothing but a QLabel, so this downcast holds.
        const auto* label = static_cast<const QLabel*>(widget());
        switch (t) {
        case QAccessible::Name:
            return label->accessibleName(); // the caption, never the value
        case QAccessible::Value:
            return label->text(); // the bullets on screen
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        // Starting from the stock state keeps flags such as focus and visibility; the three below
        // are set on top.
        QAccessible::State st = QAccessibleWidget::state();
        st.passwordEdit = true;
        st.readOnly = true;
        st.editable = false;
        return st;
    }
};

QAccessibleInterface* accessibleLabel(MaskedValueLabel* label) { return new MaskedValueAccessible(label); }

} // namespace

MaskedValueLabel::MaskedValueLabel(QWidget* parent)
    : QLabel(parent)
{
    installAccessibleFactory<MaskedValueLabel, accessibleLabel>();
    // Keeps QLabel from detecting markup in the text and showing it as rich text.
    setTextFormat(Qt::PlainText);
}
