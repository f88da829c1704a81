#include "controls/cards/SummaryCameraBullet.h"

#include "controls/furniture/StepPieces.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {
QAccessibleInterface* bulletFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("SummaryCameraBullet"))
        if (auto* bullet = qobject_cast<SummaryCameraBullet*>(object))
            return new QAccessibleWidget(bullet, QAccessible::Graphic);
    return nullptr;
}
} // namespace

SummaryCameraBullet::SummaryCameraBullet(QWidget* parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(bulletFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
}

void SummaryCameraBullet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    StepPieces::drawChevron(p, size(), 1);
}
