#include "shell/WindowBackground.h"

#include <QWidget>

void setWindowBackgroundStage(QWidget* page, int stage)
{
    if (!page)
        return;
    QWidget* contentView = page->window()->findChild<QWidget*>(QStringLiteral("contentView"));
    if (!contentView)
        return;
    contentView->setProperty("welViewStage", stage);
    contentView->update();
}
