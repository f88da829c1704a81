#pragma once
// One camera that the recorder finds on the LAN; the camera page sets isAdded, userName and passWord.

#include <QString>
#include <optional>

struct TCameraInfo {
    bool isAdded = false; // chosen to be added to the recorder
    std::optional<QString> ip;
    std::optional<QString> mac;
    std::optional<QString> brandName;
    std::optional<QString> modelName;
    std::optional<QString> userName;
    std::optional<QString> passWord;
    std::optional<QString> protocol;
    std::optional<QString> protocolType;

    // Whether the camera answers LANDAP (its protocolType is exactly "0"); any other camera is
    // reached through its web pages.
    bool answersLandap() const { return protocolType == QLatin1String("0"); }

    bool operator==(const TCameraInfo&) const = default;
};
