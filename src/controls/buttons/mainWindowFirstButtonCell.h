#pragma once
// The first text button of the title row: white face, grey Verdana 11 title centred as a block,
// underlined while the pointer is over it (see hoverStateButton).

#include "controls/buttons/hoverStateButton.h"

class mainWindowFirstButtonCell : public hoverStateButton {
    Q_OBJECT
public:
    explicit mainWindowFirstButtonCell(QWidget* parent = nullptr);

    // The width that fits the drawn title: its width in the title font plus the button's padding
    // on both sides, wide enough that the title row's trim of 15 still leaves a margin.
    int fittedWidth() const;
    static constexpr int kPadding = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The title drawing shared with mainWindowMiddleButtonCell.
    void paintTitleRowFace(bool separator);
};
