/*
 * Draws the label's pixmap, shrunk to fit if needed, over a card that depends on the install step.
 */
#include "controls/backgrounds/backgroundForInstallImage.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Palette.h"

#include <QPainter>

backgroundForInstallImage::backgroundForInstallImage(QWidget* parent)
    : QLabel(parent)
{
}

void backgroundForInstallImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_installStep != 0) {
        const QPainterPath card = CellDrawing::roundedRect(rect(), 10);
        // The clip also stays on for the picture below, so its corners follow the card's.
        p.setClipPath(card);
        p.fillPath(card, Qt::white);
        // Only the inner half of the outline shows inside the clip.
        p.strokePath(card, QPen(Palette::installCardOutline(), 1));
    }
    CellDrawing::drawImageLikeImageView(p, rect(), pixmap());
}
