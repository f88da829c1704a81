/*
 * Paints a rectangle only while the row is selected and its highlight is on; otherwise it draws
 * nothing and what lies behind shows.
 */
#include "controls/selectors/languageSelectionTableRowView.h"

#include "controls/base/Palette.h"

#include <QPainter>

languageSelectionTableRowView::languageSelectionTableRowView(QWidget* parent)
    : QWidget(parent)
{
}

void languageSelectionTableRowView::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void languageSelectionTableRowView::setSelectionHighlight(bool on)
{
    m_highlightStyle = on;
    update();
}

void languageSelectionTableRowView::paintEvent(QPaintEvent*)
{
    if (!m_selected || !m_highlightStyle)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Palette::highlightBlue(), 1));
    p.setBrush(Palette::highlightBlue());
    // The half steps centre the 1-wide outline on whole pixels: in a row 100 wide the sides lie at
    // 2.5 and 97.5, filling pixel columns 2 and 97.
    p.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
}
