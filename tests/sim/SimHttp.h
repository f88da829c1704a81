#pragma once
// The HTTP requests and responses of the simulator's web servers: the recorders' and the cloud
// portal's (HTTPS, HttpsServer.h) and the cameras' (plain HTTP, CameraHttpServer.h).

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <optional>

struct SimHttpRequest {
    QByteArray method;
    QByteArray target;  // as sent: path and query
    QByteArray path;    // before "?"
    QByteArray query;   // after "?", raw (empty when none)
    QByteArray version; // "HTTP/1.0" or "HTTP/1.1"
    bool hasQuery = false;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    int connection = 0; // which connection of the server's it came on (counted from 1)

    // The request line and header lines (without the blank line that ends them); nothing when
    // the request line is not "METHOD TARGET HTTP/1.x".
    static std::optional<SimHttpRequest> fromHead(const QByteArray& head);

    QByteArray header(const QByteArray& lowerName) const { return headers.value(lowerName); }
    // Query parameters, percent-decoded (a "+" stays a "+").
    QList<QPair<QByteArray, QByteArray>> queryItems() const;
    // A query value; present tells whether the key was there.
    QByteArray queryValue(const QByteArray& name, bool* present = nullptr) const;
};

struct SimHttpResponse {
    int status = 200;
    QByteArray contentType = "text/plain";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;     // wait this long before answering
    bool hangUp = false; // close the connection without an answer
    bool never = false;  // keep the connection open and never answer

    // The error pages of the recorder's web server: 400, 401, 404, 500 (others get a plain page).
    static SimHttpResponse errorPage(int status);
    // A small HTML page for an error status, as a camera's web server sends it.
    static SimHttpResponse page(int status);
    static QByteArray reason(int status);
    // The status line, Content-Type and Content-Length, then the response's own headers.
    QByteArray head() const;
};
