#pragma once
// The camera logins a Rescan keeps, one per camera (by MAC, the first of a MAC counts): the user
// name, the password and whether the camera was chosen. The camera page keeps them while the
// new discovery runs and gives each camera found again its login once the camera accepts it.

#include "device/TCameraInfo.h"

#include <QString>

#include <optional>
#include <vector>

class KeptCameraLogins {
public:
    struct Kept {
        std::optional<QString> mac;
        std::optional<QString> user;
        std::optional<QString> password;
        bool chosen = false;
    };

    // Replaces what is kept with the logins of these cameras.
    template <typename List>
    void keep(const List& cameras)
    {
        m_kept.clear();
        for (const TCameraInfo& camera : cameras)
            if (!find(camera.mac))
                m_kept.push_back(Kept{camera.mac, camera.userName, camera.passWord, camera.isAdded});
    }
    void clear() { m_kept.clear(); }
    // A login that has just worked on a kept camera: it is kept as chosen (the user name stays
    // when none is given).
    void update(const std::optional<QString>& mac, const std::optional<QString>& user, const QString& password)
    {
        for (Kept& kept : m_kept)
            if (kept.mac == mac) {
                if (user)
                    kept.user = user;
                kept.password = password;
                kept.chosen = true;
                return;
            }
    }

    const Kept* find(const std::optional<QString>& mac) const
    {
        for (const Kept& kept : m_kept)
            if (kept.mac == mac)
                return &kept;
        return nullptr;
    }
    const std::vector<Kept>& all() const { return m_kept; }
    std::size_t size() const { return m_kept.size(); }
    bool empty() const { return m_kept.empty(); }

private:
    std::vector<Kept> m_kept;
};
