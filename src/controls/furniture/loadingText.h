#pragma once
// A translucent dark patch: it fills itself with #3B3B3B at alpha 0.3 and never shows its text.

#include <QLabel>

class loadingText : public QLabel {
    Q_OBJECT
public:
    explicit loadingText(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
