#pragma once
// A stock label with a 2-point light grey line along its bottom edge (half of it inside).

#include <QLabel>

class underlineTableViewCell : public QLabel {
    Q_OBJECT
public:
    explicit underlineTableViewCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
