#pragma once
// The texts of one resolved recorder service on their way into a TZarvoReply. A text is absent
// (std::nullopt) when the service had no such key or its value was not UTF-8.

#include "platform/DnsSdBackend.h"

#include <QString>
#include <optional>

struct BONHVQ {
    DnsSdServiceId serivce; // the resolved service
    // From the service's text record.
    std::optional<QString> qmt;
    std::optional<QString> dtype;
    std::optional<QString> hnf;
    std::optional<QString> mac;
    std::optional<QString> model_number;
    std::optional<QString> myzarvo;
    std::optional<QString> myzarvor;
    std::optional<QString> version;
    std::optional<QString> wlan0_ssid;
    // From its addresses.
    std::optional<QString> ip;
    std::optional<QString> port;
    // From the service.
    std::optional<QString> domain;
    std::optional<QString> name;
    std::optional<QString> type;
    std::optional<QString> hostname;
};
