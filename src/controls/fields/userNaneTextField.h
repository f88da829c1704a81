#pragma once
// A stock entry field with a fine light grey rounded outline (inner half of a 1-wide line).

#include <QLineEdit>

class userNaneTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit userNaneTextField(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
