#pragma once
// An image view behind a loading message; draws its picture as a stock image view does.

#include <QLabel>

class loadingBackgroundImageView : public QLabel {
    Q_OBJECT
public:
    explicit loadingBackgroundImageView(QWidget* parent = nullptr);
};
