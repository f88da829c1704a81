#include "controls/fields/MaskedValueLabel.h"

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
        QAccessible::State st = QAccessibleWidget::state();
        st.passwordEdit = true;
        st.readOnly = true;
        st.editable = false;
        return st;
    }
};

QAccessibleInterface* maskedValueFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("MaskedValueLabel"))
        if (auto* label = qobject_cast<MaskedValueLabel*>(object))
            return new MaskedValueAccessible(label);
    return nullptr;
}

} // namespace

MaskedValueLabel::MaskedValueLabel(QWidget* parent)
    : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(maskedValueFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setTextFormat(Qt::PlainText);
}
