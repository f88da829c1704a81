#pragma once
// Stand-in for the recorder search page until the real page is built: it takes the navigator's
// hand-over, posts its page name when shown and sends its navigation callbacks on Back and Next.

#include "device/TZarvoReply.h"
#include "steps/StandInPage.h"

#include <memory>

class Setup_SearchNvrView : public StandInPage {
    Q_OBJECT
public:
    explicit Setup_SearchNvrView(QWidget* parent = nullptr);

    void setDelegate(QObject* delegate);
    // The chosen recorder: the copy the recorder list makes, valid for the rest of the run.
    TZarvoReply* getSelectedDevice() const;

protected:
    void onBackClicked() override;
    void onNextClicked() override;

private:
    std::unique_ptr<TZarvoReply> m_selected;
};
