/*
 * Gives dialogs one way in and one way out: loadWindow() dims, colours and then calls the
 * subclass, while closing ends in stopModal(). m_loaded and m_stopped only ever go from false to
 * true, so an object serves one opening.
 */
#include "dialogs/DiagWindowController.h"

#include "dialogs/DialogRunner.h"

#include <QPalette>

DiagWindowController::DiagWindowController(QWidget* parent)
    : DiagWindowController(parent, Opening{})
{
}

DiagWindowController::DiagWindowController(QWidget* parent, const Opening& opening)
    : QDialog(parent)
    , m_opening(opening)
{
}

QDialog* DiagWindowController::loadWindow()
{
    if (!m_loaded) {
        m_loaded = true;
        // Must come before the emit below, or no receiver would hear the dimming.
        DialogRunner::connectDimming(this);
        if (m_opening.dimming)
            emit greyViewCovered(*m_opening.dimming);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, m_opening.background);
        setPalette(pal);
        setAutoFillBackground(true);
        windowDidLoad();
    }
    return this;
}

void DiagWindowController::stopModal()
{
    m_stopped = true;
    done(QDialog::Rejected);
}

void DiagWindowController::undim()
{
    if (m_opening.dimming)
        emit greyViewCovered(Dimming::Off);
}

void DiagWindowController::undimAndStop()
{
    undim();
    stopModal();
}

void DiagWindowController::reject()
{
    // Esc and the window's close button land here.
    windowWillClose();
    // An override that has already stopped the run is not ended twice; one that did not stop is
    // still closed.
    if (isVisible() && !m_stopped)
        stopModal();
}

void DiagWindowController::windowWillClose()
{
    undimAndStop();
}
