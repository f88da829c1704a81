#include "shell/MainWindow.h"

#include <QPainter>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("HVQ-540L Setup Wizard"));
    setFixedSize(1000, 680);
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(235, 238, 242, qRound(0.98 * 255)));
}
