/*
 * Paints a horizontal header one section at a time: ground first, then the shaped band, then the
 * model's title. paintSection turns the logical index into an identifier, which drives both
 * bandPath and the subclass's titleRect. The look is fixed at construction, while identifiers can
 * change later through setIdentifier. centredTitleOffset only measures; the painting here does not
 * call it.
 */
#include "controls/tables/tableHeaderCellBase.h"

#include "controls/base/Localized.h"
#include "controls/base/PaletteLists.h"
#include "lang/LanguageTraits.h"

#include <QFontMetricsF>

#include <QLinearGradient>
#include <QPainter>

tableHeaderCellBase::tableHeaderCellBase(Look look, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_look(std::move(look))
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

void tableHeaderCellBase::setIdentifier(int logicalIndex, int identifier)
{
    m_identifiers.insert(logicalIndex, identifier);
    // The base class knows nothing of identifiers, so the repaint that shows the new shape has to
    // be requested here.
    viewport()->update();
}

int tableHeaderCellBase::identifier(int logicalIndex) const
{
    return m_identifiers.value(logicalIndex, logicalIndex);
}

// A section 40 high with an ascent of 15 and a descent of 5 gives (40 - 20) / 2 = 10. A line
// taller than the section gives a negative offset.
int tableHeaderCellBase::centredTitleOffset(qreal sectionHeight, const QString& language) const
{
    QFont face = m_look.font;
    face.setFamilies({traitsFor(language).cjkFamily});
    const QFontMetricsF metrics(face);
    return qRound((sectionHeight - metrics.ascent() - metrics.descent()) / 2);
}

// Both control points of a curve sit on the corner itself, which rounds it over the last 10 units
// of each edge. The left end is tested first, so it wins if both ends share an identifier.
QPainterPath tableHeaderCellBase::bandPath(const QRectF& r, int identifier, int leftEnd, int rightEnd)
{
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath path;
    if (identifier == leftEnd) {
        path.moveTo(x + w, y);
        path.lineTo(x + 10, y);
        path.cubicTo(QPointF(x, y), QPointF(x, y), QPointF(x, y + 10));
        path.lineTo(x, y + h);
        path.lineTo(x + w, y + h);
        path.lineTo(x + w, y);
    } else if (identifier == rightEnd) {
        path.moveTo(x, y);
        path.lineTo(x + w - 10, y);
        path.cubicTo(QPointF(x + w, y), QPointF(x + w, y), QPointF(x + w, y + 10));
        path.lineTo(x + w, y + h);
        path.lineTo(x, y + h);
        path.lineTo(x, y);
    } else {
        path.moveTo(x + w, y);
        path.lineTo(x + w, y + h);
        path.lineTo(x, y + h);
        path.lineTo(x, y);
        path.lineTo(x + w, y);
    }
    path.closeSubpath();
    return path;
}

void tableHeaderCellBase::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const QRectF r(rect);
    const int id = identifier(logicalIndex);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The ground covers the whole section first, because it shows through where the band's corner
    // is cut away.
    painter->fillRect(r, Palette::headerGround());

    const QPainterPath band = bandPath(r, id, m_look.leftEnd, m_look.rightEnd);
    if (m_look.gradient) {
        // An angle of 90 degrees runs from the bottom edge (start) up to the top edge (end).
        QLinearGradient g(QPointF(r.x(), r.bottom()), QPointF(r.x(), r.top()));
        g.setColorAt(0, Palette::headerBandStart());
        g.setColorAt(1, Palette::headerBandEnd());
        painter->fillPath(band, g);
    } else {
        painter->fillPath(band, Palette::hddHeaderBand());
    }

    const QString title = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                                  : QString();
    if (!title.isEmpty()) {
        painter->setPen(Qt::white);
        painter->setFont(m_look.font);
        painter->drawText(titleRect(r, id, activeLanguage()), int(m_look.alignment | Qt::AlignTop), title);
    }
    painter->restore();
}
