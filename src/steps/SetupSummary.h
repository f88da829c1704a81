#pragma once
// What the setup steps produced, for the summary page: the administrator password, the cloud
// account the recorder was added to, and the model names of the cameras put on the recorder's
// nine channels. Absent entries are not shown.

#include <QString>

#include <array>
#include <optional>

struct CloudAccount {
    std::optional<QString> email;
    std::optional<QString> password;
};

// One place per recorder channel, in channel order; an empty channel is absent.
using CameraNames = std::array<std::optional<QString>, 9>;

struct SetupSummary {
    std::optional<QString> adminPassword;
    std::optional<CloudAccount> cloudAccount;
    CameraNames cameras;
};
