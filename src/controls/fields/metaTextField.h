#pragma once
// An entry field on a white ground.

#include <QLineEdit>

class metaTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit metaTextField(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
