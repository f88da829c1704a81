#pragma once
// The navigation callbacks that the step pages send to the setup navigator (SetupView), one
// group per sending page. A page sends through sendIfAnswers, so a delegate that does not
// implement the group receives nothing.

#include <QString>

struct TZarvoReply;

class SetupSearchNvrNavigation {
public:
    virtual ~SetupSearchNvrNavigation() = default;
    virtual void SetupSearchNvrNext() = 0;
    virtual void SetupSearchNvrBack() = 0;
};

class SetupPasswordNavigation {
public:
    virtual ~SetupPasswordNavigation() = default;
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
    // cameras: nine camera model names joined by ":", "none" in the empty places.
    virtual void SetupSearchCamNext(const QString& cameras) = 0;
    virtual void skipMyzarvoNext(const QString& cameras) = 0;
    virtual void SetupSearchCamBack() = 0;
};

class SetupMyzarvoNavigation {
public:
    virtual ~SetupMyzarvoNavigation() = default;
    // account: "e-mail:password", "none" for a missing part.
    virtual void SetupMyzarvoNext(const QString& account) = 0;
    virtual void SetupMyzarvoBack() = 0;
};

class SetupNetworkNavigation {
public:
    virtual ~SetupNetworkNavigation() = default;
    virtual void SetupNetworkNext(TZarvoReply* device) = 0;
    virtual void SetupNetworkBack() = 0;
    virtual void SetupNetworkGotoSearchDevice() = 0;
};
