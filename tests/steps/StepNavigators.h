#pragma once
// Navigators that log where a step page leaves to, shared by a page's fake-client tests and its
// lab tests. Each checks that the page leaving is its own and logs the exit ("unexpected exit"
// for one the page never takes).

#include "StepSession.h"

#include "steps/SetupNavigation.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

// The network step: Next hands on the recorder's fresh record.
struct NetworkNavigator : QObject {
    void stepLeft(StepPageId page, StepExit exit, const StepResult& result)
    {
        EXPECT_EQ(page, StepPageId::Network);
        switch (exit) {
        case StepExit::Next:
            log << QStringLiteral("next");
            handed = std::get<TZarvoReply>(result);
            break;
        case StepExit::Back: log << QStringLiteral("back"); break;
        case StepExit::GotoSearchDevice: log << QStringLiteral("searchPage"); break;
        default: log << QStringLiteral("unexpected exit"); break;
        }
    }
    QStringList log;
    std::optional<TZarvoReply> handed;
};

// The disk step.
struct HddNavigator : QObject {
    void stepLeft(StepPageId page, StepExit exit, const StepResult&)
    {
        EXPECT_EQ(page, StepPageId::Hdd);
        switch (exit) {
        case StepExit::Next: log << QStringLiteral("next"); break;
        case StepExit::Back: log << QStringLiteral("back"); break;
        case StepExit::NoDisk: log << QStringLiteral("install"); break;
        case StepExit::BackToWelcome: log << QStringLiteral("welcome"); break;
        default: log << QStringLiteral("unexpected exit"); break;
        }
    }
    QStringList log;
};

// The time-zone step.
struct TimeZoneNavigator : QObject {
    void stepLeft(StepPageId page, StepExit exit, const StepResult&)
    {
        EXPECT_EQ(page, StepPageId::TimeZone);
        switch (exit) {
        case StepExit::Next: log << QStringLiteral("next"); break;
        case StepExit::Back: log << QStringLiteral("back"); break;
        default: log << QStringLiteral("unexpected exit"); break;
        }
    }
    QStringList log;
};

// The camera step: Next and the cloud step's skip log the cameras handed on.
struct SearchCamNavigator : QObject {
    void stepLeft(StepPageId page, StepExit exit, const StepResult& result)
    {
        EXPECT_EQ(page, StepPageId::SearchCam);
        switch (exit) {
        case StepExit::Next: log << QStringLiteral("next ") + cameraString(std::get<CameraNames>(result)); break;
        case StepExit::SkipMyzarvo: log << QStringLiteral("skip ") + cameraString(std::get<CameraNames>(result)); break;
        case StepExit::Back: log << QStringLiteral("back"); break;
        default: log << QStringLiteral("unexpected exit"); break;
        }
    }
    QStringList log;
};
