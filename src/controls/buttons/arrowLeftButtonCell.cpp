/*
 * Paints the step button pointing left from shared pieces: chevron, label, then focus mark.
 */
#include "controls/buttons/arrowLeftButtonCell.h"

#include "controls/furniture/StepPieces.h"
#include "controls/base/Localized.h"

#include <QPainter>

arrowLeftButtonCell::arrowLeftButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(L(QStringLiteral("APP_Back")));
}

void arrowLeftButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The sign gives the direction; arrowRightButtonCell passes 1.
    StepPieces::drawChevron(p, size(), -1);
    StepPieces::drawLabel(p, this);
    StepPieces::drawFocus(p, this);
}
