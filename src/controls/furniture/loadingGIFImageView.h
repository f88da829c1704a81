#pragma once
// An image view for an animation (a QMovie); draws as a stock image view does.

#include <QLabel>

class loadingGIFImageView : public QLabel {
    Q_OBJECT
public:
    explicit loadingGIFImageView(QWidget* parent = nullptr);
};
