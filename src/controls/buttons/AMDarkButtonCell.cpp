/*
 * Paints the whole button itself in layers: gradient, darkening, caption and focus frame.
 */
#include "controls/buttons/AMDarkButtonCell.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Fonts.h"
#include "controls/base/Palette.h"

#include <QLinearGradient>
#include <QPainter>

AMDarkButtonCell::AMDarkButtonCell(QWidget* parent)
    : QPushButton(parent)
{
    // Tab reaches the button, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
}

void AMDarkButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cell = rect();
    const QPainterPath shape = CellDrawing::roundedRect(cell, 10);

    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, Palette::darkTealStart());
    gradient.setColorAt(1, Palette::darkTealEnd());
    // The clip stays set to the end, so the overlays keep the rounded corners too.
    p.setClipPath(shape);
    p.fillRect(cell, gradient);
    // Laid on before the caption, so the white text keeps its full brightness in each state.
    if (isDown())
        p.fillRect(cell, Palette::pressedOverlay());
    if (!isEnabled())
        p.fillRect(cell, Palette::pressedOverlay());

    const QString caption = CellDrawing::captionText(text());
    p.setFont(pixelFont(QStringLiteral("Verdana"), 15));
    p.setPen(Qt::white);
    p.drawText(cell, Qt::AlignCenter, caption);

    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(cell.adjusted(3, 3, -3, -3), 8, 8);
    }
}
