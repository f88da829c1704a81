#pragma once
// Drawing shared by the step-indicator buttons: the stock label (icon and title) over a shape.

class QPushButton;
class QPainter;

namespace StepPieces {
void drawLabel(QPainter& painter, QPushButton* button);
void drawFocus(QPainter& painter, QPushButton* button);
}
