/*
 * Lays out a row's picture, title and detail line in a large or a small form. Setting a value
 * places them at once, while layoutViewsForLargeSize can also slide them there and records the
 * form for later rows. The child widgets are looked up by object name when first needed, and
 * missing ones are skipped.
 */
#include "controls/tables/ItemCellView.h"

#include "platform/Frames.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <algorithm>

namespace {
bool kLargeSizeRequested = true;
}

ItemCellView::ItemCellView(QWidget* parent)
    : QWidget(parent)
{
}

template <typename T>
T* ItemCellView::outlet(QPointer<T>& slot, const char* name)
{
    // A child given through a setter is kept and not searched for. QPointer turns null when the
    // child is deleted, so the next call searches again.
    if (!slot)
        slot = findChild<T*>(QString::fromLatin1(name));
    return slot;
}

QLabel* ItemCellView::imageView() { return outlet(m_imageView, "imageView"); }
QLabel* ItemCellView::textField() { return outlet(m_textField, "textField"); }
QLabel* ItemCellView::detailTextField() { return outlet(m_detailTextField, "detailTextField"); }
QAbstractButton* ItemCellView::formatButton() { return outlet(m_formatButton, "formatButton"); }
QAbstractButton* ItemCellView::passButton() { return outlet(m_passButton, "passButton"); }

bool ItemCellView::largeSizeRequested() { return kLargeSizeRequested; }
// Only stores the choice: a cell already laid out keeps its form until it is given a value or laid
// out again.
void ItemCellView::setLargeSizeRequested(bool large) { kLargeSizeRequested = large; }

void ItemCellView::setObjectValue(const QVariant& value)
{
    m_objectValue = value;
    layoutViewsForLargeSize(kLargeSizeRequested, false);
}

ItemCellView::Frames ItemCellView::framesFor(bool large, const QSize& cell)
{
    const int s = large ? 32 : 16;
    const int d = large ? 18 : 16;
    // For a cell 200 wide, large gives a title at x 39, 159 wide and 16 up from the bottom; small
    // gives x 23, width 175, 2 up.
    const int titleX = 2 + s + 5;
    // The cell draws with its origin at the bottom-left corner.
    return Frames{bottomLeftFrame(cell.height(), 2, 2, s, s),
                  bottomLeftFrame(cell.height(), titleX, (2 + s) - d, cell.width() - titleX - 2, 16),
                  large ? 1.0 : 0.0};
}

void ItemCellView::layoutViewsForLargeSize(bool large, bool animated)
{
    kLargeSizeRequested = large;
    const Frames f = framesFor(large, size());
    auto place = [&](QWidget* w, const QRect& wanted) {
        if (!w)
            return;
        // A cell too narrow for a title gets a title of no width.
        const QRect frame(wanted.x(), wanted.y(), std::max(0, wanted.width()), wanted.height());
        if (!animated) {
            w->setGeometry(frame);
            return;
        }
        // With no start value set, the slide begins at the widget's current geometry. The widget
        // owns the animation, which deletes itself when it stops.
        auto* a = new QPropertyAnimation(w, "geometry", w);
        a->setEndValue(frame);
        a->setDuration(250);
        a->start(QAbstractAnimation::DeleteWhenStopped);
    };
    place(imageView(), f.image);
    place(textField(), f.title);
    if (QLabel* detail = detailTextField()) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(detail->graphicsEffect());
        if (!effect) {
            // The effect is made once and reused. The detail line is hidden by opacity alone, and
            // at once even when the frames are animated.
            effect = new QGraphicsOpacityEffect(detail);
            detail->setGraphicsEffect(effect);
        }
        effect->setOpacity(f.detailAlpha);
    }
}

void ItemCellView::setBackgroundStyle(int style)
{
    QLabel* detail = detailTextField();
    if (!detail)
        return;
    QPalette pal = detail->palette();
    // Any style other than Dark gets the light treatment.
    pal.setColor(QPalette::WindowText,
                 style == Dark ? palette().color(QPalette::Window) : palette().color(QPalette::Dark));
    detail->setPalette(pal);
}
