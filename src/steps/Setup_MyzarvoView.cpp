#include "steps/Setup_MyzarvoView.h"

#include "platform/SendIfAnswers.h"
#include "shell/SetupNavigation.h"

Setup_MyzarvoView::Setup_MyzarvoView(QWidget* parent)
    : StandInPage(QStringLiteral("cloud account"), QStringLiteral("myzarvo"), parent)
{
    setObjectName(QStringLiteral("Setup_MyzarvoView"));
}

void Setup_MyzarvoView::setDelegate(QObject* delegate, TZarvoReply* device, const QString& user, const QString& password)
{
    storeHandOver(delegate, device, user, password);
}

void Setup_MyzarvoView::onBackClicked() { sendIfAnswers(m_delegate, &SetupMyzarvoNavigation::SetupMyzarvoBack); }

void Setup_MyzarvoView::onNextClicked() { sendIfAnswers(m_delegate, &SetupMyzarvoNavigation::SetupMyzarvoNext, QStringLiteral("none:none")); }

