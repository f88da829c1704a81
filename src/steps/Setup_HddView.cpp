#include "steps/Setup_HddView.h"

#include "platform/SendIfAnswers.h"
#include "shell/SetupNavigation.h"

Setup_HddView::Setup_HddView(QWidget* parent)
    : StandInPage(QStringLiteral("disks"), QStringLiteral("hdd"), parent)
{
    setObjectName(QStringLiteral("Setup_HddView"));
}

void Setup_HddView::setDelegate(QObject* delegate, TZarvoReply* device, const QString& user, const QString& password)
{
    storeHandOver(delegate, device, user, password);
}

void Setup_HddView::onBackClicked() { sendIfAnswers(m_delegate, &SetupHddNavigation::SetupHddBack); }

void Setup_HddView::onNextClicked() { sendIfAnswers(m_delegate, &SetupHddNavigation::SetupHddNext); }

