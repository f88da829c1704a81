#pragma once
// Why a request of the HTTPS client failed. Replies of any HTTP status are not failures; only
// the transport (no connection, time-out, certificate refused) and requests the client refuses
// to send are. The message never holds a URL, a header or a body.

#include <QNetworkReply>
#include <QString>

struct HttpError {
    enum class Kind {
        Transport,            // no connection, connection lost, protocol failure
        Timeout,              // no progress within the request's time-out
        CertificateRefused,   // the peer's certificate did not validate
        CertificateMismatch,  // the recorder presented another certificate than the one pinned for it
        InvalidRequest,       // the client refused to send (unusable portal host, cookie, key, address)
    };

    Kind kind = Kind::Transport;
    QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
    QString message;

    bool operator==(const HttpError&) const = default;

    // The language key of the message that tells the user about the failure: a certificate
    // other than the one this recorder showed before has a message of its own (a recorder reset
    // with its button makes a new one; a new search trusts it afresh).
    QString messageKey() const
    {
        return kind == Kind::CertificateMismatch ? QStringLiteral("Certificate Changed")
                                                 : QStringLiteral("Check network Failed");
    }
};
