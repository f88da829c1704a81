#pragma once
// The language selector: a stock combo box drawn as a white, finely bordered field with the
// selected language centred in black and an arrow square at the right end.

#include <QComboBox>

class languageSelectPopUpButtonCell : public QComboBox {
    Q_OBJECT
public:
    explicit languageSelectPopUpButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
