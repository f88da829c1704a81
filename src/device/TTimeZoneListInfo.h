#pragma once
// The recorder's time-zone list in one language, or the error page the recorder sent instead.

#include <QString>
#include <optional>

struct TTimeZoneListInfo {
    std::optional<QString> timezonelist;

    bool operator==(const TTimeZoneListInfo&) const = default;
};
