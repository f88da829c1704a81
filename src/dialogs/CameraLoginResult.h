#pragma once
// What a camera password window reports to the camera page when its exchange ends: the login
// that now works on the camera, or why there is none. The camera is named as it was when the
// window opened (its row in the page's list, its MAC and address). A discovery may have refilled
// the list since: the login belongs to the camera with that MAC, wherever its row is now.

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

    // The row of this result's camera in cameras: the first camera with its MAC; a camera
    // without one only in the row it had, with the same address. None when the camera is not
    // in the list.
    template <typename List>
    std::optional<std::size_t> rowIn(const List& cameras) const
    {
        if (mac) {
            for (std::size_t i = 0; i < cameras.size(); ++i)
                if (cameras[i].mac == mac)
                    return i;
            return std::nullopt;
        }
        if (row < cameras.size() && !cameras[row].mac && cameras[row].ip == ip)
            return row;
        return std::nullopt;
    }
};
