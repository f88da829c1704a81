#include "steps/Setup_TimeZoneView.h"

#include "platform/SendIfAnswers.h"
#include "shell/SetupNavigation.h"

Setup_TimeZoneView::Setup_TimeZoneView(QWidget* parent)
    : StandInPage(QStringLiteral("time zone"), QStringLiteral(""), parent)
{
    setObjectName(QStringLiteral("Setup_TimeZoneView"));
}

void Setup_TimeZoneView::setDelegate(QObject* delegate, TZarvoReply* device, const QString& user, const QString& password)
{
    storeHandOver(delegate, device, user, password);
}

void Setup_TimeZoneView::onBackClicked() { sendIfAnswers(m_delegate, &SetupTimeZoneNavigation::SetupTimeZoneBack); }

void Setup_TimeZoneView::onNextClicked() { sendIfAnswers(m_delegate, &SetupTimeZoneNavigation::SetupTimeZoneNext); }

