#include "shell/MainWindow.h"

#include "controls/base/AccessibleFactory.h"
#include "ui_MainWindow.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QPainter>

namespace {
// The wizard's window draws its own frame, so Qt takes it for a plain client area; assistive
// technology looks for the application's window by its role.
QAccessibleInterface* accessibleWindow(MainWindow* window) { return new QAccessibleWidget(window, QAccessible::Window); }
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_ui(std::make_unique<Ui::MainWindow>())
{
    installAccessibleFactory<MainWindow, accessibleWindow>();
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
