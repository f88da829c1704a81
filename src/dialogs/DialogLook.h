#pragma once
// The look the dialogs share: a bold title in the wizard's title colour.

#include "controls/base/Fonts.h"
#include "controls/base/Palette.h"
#include "controls/base/StyledText.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

// A button's name where a dialog's text mentions it: grey and bold.
inline const TextStyle kDialogButtonWord{QStringLiteral("Verdana"), 12, QColor(0x9A, 0x9A, 0x9A), true, false};

inline void styleDialogTitle(QLabel* title)
{
    title->setFont(pixelFont(QStringLiteral("Verdana"), 18, true));
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, Palette::titleBlue());
    title->setPalette(pal);
}

// Whether the title's text fits its box, wrapped where the label wraps.
inline bool dialogTitleFits(const QLabel* title)
{
    const QFontMetrics fm(title->font());
    const QRect box = title->contentsRect();
    if (!title->wordWrap())
        return fm.horizontalAdvance(title->text()) <= box.width();
    const QRect need = fm.boundingRect(QRect(0, 0, box.width(), 10000), Qt::TextWordWrap, title->text());
    return need.width() <= box.width() && need.height() <= box.height();
}

// A title too long for its box: a one-line title widens about its centre up to maxWidth, a
// wrapped one grows down to maxBottom (the top of what lies below it); only then does its font
// get smaller, down to 12 pixels.
inline void fitDialogTitle(QLabel* title, int maxWidth, int maxBottom)
{
    const QFontMetrics fm(title->font());
    if (!title->wordWrap()) {
        const int needed = fm.horizontalAdvance(title->text()) + 2;
        if (needed > title->width()) {
            const int width = std::min(needed, maxWidth);
            const int centre = title->x() + title->width() / 2;
            title->setGeometry(centre - width / 2, title->y(), width, title->height());
        }
    } else if (!dialogTitleFits(title)) {
        const int needed = fm.boundingRect(QRect(0, 0, title->width(), 10000), Qt::TextWordWrap, title->text()).height();
        title->resize(title->width(), std::clamp(needed, title->height(), std::max(title->height(), maxBottom - title->y())));
    }
    QFont font = title->font();
    while (font.pixelSize() > 12 && !dialogTitleFits(title)) {
        font.setPixelSize(font.pixelSize() - 1);
        title->setFont(font);
    }
}

// The top of the nearest sibling below the title's top edge, less 2 pixels of air.
inline int roomBelowTitle(const QLabel* title)
{
    int top = title->parentWidget() ? title->parentWidget()->height() : title->geometry().bottom();
    if (title->parentWidget())
        for (const QObject* o : title->parentWidget()->children())
            if (const auto* w = qobject_cast<const QWidget*>(o); w && w != title && !w->isWindow() && !w->isHidden()
                && w->y() > title->y())
                top = std::min(top, w->y());
    return top - 2;
}
