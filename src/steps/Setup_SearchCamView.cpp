#include "steps/Setup_SearchCamView.h"

#include "platform/SendIfAnswers.h"
#include "shell/SetupNavigation.h"

Setup_SearchCamView::Setup_SearchCamView(QWidget* parent)
    : StandInPage(QStringLiteral("cameras"), QStringLiteral("searchCAM"), parent)
{
    setObjectName(QStringLiteral("Setup_SearchCamView"));
}

void Setup_SearchCamView::setDelegate(QObject* delegate, TZarvoReply* device, const QString& user, const QString& password)
{
    storeHandOver(delegate, device, user, password);
}

void Setup_SearchCamView::onBackClicked() { sendIfAnswers(m_delegate, &SetupSearchCamNavigation::SetupSearchCamBack); }

void Setup_SearchCamView::onNextClicked() { sendIfAnswers(m_delegate, &SetupSearchCamNavigation::SetupSearchCamNext, QStringLiteral("none:none:none:none:none:none:none:none:none")); }

