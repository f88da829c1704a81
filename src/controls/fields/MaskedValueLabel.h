#pragma once
// A label that shows a masked password (one bullet per character; it never holds the clear
// text). To assistive technology it is a protected, read-only text field: named by its caption,
// its value the bullets it shows, so nothing reveals more than the screen does.

#include <QLabel>

class MaskedValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit MaskedValueLabel(QWidget* parent = nullptr);
};
