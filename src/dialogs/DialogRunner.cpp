/*
 * Loads, places and runs dialogs, and counts the modal runs so that other work can wait for them.
 * runModal() brackets each run with the gate's enter() and leave(), and the last leave() drains
 * the queue. The hook, the main window and the dimming receivers are process-wide state held in
 * function-local statics, created at first use. Widgets and receivers are held through QPointer,
 * so one destroyed meanwhile reads as null.
 */
#include "dialogs/DialogRunner.h"

#include "dialogs/DiagWindowController.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace {
DialogRunner::ExecHook& execHook()
{
    static DialogRunner::ExecHook hook;
    return hook;
}
QPointer<QWidget>& mainWindowRef()
{
    static QPointer<QWidget> window;
    return window;
}
struct DimmingReceiver {
    QPointer<QObject> receiver;
    DialogRunner::DimmingSlot slot;
};
std::vector<DimmingReceiver>& dimmingReceivers()
{
    static std::vector<DimmingReceiver> receivers;
    return receivers;
}

void place(QDialog* dialog, QWidget* over)
{
    const QSize size = dialog->frameGeometry().size().expandedTo(dialog->size());
    dialog->move(DialogRunner::centredOrigin(over->window()->frameGeometry(), size));
}

// Loads and centres the dialog; returns the window to centre over again once the dialog is
// on screen (its frame is only known then), or null.
QWidget* loadAndPlace(QDialog* dialog, QWidget* over, bool centre)
{
    // Loading comes before centring because it may change the size. A plain QDialog, such as a
    // message box, has no load step.
    if (auto* controller = qobject_cast<DiagWindowController*>(dialog))
        controller->loadWindow();
    if (!over)
        over = DialogRunner::mainWindow();
    if (!centre || !over)
        return nullptr;
    place(dialog, over);
    return over;
}

void placeAgainWhenFrameKnown(QDialog* dialog, QWidget* over)
{
    // Equal sizes mean that no frame has been added, so the first placement still holds.
    if (over && dialog->frameGeometry().size() != dialog->size())
        place(dialog, over);
}
}

void DialogRunner::addDimmingReceiver(QObject* receiver, DimmingSlot slot)
{
    if (receiver && slot)
        dimmingReceivers().push_back(DimmingReceiver{receiver, std::move(slot)});
}

void DialogRunner::connectDimming(DiagWindowController* dialog)
{
    std::vector<DimmingReceiver>& receivers = dimmingReceivers();
    // Dropping dead receivers first means each connection below gets a live context object.
    std::erase_if(receivers, [](const DimmingReceiver& r) { return !r.receiver; });
    if (!dialog)
        return;
    // Qt drops the connection when either the dialog or the receiver is destroyed, so the captured
    // dialog pointer is valid whenever the slot runs.
    for (const DimmingReceiver& r : receivers)
        QObject::connect(dialog, &DiagWindowController::greyViewCovered, r.receiver.data(),
                         [slot = r.slot, dialog](Dimming dimming) { slot(dialog, dimming); });
}

ModalGate& ModalGate::instance()
{
    static ModalGate gate;
    return gate;
}

void ModalGate::whenNoModalRun(QObject* context, std::function<void()> work)
{
    if (m_depth == 0) {
        work();
        return;
    }
    // A QPointer is null both for no context and for a destroyed one; the flag tells them apart
    // when the work comes up.
    m_pending.push_back(Pending{context, context != nullptr, std::move(work)});
}

void ModalGate::enter()
{
    ++m_depth;
}

void ModalGate::leave()
{
    // An alert over a dialog takes the depth from 1 to 2. Closing the alert gives 1 and the queue
    // waits; closing the dialog gives 0 and the queue runs in order.
    if (m_depth > 0)
        --m_depth;
    // Work queued under the run may open another dialog; take each item out before running it.
    while (m_depth == 0 && !m_pending.empty()) {
        Pending next = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        if (!next.watched || next.context)
            next.work();
    }
}

void DialogRunner::setExecHook(ExecHook hook)
{
    execHook() = std::move(hook);
}

bool DialogRunner::hasExecHook()
{
    return bool(execHook());
}

void DialogRunner::setMainWindow(QWidget* window)
{
    mainWindowRef() = window;
}

QWidget* DialogRunner::mainWindow()
{
    return mainWindowRef();
}

QPoint DialogRunner::centredOrigin(const QRect& over, const QSize& dialog)
{
    // Halves are kept and then rounded down, also left of the origin: x -100, width 101 and a
    // dialog 50 wide give -74.5, hence -75, where a plain cast would give -74.
    const double x = over.x() + over.width() / 2.0 - dialog.width() / 2.0;
    const double y = over.y() + over.height() / 2.0 - dialog.height() / 2.0;
    return QPoint(int(std::floor(x)), int(std::floor(y)));
}

int DialogRunner::runModal(QDialog* dialog, QWidget* over, bool centre)
{
    if (!dialog)
        return QDialog::Rejected;
    // The dialog may be destroyed during its run; the result then stays Rejected and the pointer
    // is not used again.
    QPointer<QDialog> guard(dialog);
    QPointer<QWidget> centreOver = loadAndPlace(dialog, over, centre);
    ModalGate::instance().enter();
    int result = QDialog::Rejected;
    if (execHook()) {
        dialog->setModal(true);
        dialog->show();
        placeAgainWhenFrameKnown(dialog, centreOver);
        execHook()(*dialog);
        if (guard)
            result = dialog->result();
    } else {
        // exec() blocks, so the second placement is queued to run inside its event loop, once the
        // dialog is shown.
        QTimer::singleShot(0, dialog, [dialog, centreOver] { placeAgainWhenFrameKnown(dialog, centreOver); });
        result = dialog->exec();
    }
    // Hidden before leave(), so queued work does not start with this dialog still on screen.
    if (guard)
        dialog->hide();
    ModalGate::instance().leave();
    return result;
}

void DialogRunner::showFloating(QDialog* dialog, QWidget* over)
{
    if (!dialog)
        return;
    QWidget* centreOver = loadAndPlace(dialog, over, true);
    dialog->setModal(false);
    // Changing a window flag hides a visible widget, so this has to come before show().
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog->show();
    placeAgainWhenFrameKnown(dialog, centreOver);
    dialog->raise();
}
