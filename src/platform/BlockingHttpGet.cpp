#include "platform/BlockingHttpGet.h"

#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <limits>
#include <optional>

namespace {

constexpr qsizetype kMaxHeadBytes = 64 * 1024;

bool isToken(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || c == ':')
            return false;
    }
    return true;
}

bool isFieldValue(const QByteArray& value)
{
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

bool isTarget(const QByteArray& target)
{
    if (!target.startsWith('/'))
        return false;
    for (char c : target) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F)
            return false;
    }
    return true;
}

BlockingHttpReply failure(BlockingHttpReply::Outcome outcome, const QString& why)
{
    BlockingHttpReply reply;
    reply.outcome = outcome;
    reply.errorText = why;
    return reply;
}

// Reads the answer from a connected socket against the request's deadline.
class Reader {
public:
    enum class More { Got, Closed, TimedOut, Failed };

    Reader(QTcpSocket& socket, const QDeadlineTimer& deadline)
        : m_socket(socket)
        , m_deadline(deadline)
    {
    }

    QByteArray buffer;

    // Waits for more bytes of the answer.
    More more()
    {
        if (m_socket.bytesAvailable() > 0) {
            buffer += m_socket.readAll();
            return More::Got;
        }
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            return More::Closed;
        const qint64 left = m_deadline.remainingTime();
        if (left == 0)
            return More::TimedOut;
        if (m_socket.waitForReadyRead(int(qMin<qint64>(left, std::numeric_limits<int>::max())))) {
            buffer += m_socket.readAll();
            return More::Got;
        }
        if (m_socket.bytesAvailable() > 0) {
            buffer += m_socket.readAll();
            return More::Got;
        }
        if (m_socket.error() == QAbstractSocket::RemoteHostClosedError
            || m_socket.state() != QAbstractSocket::ConnectedState)
            return More::Closed;
        if (m_socket.error() == QAbstractSocket::SocketTimeoutError || m_deadline.hasExpired())
            return More::TimedOut;
        return More::Failed;
    }

    QString errorText() const { return m_socket.errorString(); }

private:
    QTcpSocket& m_socket;
    QDeadlineTimer m_deadline;
};

struct Head {
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> fields; // names in lower case, values trimmed
    qsizetype length = 0;                        // bytes of the head, blank line included

    QList<QByteArray> values(const QByteArray& name) const
    {
        QList<QByteArray> out;
        for (const auto& field : fields)
            if (field.first == name)
                out << field.second;
        return out;
    }
};

// The end of the head (after its blank line), or -1 while it is incomplete.
qsizetype headEnd(const QByteArray& buffer)
{
    const qsizetype crlf = buffer.indexOf("\r\n\r\n");
    const qsizetype lf = buffer.indexOf("\n\n");
    if (crlf < 0 && lf < 0)
        return -1;
    if (lf < 0 || (crlf >= 0 && crlf < lf))
        return crlf + 4;
    return lf + 2;
}

std::optional<Head> parseHead(const QByteArray& buffer, qsizetype end)
{
    Head head;
    head.length = end;
    QList<QByteArray> lines = buffer.left(end).split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.isEmpty())
        return std::nullopt;
    // "HTTP/1.x 200 OK"
    const QByteArray& statusLine = lines.first();
    if (!statusLine.startsWith("HTTP/") || statusLine.size() < 12 || statusLine[8] != ' ')
        return std::nullopt;
    const QByteArray code = statusLine.mid(9, 3);
    for (char c : code)
        if (c < '0' || c > '9')
            return std::nullopt;
    if (statusLine.size() > 12 && statusLine[12] != ' ')
        return std::nullopt;
    head.status = code.toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        head.fields.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    return head;
}

} // namespace

QByteArray BlockingHttpGet::basicAuthorization(const QString& user, const QString& password)
{
    return "Basic " + (user + u':' + password).toUtf8().toBase64();
}

