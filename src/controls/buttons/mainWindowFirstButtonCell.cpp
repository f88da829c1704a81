/*
 * Paints a title-row cell by hand: white ground, optional separator, then the caption as one
 * centred block. fittedWidth and the painting take the same caption text and measure it in the
 * same font, so a fitted cell matches what is drawn.
 */
#include "controls/buttons/mainWindowFirstButtonCell.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Fonts.h"
#include "controls/base/Palette.h"

#include <QPainter>

#include <cmath>

mainWindowFirstButtonCell::mainWindowFirstButtonCell(QWidget* parent)
    : hoverStateButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

int mainWindowFirstButtonCell::fittedWidth() const
{
    const QString caption = CellDrawing::captionText(text());
    // Rounds up before padding, so a caption 40.2 wide gives 41 + 24 = 65.
    return int(std::ceil(CellDrawing::measureText(pixelFont(QStringLiteral("Verdana"), 11), caption).width())) + 2 * kPadding;
}

void mainWindowFirstButtonCell::paintEvent(QPaintEvent*)
{
    paintTitleRowFace(false);
}

void mainWindowFirstButtonCell::paintTitleRowFace(bool separator)
{
    QPainter p(this);
    const QRectF cell = rect();
    p.fillRect(cell, Qt::white);
    if (separator) {
        p.setPen(QPen(Palette::titleRowSeparator(), 1));
        // An x of 0.5 is the centre of the leftmost pixel column, which the line is meant to fill.
        p.drawLine(QPointF(0.5, 8), QPointF(0.5, height() - 8));
    }
    const QString caption = CellDrawing::captionText(text());
    QFont font = pixelFont(QStringLiteral("Verdana"), 11);
    // Keyboard focus underlines just as hover does. The flag goes on a local font, so the hover
    // state in the widget's font stays untouched.
    font.setUnderline(titleUnderlined() || hasFocus());
    const qreal th = CellDrawing::measureText(font, caption).height();
    p.setFont(font);
    p.setPen(Palette::titleRowText());
    p.drawText(QRectF(0, (height() - th) / 2, width(), th), Qt::AlignHCenter | Qt::AlignTop, caption);
}
