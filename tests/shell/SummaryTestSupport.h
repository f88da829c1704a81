#pragma once
// Helpers of the summary page tests: the shell that receives Finish; the home folder,
// resources and bookmark files come from ShortcutsSandbox.h.

#include "ShortcutsSandbox.h"
#include "shell/SummaryView.h"

#include <QObject>

struct Shell : QObject {
    void listenTo(SummaryView& page)
    {
        connect(&page, &SummaryView::finishWizard, this, [this] { ++finished; });
    }
    int finished = 0;
};
