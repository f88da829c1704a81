/*
 * Strokes a rounded border over the finished field, and a red one on top of it when
 * m_errorHappened is set. It hooks into drawOver, the last step of paddedEntryField's painting, so
 * the stock drawing cannot cover the border.
 */
#include "controls/fields/paddingFormWithButtonSecureTextFieldCell.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/PaletteLists.h"

#include <QPainter>

paddingFormWithButtonSecureTextFieldCell::paddingFormWithButtonSecureTextFieldCell(QWidget* parent)
    : paddedEntryField(Kind::SecureButton, parent)
{
}

void paddingFormWithButtonSecureTextFieldCell::drawOver(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = CellDrawing::roundedRect(QRectF(rect()), 2);
    // The clip hides the outer half of each stroke, so a pen of 1 shows half a unit and a pen of 2
    // shows one.
    p.setClipPath(outline);
    qreal width = 1;
    p.strokePath(outline, QPen(Palette::entryBorder(), width));
    if (hasFrame()) {
        // The wider value also carries over to the error stroke, so that red covers the border
        // fully.
        width = 2;
        p.strokePath(outline, QPen(Palette::entryBorder(), width));
    }
    if (m_errorHappened)
        p.strokePath(outline, QPen(Palette::standardRed(), width));
}
