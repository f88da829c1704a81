#pragma once
// The first text button of the title row: white face, grey Verdana 11 title centred as a block,
// underlined while the pointer is over it (see hoverStateButton).

#include "controls/hoverStateButton.h"

class mainWindowFirstButtonCell : public hoverStateButton {
    Q_OBJECT
public:
    explicit mainWindowFirstButtonCell(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The title drawing shared with mainWindowMiddleButtonCell.
    void paintTitleRowFace(bool separator);
};
