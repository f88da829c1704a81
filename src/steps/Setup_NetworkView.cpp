#include "steps/Setup_NetworkView.h"

#include "platform/SendIfAnswers.h"
#include "shell/SetupNavigation.h"

Setup_NetworkView::Setup_NetworkView(QWidget* parent)
    : StandInPage(QStringLiteral("network settings"), QStringLiteral("network"), parent)
{
    setObjectName(QStringLiteral("Setup_NetworkView"));
}

void Setup_NetworkView::setDelegate(QObject* delegate, TZarvoReply* device, const QString& user, const QString& password)
{
    storeHandOver(delegate, device, user, password);
}

void Setup_NetworkView::onBackClicked() { sendIfAnswers(m_delegate, &SetupNetworkNavigation::SetupNetworkBack); }

void Setup_NetworkView::onNextClicked() { sendIfAnswers(m_delegate, &SetupNetworkNavigation::SetupNetworkNext, m_device); }

