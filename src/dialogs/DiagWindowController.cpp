#include "dialogs/DiagWindowController.h"

#include "platform/NotificationCenter.h"

#include <QPalette>

DiagWindowController::DiagWindowController(QWidget* parent)
    : QDialog(parent)
{
}

QDialog* DiagWindowController::loadWindow()
{
    if (!m_loaded) {
        m_loaded = true;
        windowDidLoad();
    }
    return this;
}

void DiagWindowController::stopModal()
{
    m_stopped = true;
    done(QDialog::Rejected);
}

void DiagWindowController::postGreyViewCovered(QObject* dialog, const QString& value)
{
    NotificationCenter::defaultCenter().post(QStringLiteral("greyViewCovered"), dialog,
                                             {{QStringLiteral("greyViewCovered"), value}});
}

void DiagWindowController::reject()
{
    // Esc and the window's close button land here.
    windowWillClose();
    if (isVisible() && !m_stopped)
        stopModal();
}

void DiagWindowController::windowWillClose()
{
    postGreyViewCovered(QStringLiteral("NO"));
    stopModal();
}

void DiagWindowController::setWindowBackground(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    setAutoFillBackground(true);
}
