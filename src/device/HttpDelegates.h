#pragma once
// The callback groups of the HTTPS transport and the configuration client. A receiver derives
// from the groups it answers; senders go through sendIfAnswers.

#include "device/HttpError.h"

#include <QByteArray>
#include <QString>

class HttpGet;

// Transport -> client: the reply arrived completely, whatever its HTTP status. The buffer is
// the transport's own and stays valid until its next request starts.
class HttpDidFinishDelegate {
public:
    virtual ~HttpDidFinishDelegate() = default;
    virtual void onHttpDidFinish(HttpGet* sender, const QByteArray& datas) = 0;
};

// Transport -> client and client -> page: a request failed; the error is passed on unchanged.
class HttpDidErrorDelegate {
public:
    virtual ~HttpDidErrorDelegate() = default;
    virtual void onHttpDidError(QObject* sender, const HttpError& error) = 0;
};

// Client -> page: a command and all its follow-up requests are done. The sender is the
// HttpConfig that ran it.
class HttpConfigDidFinishDelegate {
public:
    virtual ~HttpConfigDidFinishDelegate() = default;
    virtual void onHttpConfigDidFinish(QObject* sender, int cmd) = 0;
};
