#pragma once
// One recorder channel ("/live/avdevlist"); modelName "None" marks an empty channel.

#include <QString>
#include <optional>

struct TCameraInfo2 {
    std::optional<QString> avdevid;
    std::optional<QString> modelName;
    std::optional<QString> hostName;
    std::optional<QString> status;

    bool operator==(const TCameraInfo2&) const = default;
};
