#pragma once
// A banded page background: white-to-grey over the upper four fifths, solid grey in the bottom fifth.

#include <QWidget>

class windowBackground : public QWidget {
    Q_OBJECT
public:
    explicit windowBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
