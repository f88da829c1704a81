#pragma once
// What the pages ask of the application shell. Each request is a group of its own, so that a
// page sends it only when its delegate answers exactly that request (sendIfAnswers).

#include <QString>
#include <QStringList>

#include "steps/SetupSummary.h"

struct TZarvoReply;

class ShowWelcomeViewRequest {
public:
    virtual ~ShowWelcomeViewRequest() = default;
    virtual void showWelcomeView() = 0;
};

class ShowEulaViewRequest {
public:
    virtual ~ShowEulaViewRequest() = default;
    virtual void showEulaView() = 0;
};

class ShowInstallViewRequest {
public:
    virtual ~ShowInstallViewRequest() = default;
    virtual void showInstallView() = 0;
};

class ShowInstallViewNoHddRequest {
public:
    virtual ~ShowInstallViewNoHddRequest() = default;
    virtual void showInstallView_NOHDD() = 0;
};

class ShowSetupViewRequest {
public:
    virtual ~ShowSetupViewRequest() = default;
    virtual void showSetupView() = 0;
};

class ShowSummaryViewRequest {
public:
    virtual ~ShowSummaryViewRequest() = default;
    virtual void showSummaryView(const SetupSummary& summary) = 0;
};

class SwitchLanguageRequest {
public:
    virtual ~SwitchLanguageRequest() = default;
    virtual void switchLanguage(const QString& languageCode) = 0;
};

class FinishWizardRequest {
public:
    virtual ~FinishWizardRequest() = default;
    virtual void finishWizard() = 0;
};
