/*
 * Replaces a check box's drawing but keeps its toggling; the check state only picks the icon's On
 * or Off picture. The size hint and the painting share the helpers for the caption and its font,
 * so the text is measured as it is drawn. The whole rectangle takes clicks.
 */
#include "controls/buttons/raidSelectionButtonCell.h"

#include "controls/base/AccessibleButton.h"
#include "controls/base/CellDrawing.h"
#include "controls/base/Fonts.h"
#include "controls/base/Palette.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr int kPicture = 20;
constexpr int kGap = 4; // between the picture and the caption
}

raidSelectionButtonCell::raidSelectionButtonCell(QWidget* parent)
    : QCheckBox(parent)
{
    // Toggled by assistive technology, it clicks, as the pointer does.
    installAccessibleButtons();
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

QRect raidSelectionButtonCell::imageRectForBounds(const QRect& bounds)
{
    return QRect(bounds.topLeft(), QSize(kPicture, kPicture));
}

QImage raidSelectionButtonCell::imageResize(const QImage& image, const QSize& size)
{
    // An empty target size is turned away too, since a painter cannot open on an image without
    // pixels.
    if (image.isNull() || size.isEmpty())
        return {};
    QImage sized(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it is cleared before anything is drawn.
    sized.fill(Qt::transparent);
    QPainter p(&sized);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source mode writes the picture's colour and alpha over the target instead of blending with
    // it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(QPoint(0, 0), size), image);
    return sized;
}

QString raidSelectionButtonCell::caption() const { return CellDrawing::captionText(text()); }

QFont raidSelectionButtonCell::captionFont() const { return pixelFont(QStringLiteral("Verdana"), 13); }

// The caption sits beside the picture, moved 2 pixels up from the vertically centred place.
QRectF raidSelectionButtonCell::captionRect() const
{
    const QSizeF size = CellDrawing::measureText(captionFont(), caption());
    const qreal left = kPicture + kGap;
    // A 16-high caption in a 30-high control starts at y 5. The width is held at 0 when the
    // control is narrower than the 24 pixels before the caption.
    return QRectF(left, (height() - size.height()) / 2 - 2, std::max<qreal>(0, width() - left), size.height());
}

QSize raidSelectionButtonCell::sizeHint() const
{
    const QSizeF size = CellDrawing::measureText(captionFont(), caption());
    // The 4 spare pixels make up for the lift in captionRect: at this height the caption starts at
    // 0 or just below, not above the edge where the clip would cut it. A caption 50.3 x 32 gives
    // 77 x 36.
    return QSize(kPicture + kGap + int(std::ceil(size.width())) + 2, std::max(kPicture, int(std::ceil(size.height())) + 4));
}

// The stock test follows the style's own check box layout, which this drawing does not use.
bool raidSelectionButtonCell::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void raidSelectionButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // No background: the rounded outline only clips what follows.
    p.setClipPath(CellDrawing::roundedRect(rect(), 10));

    if (!icon().isNull()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        icon().paint(&p, imageRectForBounds(rect()), Qt::AlignCenter, mode, isChecked() ? QIcon::On : QIcon::Off);
    }

    p.setFont(captionFont());
    QColor grey = Palette::raidCaption();
    if (!isEnabled())
        grey.setAlphaF(0.5f);
    p.setPen(grey);
    p.drawText(captionRect(), Qt::AlignLeft | Qt::AlignTop, caption());

    if (hasFocus()) {
        // The outline's radius of 6 takes its corners past the clip's rounder ones, so the clip
        // has to go first.
        p.setClipping(false);
        p.setPen(QPen(Palette::raidCaption(), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}
