/*
 * Moves pages between parents: the old page is detached, the new one adopted, sized and shown,
 * then the hooks run and the tab order is set. Hooks may swap or delete views themselves, so
 * pointers are checked again after they run.
 */
#include "controls/furniture/ContentBox.h"

#include "controls/base/AccessibleButton.h"
#include "controls/base/ReadingOrder.h"

#include <QList>
#include <QMetaObject>

void notifyPageShown(QWidget* view)
{
    if (!view)
        return;
    // Guarded pointers become null if a hook deletes a view still waiting in the list.
    QList<QPointer<QWidget>> order;
    order << view;
    for (QWidget* child : view->findChildren<QWidget*>()) // pre-order, parents first
        order << child;
    for (const QPointer<QWidget>& w : order) {
        if (!w)
            continue;
        if (w != view && !view->isAncestorOf(w))
            continue;
        // The slot is found by name, so a page needs no common base class.
        if (w->metaObject()->indexOfSlot("pageShown()") >= 0)
            QMetaObject::invokeMethod(w.data(), "pageShown", Qt::DirectConnection);
    }
}

ContentBox::ContentBox(QWidget* parent)
    : QWidget(parent)
{
    installAccessibleButtons();
}

void ContentBox::takeContentView()
{
    if (!m_content)
        return;
    QWidget* old = m_content;
    // Cleared before detaching, so contentView() no longer reports a page that is on its way out.
    m_content = nullptr;
    old->hide();
    old->setParent(nullptr);
}

void ContentBox::setContentView(QWidget* view)
{
    if (view == m_content)
        return;
    takeContentView();
    if (!view)
        return;
    // A view held by another box must leave through that box, or both would count it as their
    // content.
    removeFromSuperview(view);
    view->setParent(this);
    view->move(0, 0);
    view->resize(size());
    m_content = view;
    view->show();
    notifyPageShown(view);
    // A hook may have swapped the page again; this outer call then leaves the tab order alone.
    if (m_content == view)
        orderTabsAsRead(this);
}

void ContentBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->resize(size());
}

void removeFromSuperview(QWidget* view)
{
    if (!view)
        return;
    if (auto* box = qobject_cast<ContentBox*>(view->parentWidget()); box && box->contentView() == view) {
        box->takeContentView();
        return;
    }
    if (view->parentWidget()) {
        view->hide();
        view->setParent(nullptr);
    }
}

void addSubviewShown(QWidget* parent, QWidget* view)
{
    if (!parent || !view)
        return;
    if (view->parentWidget() != parent)
        view->setParent(parent);
    view->raise();
    view->show();
    notifyPageShown(view);
}
