#pragma once
// One disk bay of the recorder ("/config/storageinfo"). checked marks the bays to format: set
// after parsing when the bay holds a disk, toggled by the disk pages.

#include "device/TPartition.h"

#include <QString>
#include <optional>
#include <vector>

struct THddInfo {
    bool checked = false;
    std::optional<QString> storageid;
    std::optional<QString> type;
    std::optional<QString> deviceName;
    std::optional<QString> modelName;
    std::optional<QString> product;
    std::optional<QString> usedPartition;
    std::optional<QString> partitions;
    std::vector<TPartition> partitionInfos;
    std::optional<QString> plug;
    std::optional<QString> ready;

    bool operator==(const THddInfo&) const = default;
};
