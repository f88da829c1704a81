/*
 * Free functions the step pages call for their alert, background, tagged controls and button
 * layout. They keep no state of their own: what must survive between calls, the tag and a button's
 * design frame, is stored as dynamic properties on the widget itself. The layout helpers work on
 * current geometry, so Back and Next must be placed before keepClearOfBackAndNext looks for an
 * overlap.
 */
#include "steps/StepCommon.h"

#include "device/HttpError.h"

#include "dialogs/DialogRunner.h"
#include "platform/Frames.h"
#include "controls/base/Localized.h"
#include "lang/LanguageTraits.h"
#include "controls/base/StyledText.h"
#include "controls/buttons/tealButtonCellBase.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace {
void showNetworkAlert(QWidget* page, const QString& key)
{
    QMessageBox alert(page ? page->window() : nullptr);
    alert.setObjectName(QStringLiteral("networkErrorAlert"));
    alert.setIcon(QMessageBox::Warning);
    alert.setTextFormat(Qt::PlainText);
    alert.setText(L(key));
    QPushButton* close = alert.addButton(L(QStringLiteral("Button Close")), QMessageBox::AcceptRole);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAccessibleName(close->text());
    alert.setDefaultButton(close);
    DialogRunner::runModal(&alert, page ? page->window() : nullptr);
}
} // namespace

void showNetworkErrorMessageBox(QWidget* page) { showNetworkAlert(page, QStringLiteral("Check network Failed")); }

void showNetworkErrorMessageBox(QWidget* page, const HttpError& error) { showNetworkAlert(page, error.messageKey()); }

void paintStepBackground(QPainter& painter, const QRect& frame)
{
    const QColor white(255, 255, 255);
    const QColor grey(226, 226, 226);
    const QColor bluish(226, 226, 236);
    // Integer division rounds the lower band down and the upper one takes the rest: a height of
    // 503 gives 100 and 403, with no gap between them.
    const int lowerHeight = frame.height() / 5;
    const QRect upper(frame.left(), frame.top(), frame.width(), frame.height() - lowerHeight);
    const QRect lower(frame.left(), upper.bottom() + 1, frame.width(), lowerHeight);
    QLinearGradient top(upper.topLeft(), upper.bottomLeft());
    top.setColorAt(0, white);
    top.setColorAt(1, grey);
    painter.fillRect(upper, top);
    // Runs upward: grey lies at the bottom edge, the bluish tone where the bands meet.
    QLinearGradient bottom(lower.bottomLeft(), lower.topLeft());
    bottom.setColorAt(0, grey);
    bottom.setColorAt(1, bluish);
    painter.fillRect(lower, bottom);
}

void setViewTag(QWidget* w, ViewTag tag) { w->setProperty("tag", static_cast<int>(tag)); }

std::optional<ViewTag> viewTag(const QWidget* w)
{
    // An unset property reads as an invalid QVariant; testing that keeps a missing tag apart from
    // tag 0, which SignIn and Dhcp use.
    const QVariant tag = w->property("tag");
    if (!tag.isValid())
        return std::nullopt;
    return static_cast<ViewTag>(tag.toInt());
}

void setTaggedEnabled(QWidget* root, std::initializer_list<ViewTag> tags, bool enabled)
{
    if (!root)
        return;
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const std::optional<ViewTag> tag = viewTag(w);
        if (!tag)
            continue;
        // Tags compare by number, so List also matches PasswordEntry (both 5); root should
        // therefore hold one family of controls.
        for (ViewTag t : tags)
            if (*tag == t)
                w->setEnabled(enabled);
    }
}

void setStepTitle(QLabel* title, const QString& key)
{
    const TextStyle look{QStringLiteral("Verdana"), 30, QColor(), false, false};
    title->setText(styledRichTextRanges(L(key), {}, &look));
}

void placeBackAndNext(QWidget* page, QPushButton* back, const QRect& backFrame, QPushButton* next, const QRect& nextFrame,
                      int bottom)
{
    if (traitsFor(activeLanguage()).ownButtonPlaces) {
        back->setGeometry(bottomLeftFrame(page->height(), 269, bottom, 132, 36));
        next->setGeometry(bottomLeftFrame(page->height(), 444, bottom, 132, 36));
    } else {
        back->setGeometry(backFrame);
        next->setGeometry(nextFrame);
    }
}

void fitCaptionWidth(tealButtonCellBase* button, int margin)
{
    static const char* const kDesignFrame = "designFrame";
    // The frame is saved on the first call only. Later calls measure from it, so a shorter caption
    // narrows the button again and repeated calls don't add up.
    if (!button->property(kDesignFrame).isValid())
        button->setProperty(kDesignFrame, button->geometry());
    const QRect design = button->property(kDesignFrame).toRect();
    const int width = std::max(design.width(), button->fittingWidth(margin));
    // Keeps the centre: a design x of 420 and width of 132, widened to 160, gives 420 + 66 - 80 =
    // 406.
    button->setGeometry(design.x() + design.width() / 2 - width / 2, design.y(), width, design.height());
}

void keepClearOfBackAndNext(QPushButton* middle, QPushButton* back, QPushButton* next)
{
    if (!middle->geometry().intersects(back->geometry()) && !middle->geometry().intersects(next->geometry()))
        return;
    // QRect::right() is x + width - 1, hence the + 1 before the 16 pixel gap: Next at 580, 132
    // wide, puts the button at 728.
    middle->move(next->geometry().right() + 1 + 16, next->y());
    QWidget::setTabOrder(next, middle);
}

void shrinkToFit(QLabel* label, int smallest)
{
    QFont font = label->font();
    // pixelSize() is -1 for a font set in points, which this loop can't step down.
    if (font.pixelSize() <= 0)
        return;
    while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(label->text()) > label->contentsRect().width())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}
