#pragma once
// A stock plain-text label with no look of its own.

#include <QLabel>

class welcomeMetaTextField : public QLabel {
    Q_OBJECT
public:
    explicit welcomeMetaTextField(QWidget* parent = nullptr)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
    }
};
