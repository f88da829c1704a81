/*
 * Fills and outlines one white path, which bubblePath computes from the widget's size.
 */
#include "controls/windows/RoundWindowFrameView.h"

#include <QPainter>

RoundWindowFrameView::RoundWindowFrameView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QPainterPath RoundWindowFrameView::bubblePath(const QSizeF& size)
{
    // Built in bottom-left coordinates, then flipped into the widget's.
    const qreal X = 20, Y = 20, W = size.width() - 40, H = size.height() - 40, r = 5;
    // The pointer's tip lies at 5/6 of H. For a 240 x 160 view, H is 120 and p is 60 + 40 = 100,
    // so the tip is (10, 100), and (10, 60) after the flip. H must be at least 84 for the
    // pointer's base to stay clear of the rounded corner.
    const qreal p = H / 2 + H / 3;
    QPainterPath path;
    path.moveTo(X, Y + r);
    path.lineTo(X, p - 9);
    path.lineTo(X - 10, p);
    path.lineTo(X, p + 9);
    path.lineTo(X, H - r);
    path.cubicTo(X, H, X, H, X + r, H);
    path.lineTo(W - r, H);
    path.cubicTo(W, H, W, H, W, H - r);
    path.lineTo(W, Y + r);
    path.cubicTo(W, Y, W, Y, W - r, Y);
    path.lineTo(X + r, Y);
    path.cubicTo(X, Y, X, Y, X, Y + r);
    path.lineTo(X, Y + r);
    // Maps y to height - y and leaves x alone.
    QTransform flip(1, 0, 0, -1, 0, size.height());
    return flip.map(path);
}

void RoundWindowFrameView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath bubble = bubblePath(size());
    p.fillPath(bubble, Qt::white);
    p.strokePath(bubble, QPen(Qt::white, 1));
}
