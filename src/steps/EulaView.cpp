/*
 * Passes the shell's hand-over to storeHandOver and sends Back and Next to the delegate as
 * requests for the welcome page and the install page.
 */
#include "steps/EulaView.h"

#include "platform/SendIfAnswers.h"
#include "shell/ShellRequests.h"

EulaView::EulaView(QWidget* parent)
    : StandInPage(QStringLiteral("terms"), QStringLiteral(""), parent)
{
    setObjectName(QStringLiteral("EulaView"));
}

void EulaView::setDelegate(QObject* delegate) { storeHandOver(delegate, m_device, m_user, m_password); }

void EulaView::onBackClicked() { sendIfAnswers(m_delegate, &ShowWelcomeViewRequest::showWelcomeView); }

void EulaView::onNextClicked() { sendIfAnswers(m_delegate, &ShowInstallViewRequest::showInstallView); }

