#pragma once
// One partition of a disk: the comma-separated fields of a "partitioninfo0/1" reply line.

#include <QString>
#include <optional>

struct TPartition {
    std::optional<QString> capacity;
    std::optional<QString> usedSpace;
    std::optional<QString> FreeSpace;
    std::optional<QString> Recordable;
    std::optional<QString> status;
    std::optional<QString> fileSystem;

    bool operator==(const TPartition&) const = default;
};
