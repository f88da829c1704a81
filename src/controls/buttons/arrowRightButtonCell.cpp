/*
 * Paints the step button pointing right from shared pieces: chevron, label, then focus mark.
 */
#include "controls/buttons/arrowRightButtonCell.h"

#include "controls/furniture/StepPieces.h"
#include "controls/base/Localized.h"

#include <QPainter>

arrowRightButtonCell::arrowRightButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(L(QStringLiteral("APP_Next")));
}

void arrowRightButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The sign gives the direction; arrowLeftButtonCell passes -1.
    StepPieces::drawChevron(p, size(), 1);
    StepPieces::drawLabel(p, this);
    StepPieces::drawFocus(p, this);
}
