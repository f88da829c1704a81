/*
 * Looks the background up by object name in the page's window, and does nothing without a page or
 * a background.
 */
#include "shell/WindowBackground.h"

#include "controls/backgrounds/windowBackground2.h"

#include <QWidget>

void setWindowBackgroundStage(QWidget* page, int stage)
{
    if (!page)
        return;
    auto* contentView = page->window()->findChild<windowBackground2*>(QStringLiteral("contentView"));
    if (!contentView)
        return;
    contentView->setWelViewStage(stage);
    contentView->update();
}
