#include "steps/Setup_PasswordView.h"

#include "platform/SendIfAnswers.h"
#include "shell/SetupNavigation.h"

Setup_PasswordView::Setup_PasswordView(QWidget* parent)
    : StandInPage(QStringLiteral("administrator password"), QStringLiteral("password"), parent)
{
    setObjectName(QStringLiteral("Setup_PasswordView"));
}

void Setup_PasswordView::setDelegate(QObject* delegate, TZarvoReply* device) { storeHandOver(delegate, device, m_user, m_password); }

void Setup_PasswordView::onBackClicked() { sendIfAnswers(m_delegate, &SetupPasswordNavigation::SetupPasswordBack); }

void Setup_PasswordView::onNextClicked() { sendIfAnswers(m_delegate, &SetupPasswordNavigation::SetupPasswordNext, m_password); }

