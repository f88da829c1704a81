#include "shell/MainWindow.h"

#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
    setFixedSize(1000, 680);
}

MainWindow::~MainWindow() = default;

void MainWindow::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), m_background);
    // The welcome page's large white disc at the left edge.
    if (m_ui->contentView->property("welViewStage").toInt() != 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const int d = 760;
        p.drawEllipse(QRect(-d / 2 + 40, 96 + 274 - d / 2, d, d));
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_onClose) {
        event->accept();
        m_onClose();
        return;
    }
    QWidget::closeEvent(event);
}
