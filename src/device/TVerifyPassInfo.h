#pragma once
// The recorder's check of a camera account: "1" accepted, "0" refused.

#include <QString>
#include <optional>

struct TVerifyPassInfo {
    std::optional<QString> selfDefined_success;

    bool operator==(const TVerifyPassInfo&) const = default;
};
