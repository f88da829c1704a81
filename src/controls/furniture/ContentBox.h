#pragma once
// The box that shows one page at a time, and the page-shown hook.
//
// A page (or any view inside it) that wants to know when it comes on screen has a slot
// `pageShown()`. setContentView() puts a view into its box and then calls that slot on every
// view of that view's subtree that has one, parents before children, exactly once per swap: not
// on show events, which Qt also sends on every un-hide and to children before their parents.
//
// Views taken out of a box stay alive (their owner keeps them); they are only hidden and
// detached from the window.

#include <QPointer>
#include <QWidget>

// Calls the pageShown() slot for view and its descendants in pre-order. The list is taken first; a view
// that a hook takes out of the subtree (a page swapping its own inner box) is skipped, and
// one that a hook puts in gets its call from that inner swap.
void notifyPageShown(QWidget* view);

class ContentBox : public QWidget {
    Q_OBJECT
public:
    explicit ContentBox(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_content; }

    // Makes view the box's content, sized to the box, and runs the page-shown hooks of its
    // subtree. The view already in the box changes nothing; nullptr empties the box.
    void setContentView(QWidget* view);

    // Takes the current content out (hidden, detached), without calling any hook.
    void takeContentView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_content;
};

// Takes view out of whatever box or parent holds it (hidden, detached; the owner keeps it).
void removeFromSuperview(QWidget* view);

// Adds view as the top-most child of parent and runs its page-shown hooks: the way a page lays
// an overlay over its content.
void addSubviewShown(QWidget* parent, QWidget* view);