BlockingHttpReply BlockingHttpGet::get(const Request& request)
{
    using Outcome = BlockingHttpReply::Outcome;
    if (request.host.isNull())
        return failure(Outcome::NotSent, QStringLiteral("no peer address"));
    if (!isTarget(request.target))
        return failure(Outcome::NotSent, QStringLiteral("the request target is not a plain path"));
    for (const auto& header : request.headers)
        if (!isToken(header.first) || !isFieldValue(header.second))
            return failure(Outcome::NotSent, QStringLiteral("a header cannot be sent as it stands"));

    const QDeadlineTimer deadline(request.timeout);
    auto left = [&deadline] { return int(qMin<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max())); };

    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(request.host, request.port);
    if (!socket.waitForConnected(left())) {
        if (socket.error() == QAbstractSocket::ConnectionRefusedError)
            return failure(Outcome::Refused, socket.errorString());
        if (socket.error() == QAbstractSocket::SocketTimeoutError || deadline.hasExpired())
            return failure(Outcome::TimedOut, QStringLiteral("no connection within the time limit"));
        return failure(Outcome::Failed, socket.errorString());
    }

    const QString hostText = request.host.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(request.host.toString())
        : request.host.toString();
    QByteArray text = "GET " + request.target + " HTTP/1.1\r\nHost: " + hostText.toLatin1();
    if (request.port != 80)
        text += ':' + QByteArray::number(request.port);
    text += "\r\nConnection: close\r\n";
    for (const auto& header : request.headers)
        text += header.first + ": " + header.second + "\r\n";
    text += "\r\n";
    socket.write(text);
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired())
            return failure(Outcome::TimedOut, QStringLiteral("the request could not be sent within the time limit"));
        if (!socket.waitForBytesWritten(left())) {
            if (socket.error() == QAbstractSocket::SocketTimeoutError || deadline.hasExpired())
                return failure(Outcome::TimedOut, QStringLiteral("the request could not be sent within the time limit"));
            return failure(Outcome::Failed, socket.errorString());
        }
    }

    Reader reader(socket, deadline);
    auto fromMore = [&reader](Reader::More more, const QString& closedText) {
        switch (more) {
        case Reader::More::TimedOut:
            return failure(Outcome::TimedOut, QStringLiteral("no complete answer within the time limit"));
        case Reader::More::Closed:
            return failure(Outcome::Failed, closedText);
        default:
            return failure(Outcome::Failed, reader.errorText());
        }
    };

    // The head; interim 1xx answers are skipped.
    Head head;
    for (;;) {
        const qsizetype end = headEnd(reader.buffer);
        if (end < 0) {
            if (reader.buffer.size() > kMaxHeadBytes)
                return failure(Outcome::Failed, QStringLiteral("the answer's head is too large"));
            const Reader::More more = reader.more();
            if (more != Reader::More::Got)
                return fromMore(more, QStringLiteral("the connection closed before an answer came"));
            continue;
        }
        if (end > kMaxHeadBytes)
            return failure(Outcome::Failed, QStringLiteral("the answer's head is too large"));
        const auto parsed = parseHead(reader.buffer, end);
        if (!parsed)
            return failure(Outcome::Failed, QStringLiteral("the answer is not HTTP"));
        reader.buffer.remove(0, end);
        if (parsed->status >= 100 && parsed->status < 200 && parsed->status != 101)
            continue;
        head = *parsed;
        break;
    }

    BlockingHttpReply reply;
    reply.outcome = Outcome::Answered;
    reply.status = head.status;
    const QString truncated = QStringLiteral("the connection closed in the middle of the answer");
    const QString tooLarge = QStringLiteral("the answer's body is too large");

    if (head.status == 204 || head.status == 304 || head.status == 101)
        return reply;

    bool chunked = false;
    for (const QByteArray& value : head.values("transfer-encoding"))
        chunked = chunked || value.toLower().contains("chunked");
    if (chunked) {
        QByteArray body;
        for (;;) {
            const qsizetype lineEnd = reader.buffer.indexOf('\n');
            if (lineEnd < 0) {
                if (reader.buffer.size() > 1024)
                    return failure(Outcome::Failed, QStringLiteral("a chunk size line is too long"));
                const Reader::More more = reader.more();
                if (more != Reader::More::Got)
                    return fromMore(more, truncated);
                continue;
            }
            QByteArray sizeText = reader.buffer.left(lineEnd).trimmed();
            if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
                sizeText.truncate(semicolon);
            bool ok = false;
            const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0)
                return failure(Outcome::Failed, QStringLiteral("a chunk size is not a number"));
            if (body.size() + size > request.maxBodyBytes)
                return failure(Outcome::Failed, tooLarge);
            if (size == 0) {
                // Trailers are not needed: the body is complete.
                reply.body = body;
                return reply;
            }
            // Size line, data, CRLF.
            while (reader.buffer.size() < lineEnd + 1 + size + 2) {
                const Reader::More more = reader.more();
                if (more != Reader::More::Got)
                    return fromMore(more, truncated);
            }
            body += reader.buffer.mid(lineEnd + 1, size);
            qsizetype next = lineEnd + 1 + size;
            if (reader.buffer.at(next) == '\r')
                ++next;
            if (reader.buffer.at(next) != '\n')
                return failure(Outcome::Failed, QStringLiteral("a chunk does not end where its size says"));
            reader.buffer.remove(0, next + 1);
        }
    }

    const QList<QByteArray> lengths = head.values("content-length");
    if (!lengths.isEmpty()) {
        bool ok = false;
        const qlonglong length = lengths.first().toLongLong(&ok);
        for (const QByteArray& other : lengths)
            ok = ok && other == lengths.first();
        if (!ok || length < 0)
            return failure(Outcome::Failed, QStringLiteral("the answer's length is not a number"));
        if (length > request.maxBodyBytes)
            return failure(Outcome::Failed, tooLarge);
        while (reader.buffer.size() < length) {
            const Reader::More more = reader.more();
            if (more != Reader::More::Got)
                return fromMore(more, truncated);
        }
        reply.body = reader.buffer.left(length);
        return reply;
    }

    // No length: the body ends with the connection.
    for (;;) {
        if (reader.buffer.size() > request.maxBodyBytes)
            return failure(Outcome::Failed, tooLarge);
        const Reader::More more = reader.more();
        if (more == Reader::More::Closed)
            break;
        if (more != Reader::More::Got)
            return fromMore(more, truncated);
    }
    reply.body = reader.buffer;
    return reply;
}
