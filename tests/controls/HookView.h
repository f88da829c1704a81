#pragma once
// A view that writes its name down each time its box shows it (and then runs onShown).

#include <QStringList>
#include <QWidget>
#include <functional>

class HookView : public QWidget {
    Q_OBJECT
public:
    HookView(QStringList& calls, const QString& name, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_calls(calls)
    {
        setObjectName(name);
    }

    std::function<void()> onShown;

public slots:
    void pageShown()
    {
        m_calls << objectName();
        if (onShown)
            onShown();
    }

private:
    QStringList& m_calls;
};
