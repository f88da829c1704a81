#pragma once
// Stand-in for the terms page until the real page is built: it takes the shell's
// hand-over, posts its page name when shown and sends its navigation callbacks on Back and Next.

#include "steps/StandInPage.h"

class EulaView : public StandInPage {
    Q_OBJECT
public:
    explicit EulaView(QWidget* parent = nullptr);

    void setDelegate(QObject* delegate);

protected:
    void onBackClicked() override;
    void onNextClicked() override;
};
