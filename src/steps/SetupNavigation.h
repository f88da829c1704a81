#pragma once
// The navigation callbacks that the step pages send to the setup navigator (SetupView), one
// group per sending page. A page sends through sendIfAnswers, so a delegate that does not
// implement the group receives nothing. Each callback is one exit of its page and carries what
// the page produced; the navigator looks the next place up in its page table (see SetupView).

#include "steps/SetupSummary.h"

#include <QString>

struct TZarvoReply;

// The step pages, and the ways out of a page.
enum class StepPageId { SearchNvr, Password, TimeZone, Hdd, SearchCam, Myzarvo, Network };
enum class StepExit {
    Next,
    Back,
    GotoSearchCam,    // password: the existing password confirmed with "go to the cameras"
    GotoSearchNvr,    // password: the recorder was reset (the wizard starts again)
    NoDisk,           // disk: no disk installed, back to the installation instructions
    BackToWelcome,    // disk: the user gave up on the disk
    SkipMyzarvo,      // cameras: no cloud step
    GotoSearchDevice, // network: the recorder was not found again
};

class SetupSearchNvrNavigation {
public:
    virtual ~SetupSearchNvrNavigation() = default;
    // record: a copy of the recorder picked in the list.
    virtual void SetupSearchNvrNext(const TZarvoReply& record) = 0;
    virtual void SetupSearchNvrBack() = 0;
};

class SetupPasswordNavigation {
public:
    virtual ~SetupPasswordNavigation() = default;
    // password: the administrator password now valid on the recorder.
    virtual void SetupPasswordNext(const QString& password) = 0;
    virtual void SetupPasswordGotoSearchCam(const QString& password) = 0;
    virtual void SetupPasswordBack() = 0;
    virtual void SetupPasswordGotoSearchNvr() = 0;
};

class SetupTimeZoneNavigation {
public:
    virtual ~SetupTimeZoneNavigation() = default;
    virtual void SetupTimeZoneNext() = 0;
    virtual void SetupTimeZoneBack() = 0;
};

class SetupHddNavigation {
public:
    virtual ~SetupHddNavigation() = default;
    virtual void SetupHddNext() = 0;
    virtual void SetupHddBack() = 0;
    virtual void SetupHddBackToInstallView() = 0;
    virtual void SetupHddBackToWelcomeView() = 0;
};

class SetupSearchCamNavigation {
public:
    virtual ~SetupSearchCamNavigation() = default;
    // cameras: the model names of the cameras on the recorder's channels.
    virtual void SetupSearchCamNext(const CameraNames& cameras) = 0;
    virtual void skipMyzarvoNext(const CameraNames& cameras) = 0;
    virtual void SetupSearchCamBack() = 0;
};

class SetupMyzarvoNavigation {
public:
    virtual ~SetupMyzarvoNavigation() = default;
    // account: the cloud account the recorder was added to; absent when the step was skipped.
    virtual void SetupMyzarvoNext(const std::optional<CloudAccount>& account) = 0;
    virtual void SetupMyzarvoBack() = 0;
};

class SetupNetworkNavigation {
public:
    virtual ~SetupNetworkNavigation() = default;
    // record: the recorder's fresh record after its network settings changed.
    virtual void SetupNetworkNext(const TZarvoReply& record) = 0;
    virtual void SetupNetworkBack() = 0;
    virtual void SetupNetworkGotoSearchDevice() = 0;
};
