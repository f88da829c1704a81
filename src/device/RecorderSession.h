#pragma once
// The recorder the wizard is setting up and the login that opens it: the record the discovery
// reply gave (refreshed when the recorder's network settings change), the administrator's user
// name and password, and the one client that talks to the recorder in this pass through the
// steps. The setup navigator owns the one session and, beside it, the client; each step reads
// the session while it is on screen and hands changes back to the navigator.

#include "device/TZarvoReply.h"

#include <QPointer>
#include <QString>

class HttpConfig;

struct RecorderSession {
    TZarvoReply record;
    QString user;
    QString password;
    // The pass's recorder client, shared by the steps through RecorderClientLink; none in a
    // session made for one use (a test, a login typed once), whose users make their own.
    QPointer<HttpConfig> client;
};
