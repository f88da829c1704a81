#pragma once
// The recorder's date, time, zone and daylight-saving settings; timezone is the zone position (the recorder's zone number minus 1).

#include <QString>
#include <optional>

struct TDateInfo {
    std::optional<QString> date;
    std::optional<QString> time;
    std::optional<QString> timezone;
    std::optional<QString> dstenable;
    std::optional<QString> dstauto;
    std::optional<QString> offsetmin;
    std::optional<QString> offsetmins;
    std::optional<QString> startdst;
    std::optional<QString> enddst;

    bool operator==(const TDateInfo&) const = default;
};
