#pragma once
// The recorder the wizard is setting up and the login that opens it: the record the discovery
// reply gave (refreshed when the recorder's network settings change) and the administrator's
// user name and password. The setup navigator owns the one session; each step reads it while it
// is on screen and hands changes back to the navigator. Whoever asks the recorder something makes
// its own requests for it (HttpConfig).

#include "device/TZarvoReply.h"

#include <QString>

struct RecorderSession {
    TZarvoReply record;
    QString user;
    QString password;
};
