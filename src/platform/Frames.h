#pragma once
// Frames given with the origin at the bottom-left corner of the parent, converted once here
// to Qt's top-left origin: qtY = parentHeight - y - height.

#include <QRect>
#include <QRectF>

inline QRect bottomLeftFrame(int parentHeight, int x, int y, int width, int height)
{
    return QRect(x, parentHeight - y - height, width, height);
}

inline QRectF bottomLeftFrame(qreal parentHeight, const QRectF& frame)
{
    return QRectF(frame.x(), parentHeight - frame.y() - frame.height(), frame.width(), frame.height());
}

// The same conversion the other way round (it is its own inverse).
inline QRect topLeftToBottomLeft(int parentHeight, const QRect& r)
{
    return QRect(r.x(), parentHeight - r.y() - r.height(), r.width(), r.height());
}
