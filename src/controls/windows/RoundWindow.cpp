/*
 * Keeps a frame view filling the window and the caller's content view inset within it. The frame
 * is created on the first setContentView call, and both are laid out again on each resize.
 */
#include "controls/windows/RoundWindow.h"

#include "controls/windows/RoundWindowFrameView.h"

RoundWindow::RoundWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QRect RoundWindow::contentRectForFrameRect(const QRect& frame)
{
    // Only the frame's size counts, not its position: 200 x 100 gives (5, 5, 190, 90).
    return QRect(5, 5, frame.width() - 10, frame.height() - 10);
}

QRect RoundWindow::frameRectForContentRect(const QRect& content)
{
    return content.adjusted(-5, -5, 5, 5);
}

void RoundWindow::setContentView(QWidget* view)
{
    if (view == m_childContentView)
        return;
    const QRect bounds(QPoint(0, 0), size());
    if (!m_frameView) {
        m_frameView = new RoundWindowFrameView(this);
        m_frameView->setGeometry(bounds);
        m_frameView->show();
    }
    // The old view is detached, not deleted, so it has no parent to delete it from here on.
    if (m_childContentView)
        m_childContentView->setParent(nullptr);
    m_childContentView = view;
    if (view) {
        view->setParent(m_frameView);
        view->setGeometry(contentRectForFrameRect(bounds));
        view->show();
    }
}

void RoundWindow::setContentSize(const QSize& contentSize)
{
    resize(contentSize.width() + 10, contentSize.height() + 10);
    // A hidden window gets its resize event only when shown, so the layout is also done here at
    // once.
    layoutFrame();
}

void RoundWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutFrame();
}

void RoundWindow::layoutFrame()
{
    const QRect bounds(QPoint(0, 0), size());
    if (m_frameView)
        m_frameView->setGeometry(bounds);
    if (m_childContentView)
        m_childContentView->setGeometry(contentRectForFrameRect(bounds));
}
