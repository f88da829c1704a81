/*
 * Draws the Apply button entirely by hand: rounded clip, teal fill, overlay while disabled,
 * caption and focus outline. The caption is looked up again on each show and each paint, and
 * handed to syncAccessibleName both times, so the accessible name follows the drawn text.
 */
#include "controls/buttons/supplyButtonCell.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "controls/base/Palette.h"

#include <QPainter>

supplyButtonCell::supplyButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void supplyButtonCell::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    // Names the button for assistive technology without waiting for the first paint.
    CellDrawing::syncAccessibleName(this, CellDrawing::captionText(L(QStringLiteral("APP_Apply"))));
}

void supplyButtonCell::paintEvent(QPaintEvent*)
{
    const QString caption = CellDrawing::captionText(L(QStringLiteral("APP_Apply")));
    CellDrawing::syncAccessibleName(this, caption);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cell = rect();
    // Stays in force for the rest of the painting, so the fill and the disabled overlay both get
    // the rounded corners.
    p.setClipPath(CellDrawing::roundedRect(cell, 10));
    p.fillRect(cell, Palette::supplyTeal());
    if (!isEnabled())
        p.fillRect(cell, Palette::pressedOverlay());

    const QFont font = pixelFont(QStringLiteral("Verdana"), 18, true);
    const qreal th = CellDrawing::measureText(font, caption).height();
    p.setFont(font);
    p.setPen(Qt::white);
    // The rectangle is exactly as high as the measured text, which centres a caption of several
    // lines as one block: 22 high in a 40-high button starts at 9.
    p.drawText(QRectF(0, (height() - th) / 2, width(), th), Qt::AlignHCenter | Qt::AlignTop, caption);

    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(cell.adjusted(3, 3, -3, -3), 8, 8);
    }
}
