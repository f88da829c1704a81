#pragma once
// The time-zone selector: a stock toggle button (its title is the chosen zone, its checked
// state whether the list is open) drawn as a white, finely bordered field with the title in grey
// from x 25 and an arrow square at the right end.

#include <QPushButton>

class timezoneSelectButtonCell : public QPushButton {
    Q_OBJECT
public:
    explicit timezoneSelectButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
