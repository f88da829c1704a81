#pragma once
// Drawing shared by the step-indicator buttons: the stock label (icon and title) over a shape.

#include <QSizeF>

class QPushButton;
class QPainter;

namespace StepPieces {
// The teal chevron of the arrow pieces, centred in `size`, its tip 10 points to the right
// (`towards` 1) or to the left (-1) of the centre.
void drawChevron(QPainter& painter, QSizeF size, int towards);
void drawLabel(QPainter& painter, QPushButton* button);
void drawFocus(QPainter& painter, QPushButton* button);
}
