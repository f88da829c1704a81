#pragma once
// A stock text view with no look or behaviour of its own.

#include <QTextEdit>

class timeZoneTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit timeZoneTextView(QWidget* parent = nullptr)
        : QTextEdit(parent)
    {
    }
};
