#pragma once
// An accessible interface of our own for every widget of one class. Qt asks each installed
// factory with the class names of a widget, its own first; the factory installed here answers for
// Widget with what make builds for it. A widget's constructor calls it: the first call installs
// the factory, the later ones do nothing.

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

template <typename Widget, QAccessibleInterface* (*make)(Widget*)>
void installAccessibleFactory()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(Widget::staticMetaObject.className()))
                if (auto* widget = qobject_cast<Widget*>(object))
                    return make(widget);
            return nullptr;
        });
        return true;
    }();
}
