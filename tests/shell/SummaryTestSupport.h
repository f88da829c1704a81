#pragma once
// Helpers of the summary page tests: the shell that receives Finish; the home folder,
// resources and bookmark files come from ShortcutsSandbox.h.

#include "ShortcutsSandbox.h"
#include "steps/ShellRequests.h"

#include <QObject>

struct Shell : QObject, FinishWizardRequest {
    void finishWizard() override { ++finished; }
    int finished = 0;
};
