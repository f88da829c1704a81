/*
 * Paints a selector field in two steps, the face with its arrow and then the title. The geometry
 * follows from the field's size: the arrow takes a square at the right end and the title's width
 * is reduced by that square. Both drawing functions restore the painter, so clip, pen and font do
 * not reach the caller.
 */
#include "controls/base/selectorCellDrawing.h"

#include "controls/base/CellDrawing.h"
#include "controls/base/PaletteLists.h"
#include "platform/Resources.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace SelectorCell {

namespace {
// The arrow pictures, read once each (faces are painted often; the paint thread is the GUI's).
const QPixmap& arrowPixmap(const QString& name)
{
    // Keyed by the resolved file, not the name. The returned reference points into the table and a
    // later insertion may move the entries, so use it before asking for another picture.
    static QHash<QString, QPixmap> read;
    const QString file = Resources::image(name);
    auto found = read.constFind(file);
    if (found == read.constEnd())
        found = read.insert(file, QPixmap::fromImage(Resources::readImage(file)));
    return *found;
}
} // namespace

QRectF arrowSquare(const QSize& field)
{
    // A field of 200 by 30 has its arrow square from x 170 to 200.
    return QRectF(field.width() - field.height(), 0, field.height(), field.height());
}

QRectF titleRect(const QSize& field, qreal titleX, qreal titleHeight)
{
    // The title frame is as high as the field, so the width leaves the arrow square out.
    return QRectF(titleX, (field.height() - titleHeight) / 2, field.width() - field.height(), titleHeight);
}

void drawFace(QPainter& painter, const QSize& field, const QString& arrowImage)
{
    const QRectF frame(QPointF(0, 0), QSizeF(field));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(frame, Qt::white);
    // Needed before the border and arrow: in Source mode their transparent pixels would replace
    // the white instead of letting it show.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPainterPath border = CellDrawing::roundedRect(frame, 2);
    // The clip runs along the middle of the border line and cuts off its outer half; it also keeps
    // the arrow within the rounded corners.
    painter.setClipPath(border);
    painter.setPen(QPen(Palette::selectorBorder(), 1));
    painter.drawPath(border);
    const QPixmap& arrow = arrowPixmap(arrowImage);
    if (!arrow.isNull())
        painter.drawPixmap(arrowSquare(field), arrow, QRectF(arrow.rect()));
    painter.restore();
}

QRectF drawTitle(QPainter& painter, const QSize& field, const QString& title, const TitleLook& look)
{
    const QString text = CellDrawing::captionText(title);
    const QSizeF measured = CellDrawing::measureText(look.font, text);
    painter.save();
    painter.setFont(look.font);
    painter.setPen(look.colour);
    // The rectangle is as high as the measured text and centred in the field, so aligning to its
    // top centres the title.
    painter.drawText(titleRect(field, look.x, measured.height()), int(look.alignment | Qt::AlignTop), text);
    painter.restore();
    return QRectF(QPointF(0, 0), measured);
}

QString readableButtonText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An ampersand at the very end has nothing to mark and is kept: "A&" stays "A&", while
        // "E&xit" gives "Exit".
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i; // "&&" gives "&", "&x" gives "x"
        out += text.at(i);
    }
    return out;
}

} // namespace SelectorCell
