#pragma once
// A stock plain-text label with no look of its own.

#include <QLabel>

class titleTextField : public QLabel {
    Q_OBJECT
public:
    explicit titleTextField(QWidget* parent = nullptr)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
    }
};
