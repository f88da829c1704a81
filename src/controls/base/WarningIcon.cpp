/*
 * Keeps the application style's warning icon from the first call onwards.
 */
#include "controls/base/WarningIcon.h"

#include <QApplication>
#include <QStyle>

const QIcon& warningIcon()
{
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return icon;
}
