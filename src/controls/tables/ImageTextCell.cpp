/*
 * Paints a row as a square icon at the left with two lines of text beside it. paint picks a
 * source, either the delegate that was set or the cell itself, takes the row's data from it or
 * from the display role, then asks it for the texts and the icon. When the cell is its own source,
 * it finds them by walking dotted key paths through the data.
 */
#include "controls/tables/ImageTextCell.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

QVariant ImageTextCellDataDelegate::dataElementForCell(const ImageTextCell*, const QModelIndex& index) const
{
    return index.data(Qt::DisplayRole);
}

bool ImageTextCellDataDelegate::disabledForCell(const ImageTextCell*, const QVariant&) const
{
    return false;
}

ImageTextCell::ImageTextCell(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

const ImageTextCellDataDelegate* ImageTextCell::dataDelegate() const
{
    // The raw pointer is read at each paint, so a set delegate must outlive its use here or be
    // replaced by null, which brings back the cell's own answers.
    return m_dataDelegate ? m_dataDelegate : this;
}

QVariant ImageTextCell::valueAtKeyPath(const QVariant& data, const QString& keyPath)
{
    if (keyPath.isEmpty())
        return {};
    QVariant current = data;
    // Each key goes one level down: for "disk.name", the value under disk becomes current and name
    // is looked up in that. A missing key gives an invalid value, which is neither map nor object,
    // so a further key ends in the empty return.
    for (const QString& key : keyPath.split(QLatin1Char('.'))) {
        if (current.typeId() == QMetaType::QVariantMap) {
            current = current.toMap().value(key);
        } else if (auto* object = current.value<QObject*>()) {
            current = object->property(key.toUtf8().constData());
        } else {
            return {};
        }
    }
    return current;
}

QPixmap ImageTextCell::iconForCell(const ImageTextCell*, const QVariant& data) const
{
    const QVariant v = valueAtKeyPath(data, m_iconKeyPath);
    if (v.canConvert<QPixmap>())
        return v.value<QPixmap>();
    return {};
}

QString ImageTextCell::primaryTextForCell(const ImageTextCell*, const QVariant& data) const
{
    const QVariant v = valueAtKeyPath(data, m_primaryKeyPath);
    // An invalid value becomes a null string, for which paint draws no line.
    return v.isValid() ? v.toString() : QString();
}

QString ImageTextCell::secondaryTextForCell(const ImageTextCell*, const QVariant& data) const
{
    const QVariant v = valueAtKeyPath(data, m_secondaryKeyPath);
    return v.isValid() ? v.toString() : QString();
}

void ImageTextCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ImageTextCellDataDelegate* source = dataDelegate();
    const QVariant data = source->answersDataElement() ? source->dataElementForCell(this, index)
                                                       : index.data(Qt::DisplayRole);
    const bool disabled = source->answersDisabled() && source->disabledForCell(this, data);
    const bool highlighted = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    const QColor selectedText = pal.color(QPalette::HighlightedText);
    const QColor disabledText = pal.color(QPalette::Disabled, QPalette::Text);
    // Selection wins over the disabled state, so the text stays readable on the highlight fill.
    const QColor mainColour = highlighted ? selectedText : disabled ? disabledText : pal.color(QPalette::Text);
    const QColor secondColour = highlighted ? selectedText : disabledText;

    const QRect r = option.rect;
    const int H = r.height();
    painter->save();
    if (highlighted)
        painter->fillRect(r, pal.color(QPalette::Highlight));

    QFont main = QApplication::font();
    main.setPixelSize(13);
    QFont second = main;
    second.setPixelSize(10);
    const QString primary = source->primaryTextForCell(this, data);
    if (!primary.isNull()) {
        painter->setFont(main);
        painter->setPen(mainColour);
        // In a row 200 wide and 41 high the text starts at 51 and is 149 wide; this line gets the
        // upper 20 pixels, the second the other 21.
        painter->drawText(QRect(r.x() + H + 10, r.y(), r.width() - H - 10, H / 2), Qt::AlignLeft | Qt::AlignTop, primary);
    }
    const QString secondary = source->secondaryTextForCell(this, data);
    if (!secondary.isNull()) {
        painter->setFont(second);
        painter->setPen(secondColour);
        painter->drawText(QRect(r.x() + H + 10, r.y() + H / 2, r.width() - H - 10, H - H / 2),
                          Qt::AlignLeft | Qt::AlignTop, secondary);
    }
    const QPixmap icon = source->iconForCell(this, data);
    // The side is H - 6, so a height of 6 or less would leave no square to draw in.
    if (!icon.isNull() && H > 6) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(QRect(r.x() + 5, r.y() + 3, H - 6, H - 6), icon);
    }
    painter->restore();
}
