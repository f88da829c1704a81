#pragma once
// The cloud account registered on the recorder ("/config/myzarvoreginfo").

#include <QString>
#include <optional>

struct TMyzarvoRegInfo {
    std::optional<QString> status;
    std::optional<QString> email;
    std::optional<QString> password;

    bool operator==(const TMyzarvoRegInfo&) const = default;
};
