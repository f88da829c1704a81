#include "shell/MainWindow.h"

#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QPainter>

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
