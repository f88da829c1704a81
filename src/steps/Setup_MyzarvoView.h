#pragma once
// Stand-in for the cloud account page until the real page is built: it takes the navigator's
// hand-over, posts its page name when shown and sends its navigation callbacks on Back and Next.

#include "steps/StandInPage.h"

class Setup_MyzarvoView : public StandInPage {
    Q_OBJECT
public:
    explicit Setup_MyzarvoView(QWidget* parent = nullptr);

    void setDelegate(QObject* delegate, TZarvoReply* device, const QString& user, const QString& password);

protected:
    void onBackClicked() override;
    void onNextClicked() override;
};
