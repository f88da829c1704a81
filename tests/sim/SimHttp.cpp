/*
 * Turns the head of an HTTP request into a SimHttpRequest, and a SimHttpResponse into the head
 * sent before its body. fromHead() cuts the target into path and raw query; queryItems() decodes
 * that query anew on each call, and queryValue() searches its result. errorPage() and page() build
 * HTML responses, and head() takes the length from the body, which must therefore be final by
 * then.
 */
#include "SimHttp.h"

std::optional<SimHttpRequest> SimHttpRequest::fromHead(const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    // The split is at single spaces, so a doubled space yields a fourth, empty piece and the
    // request is turned down, as is one without a version.
    if (start.size() != 3 || !start[2].startsWith("HTTP/1."))
        return std::nullopt;
    SimHttpRequest request;
    request.method = start[0];
    request.target = start[1];
    request.version = start[2];
    const qsizetype q = request.target.indexOf('?');
    // Tells "/a?" from "/a": the query is empty for both, but hasQuery is true only for the first.
    request.hasQuery = q >= 0;
    request.path = q < 0 ? request.target : request.target.left(q);
    request.query = q < 0 ? QByteArray() : request.target.mid(q + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Only the first colon divides the line: "Host: a:80" becomes "host" with the value
        // "a:80". Lines without a colon or a name are skipped, and a repeated header keeps its
        // last value.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return request;
}

QList<QPair<QByteArray, QByteArray>> SimHttpRequest::queryItems() const
{
    QList<QPair<QByteArray, QByteArray>> items;
    if (query.isEmpty())
        return items;
    for (const QByteArray& part : query.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        // Cutting comes before decoding, so "a%26b=1" stays one parameter named "a&b".
        const QByteArray name = eq < 0 ? part : part.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        items.append({QByteArray::fromPercentEncoding(name), QByteArray::fromPercentEncoding(value)});
    }
    return items;
}

QByteArray SimHttpRequest::queryValue(const QByteArray& name, bool* present) const
{
    for (const auto& item : queryItems()) {
        // The first of several equal names wins. "a" and "a=" both give an empty value with
        // present set to true.
        if (item.first == name) {
            if (present)
                *present = true;
            return item.second;
        }
    }
    if (present)
        *present = false;
    return {};
}

QByteArray SimHttpResponse::reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

SimHttpResponse SimHttpResponse::errorPage(int status)
{
    QByteArray title;
    switch (status) {
    case 400: title = "400 Bad Request"; break;
    case 401: title = "Access Error: 401 -- Unauthorized"; break;
    case 404: title = "Access Error: 404 -- Not Found"; break;
    case 500: title = "500 Internal Error"; break;
    default: title = QByteArray::number(status) + ' ' + reason(status); break;
    }
    SimHttpResponse r;
    r.status = status;
    r.contentType = "text/html";
    r.body = "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD>\r\n<BODY>\r\n<H1>" + title
        + "</H1>\r\nHTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n</BODY></HTML>\r\n";
    // HTTP clients look for this challenge on a 401 to learn that Basic credentials are wanted;
    // page() adds none.
    if (status == 401)
        r.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"HVQ-540L\"")));
    return r;
}

SimHttpResponse SimHttpResponse::page(int status)
{
    SimHttpResponse r;
    r.status = status;
    r.contentType = "text/html";
    const QByteArray title = QByteArray::number(status) + ' ' + reason(status);
    r.body = "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1></body></html>\r\n";
    return r;
}

// The blank line is left out, so the sender has to put it between this text and the body.
QByteArray SimHttpResponse::head() const
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto& h : headers)
        text += h.first + ": " + h.second + "\r\n";
    return text;
}
