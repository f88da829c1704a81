/*
 * Paints a chevron through StepPieces and installs an accessibility factory, so that queries about
 * the widget are answered by an interface with the Graphic role rather than a control's role.
 */
#include "controls/cards/SummaryCameraBullet.h"

#include "controls/base/AccessibleFactory.h"
#include "controls/furniture/StepPieces.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {
QAccessibleInterface* accessibleBullet(SummaryCameraBullet* bullet)
{
    return new QAccessibleWidget(bullet, QAccessible::Graphic);
}
} // namespace

SummaryCameraBullet::SummaryCameraBullet(QWidget* parent)
    : QWidget(parent)
{
    installAccessibleFactory<SummaryCameraBullet, accessibleBullet>();
    setFocusPolicy(Qt::NoFocus);
}

void SummaryCameraBullet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    StepPieces::drawChevron(p, size(), 1);
}
