/*
 * Puts a window's Tab stops into reading order and links them into one chain. Each stop is reduced
 * to its rectangle in window coordinates, so controls under different parents can be compared. The
 * pairwise test and the sorting share one rule for what lies on a line.
 */
#include "controls/base/ReadingOrder.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace {

QRect placeOf(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

bool sameLine(const QRect& a, const QRect& b)
{
    // QRect::bottom() is the last row inside, hence the inclusive test. With height 20, tops 0 and
    // 8 share a line (middles 9 and 17), tops 0 and 12 do not.
    const auto within = [](int y, const QRect& r) { return r.top() <= y && y <= r.bottom(); };
    return within(a.center().y(), b) && within(b.center().y(), a);
}

bool before(const QRect& a, const QRect& b)
{
    // Equal rectangles contain each other; without the inequality each would come before the
    // other.
    if (a != b && a.contains(b))
        return true;
    if (a != b && b.contains(a))
        return false;
    if (!sameLine(a, b))
        return a.top() < b.top();
    return a.left() < b.left();
}

} // namespace

bool readsBefore(const QWidget* a, const QWidget* b) { return before(placeOf(a), placeOf(b)); }

void orderTabsAsRead(QWidget* widget)
{
    if (!widget)
        return;
    QWidget* window = widget->window();
    struct Stop {
        QWidget* widget;
        QRect place;
    };
    QList<Stop> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy())
            stops.append({w, placeOf(w)});
    if (stops.size() < 2)
        return;
    // From the top (a container before what it holds), then line by line, each left to right.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.height() > b.place.height();
    });
    QList<Stop> ordered;
    for (qsizetype first = 0; first < stops.size();) {
        qsizetype end = first + 1;
        // Each stop is measured against the line's first, since sharing a line does not carry
        // over: at height 20, tops 0 and 8 share, 8 and 16 share, 0 and 16 do not. A stop inside
        // the first one ends the line, which keeps the container ahead.
        while (end < stops.size() && sameLine(stops.at(first).place, stops.at(end).place) &&
               !stops.at(first).place.contains(stops.at(end).place))
            ++end;
        QList<Stop> line = stops.mid(first, end - first);
        std::stable_sort(line.begin(), line.end(), [](const Stop& a, const Stop& b) { return a.place.left() < b.place.left(); });
        ordered << line;
        first = end;
    }
    for (qsizetype i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered.at(i - 1).widget, ordered.at(i).widget);
}
