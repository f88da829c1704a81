#pragma once
// Stand-in for the summary page until the real page is built: it takes the shell's
// hand-over, posts its page name when shown and sends its navigation callbacks on Back and Next.

#include "steps/StandInPage.h"

#include <QStringList>

class SummaryView : public StandInPage {
    Q_OBJECT
public:
    explicit SummaryView(QWidget* parent = nullptr);

    void setSummaryInfo(const QStringList& summaryInfo) { m_summaryInfo = summaryInfo; }
    QStringList summaryInfo() const { return m_summaryInfo; }
    void setDelegate(QObject* delegate, TZarvoReply* device, const QString& userName, const QString& password);

protected:
    void onBackClicked() override;
    void onNextClicked() override;

private:
    QStringList m_summaryInfo;
};
