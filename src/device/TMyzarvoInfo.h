/*
 * Carries portal settings as optional texts, so an unset field stays distinct from an empty one.
 */
#pragma once
// The recorder's cloud-portal information ("/config/myzarvoportal").

#include <QString>
#include <optional>

struct TMyzarvoInfo {
    std::optional<QString> status;
    std::optional<QString> access;
    std::optional<QString> portal_url;
    std::optional<QString> portal_number;
    std::optional<QString> dfp;
    std::optional<QString> model;
    std::optional<QString> localhyperlink;

    // Two unset fields match; unset against empty does not.
    bool operator==(const TMyzarvoInfo&) const = default;
};
