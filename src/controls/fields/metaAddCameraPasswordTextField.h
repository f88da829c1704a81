#pragma once
// An entry field on a red ground (the stock field drawn over it).

#include <QLineEdit>

class metaAddCameraPasswordTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit metaAddCameraPasswordTextField(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
