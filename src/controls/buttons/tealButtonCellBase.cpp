/*
 * Draws a teal button from the Face its subclass passes to the constructor. caption() resolves the
 * text, and showEvent, paintEvent and fittingWidth all go through it, so the accessible, drawn and
 * measured text agree. Painting goes from backdrop to clipped gradient to caption, placed
 * according to its kind, and ends with the focus outline.
 */
#include "controls/buttons/tealButtonCellBase.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/Fonts.h"
#include "controls/base/Localized.h"
#include "controls/base/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

tealButtonCellBase::tealButtonCellBase(const Face& face, QWidget* parent)
    : QPushButton(parent)
    , m_face(face)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

QString tealButtonCellBase::caption() const
{
    const QString key = m_face.caption == Caption::OwnTitleAsKey ? text() : QString::fromLatin1(m_face.key);
    return CellDrawing::captionText(L(key));
}

void tealButtonCellBase::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    // Gives assistive technology the resolved caption before the first paint; paintEvent repeats
    // this to follow later changes.
    CellDrawing::syncAccessibleName(this, caption());
}

void tealButtonCellBase::paintEvent(QPaintEvent*)
{
    const QString text = caption();
    CellDrawing::syncAccessibleName(this, text);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cell = rect();
    const qreal W = width();
    const qreal H = height();

    // Painted before the clip is set, so that it also fills the corners outside the rounded shape.
    if (m_face.backdrop)
        p.fillRect(cell, Palette::tealBackdrop());

    const qreal alpha = isEnabled() ? 1.0 : 0.6;
    // Runs over the full height whatever the inset, so an inset shape shows slightly less than the
    // whole colour range.
    QLinearGradient gradient(0, 0, 0, H);
    gradient.setColorAt(0, Palette::tealStart(alpha));
    gradient.setColorAt(1, Palette::tealEnd(alpha));
    const QPainterPath shape = CellDrawing::roundedRect(
        cell.adjusted(m_face.inset, m_face.inset, -m_face.inset, -m_face.inset), 10);
    // This painter has no earlier clip, so both operations leave the same shape.
    p.setClipPath(shape, m_face.caption == Caption::BackChevron ? Qt::IntersectClip : Qt::ReplaceClip);
    p.fillRect(cell, gradient);

    const QFont font = pixelFont(QStringLiteral("Verdana"), m_face.fontSize);
    p.setFont(font);
    p.setPen(Qt::white);
    const QSizeF size = CellDrawing::measureText(font, text);
    const qreal tw = size.width();
    const qreal th = size.height();
    const qreal y = (H - th) / 2 - 2;

    QPen chevronPen(Qt::white, 2);
    switch (m_face.caption) {
    case Caption::NextChevron: {
        // Keeps 15 free for the gap before the chevron. With W 120 and tw 40, x is 32.5 cut to 32,
        // and the chevron spans 87 to 92.
        const qreal x = std::trunc((W - tw - 15) / 2);
        p.drawText(QRectF(x, y, tw, th), Qt::AlignHCenter | Qt::AlignTop, text);
        p.setPen(chevronPen);
        const QPointF pts[] = {{x + tw + 15, y + th - 5}, {x + tw + 20, y + th / 2 + 2}, {x + tw + 15, y + 9}};
        p.drawPolyline(pts, 3);
        break;
    }
    case Caption::BackChevron: {
        // Moves the caption right by the same 15. With W 120 and tw 40, x is 47 and the chevron
        // spans 27 to 32.
        const qreal x = std::trunc((W - tw - 15) / 2 + 15);
        p.drawText(QRectF(x, y, tw, th), Qt::AlignHCenter | Qt::AlignTop, text);
        p.setPen(chevronPen);
        const QPointF pts[] = {{x - 15, y + th - 5}, {x - 20, y + th / 2 + 2}, {x - 15, y + 9}};
        p.drawPolyline(pts, 3);
        break;
    }
    case Caption::Centred: {
        const qreal x = std::trunc((W - tw) / 2);
        p.drawText(QRectF(x, y, tw, th), Qt::AlignHCenter | Qt::AlignTop, text);
        break;
    }
    case Caption::FullWidth:
        p.drawText(QRectF(0, y, W, th), Qt::AlignHCenter | Qt::AlignTop, text);
        break;
    case Caption::OwnTitleAsKey:
        // Unlike the other kinds, this one is centred in the whole cell, without the lift of 2 in
        // y and free of the rounded clip.
        p.setClipping(false);
        p.drawText(cell, Qt::AlignCenter, text);
        break;
    }

    if (hasFocus()) {
        p.setClipping(false);
        QPen focusPen(QColor(255, 255, 255, 200), 1, Qt::DotLine);
        p.setPen(focusPen);
        p.setBrush(Qt::NoBrush);
        // Keeps the outline 3 inside the teal shape: an inset of 2 puts it 5 from each edge.
        const qreal in = m_face.inset + 3;
        p.drawRoundedRect(cell.adjusted(in, in, -in, -in), 8, 8);
    }
}

int tealButtonCellBase::fittingWidth(int margin) const
{
    const QSizeF size = CellDrawing::measureText(pixelFont(QStringLiteral("Verdana"), m_face.fontSize), caption());
    // Rounds up so that no fraction of the text is lost: 40.3 with a margin of 12 gives 41 + 24 =
    // 65.
    return int(std::ceil(size.width())) + 2 * margin;
}
