#include "steps/Setup_SearchNvrView.h"

#include "device/TZarvoReply.h"
#include "platform/SendIfAnswers.h"
#include "shell/SetupNavigation.h"

Setup_SearchNvrView::Setup_SearchNvrView(QWidget* parent)
    : StandInPage(QStringLiteral("recorder search"), QStringLiteral("searchNVR"), parent)
{
    setObjectName(QStringLiteral("Setup_SearchNvrView"));
    m_selected = std::make_unique<TZarvoReply>();
}

void Setup_SearchNvrView::setDelegate(QObject* delegate) { storeHandOver(delegate, m_device, m_user, m_password); }

void Setup_SearchNvrView::onBackClicked() { sendIfAnswers(m_delegate, &SetupSearchNvrNavigation::SetupSearchNvrBack); }

void Setup_SearchNvrView::onNextClicked() { sendIfAnswers(m_delegate, &SetupSearchNvrNavigation::SetupSearchNvrNext); }

TZarvoReply* Setup_SearchNvrView::getSelectedDevice() const { return m_selected.get(); }
