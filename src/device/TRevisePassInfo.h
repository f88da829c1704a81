#pragma once
// The reply to a camera password change through the recorder.

#include <QString>
#include <optional>

struct TRevisePassInfo {
    std::optional<QString> avdevchangepass;

    bool operator==(const TRevisePassInfo&) const = default;
};
