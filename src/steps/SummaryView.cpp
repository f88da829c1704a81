#include "steps/SummaryView.h"

#include "platform/SendIfAnswers.h"
#include "shell/ShellRequests.h"

SummaryView::SummaryView(QWidget* parent)
    : StandInPage(QStringLiteral("summary"), QStringLiteral("summary"), parent)
{
    setObjectName(QStringLiteral("SummaryView"));
}

void SummaryView::onBackClicked() { }

void SummaryView::onNextClicked() { sendIfAnswers(m_delegate, &FinishWizardRequest::finishWizard); }

void SummaryView::setDelegate(QObject* delegate, TZarvoReply* device, const QString& userName, const QString& password)
{
    storeHandOver(delegate, device, userName, password);
}
