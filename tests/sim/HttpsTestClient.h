/*
 * Sends one HTTPS request and holds the test until it has finished or the wait gives up, then
 * hands everything back as plain values. An HttpsCall says what goes into the request, and
 * httpsCall() copies status, body, Location and peer certificate out of the reply before deleting
 * it. Redirects are not followed, so a test sees the 3xx answer itself.
 */
#pragma once
// Hand-written HTTPS requests for the simulator's own lab tests (QNetworkAccessManager, no
// wizard code): one request, waited for, with status, body, headers and the peer certificate.

#include "Waits.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

struct HttpsResult {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QByteArray location;
    QSslCertificate peer;
    qint64 elapsedMs = 0;
};

struct HttpsCall {
    QByteArray user;     // Basic authorization when not null
    QByteArray password;
    QByteArray cookie;
    QByteArray formBody; // POST when not null
    QList<QSslCertificate> trusted; // empty: accept any certificate (the recorder's own)
};

inline QByteArray basicAuthorization(const QByteArray& user, const QByteArray& password)
{
    // User "a" with password "b" gives "Basic YTpi", the Base64 of "a:b".
    return "Basic " + (user + ':' + password).toBase64();
}

inline HttpsResult httpsCall(QNetworkAccessManager& nam, const QString& url, const HttpsCall& call = {})
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Null and empty differ here: an empty but non-null user still sends the header.
    if (!call.user.isNull())
        request.setRawHeader("Authorization", basicAuthorization(call.user, call.password));
    if (!call.cookie.isNull())
        request.setRawHeader("Cookie", call.cookie);
    if (!call.trusted.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // Replaces the default authorities for this request, so the system's own roots do not
        // count.
        ssl.setCaCertificates(call.trusted);
        request.setSslConfiguration(ssl);
    }
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply;
    if (call.formBody.isNull()) {
        reply = nam.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = nam.post(request, call.formBody);
    }
    // Connected before waitUntil() starts waiting, so no certificate error can arrive unhandled.
    if (call.trusted.isEmpty())
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply] { reply->ignoreSslErrors(); });
    const bool finished = waitUntil([reply] { return reply->isFinished(); });
    HttpsResult r;
    if (!finished)
        reply->abort(); // reported as OperationCanceledError
    r.elapsedMs = clock.elapsed();
    r.error = reply->error();
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.location = reply->rawHeader("Location");
    r.peer = reply->sslConfiguration().peerCertificate();
    delete reply;
    return r;
}
