#pragma once
// The terms text: a stock read-only text view inside a 2-point light grey outline. Its text is
// plain text.

#include <QPlainTextEdit>

class myzarvoServiceEulaTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit myzarvoServiceEulaTextView(QWidget* parent = nullptr);
};
