#pragma once
// What a camera password window reports to the camera page when its exchange ends: the login
// that now works on the camera, or why there is none. The camera is named as it was when the
// window opened (its row in the page's list, its MAC and address): the page keeps the login only
// while that row still holds the same camera, since a discovery may have refilled the list.

#include "device/TCameraInfo.h"

#include <QString>

#include <cstddef>
#include <optional>

struct CameraLogin {
    std::optional<QString> user; // absent: the camera's user name stays as it is
    QString password;
};

struct CameraLoginResult {
    enum class Outcome {
        Worked,         // login holds the user and password that now work
        Refused,        // the camera or the recorder said no
        Unreachable,    // the recorder or the camera could not be reached
        FirmwareTooOld, // the recorder cannot change camera passwords
    };
    Outcome outcome = Outcome::Refused;
    std::size_t row = 0;
    std::optional<QString> mac;
    std::optional<QString> ip;
    CameraLogin login;

    // Whether the camera of this result is the one in cameras[row].
    template <typename List>
    bool namesRowOf(const List& cameras) const
    {
        return row < cameras.size() && cameras[row].mac == mac && cameras[row].ip == ip;
    }
};
