#pragma once
// The reply to the manual-recording request.

#include <QString>
#include <optional>

struct TRecordingInfo {
    std::optional<QString> record;

    bool operator==(const TRecordingInfo&) const = default;
};
