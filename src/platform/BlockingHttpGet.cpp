#include "platform/BlockingHttpGet.h"
#include "platform/MainThreadProbe.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>

namespace {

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

// A DNS name as it may stand in a URL: labels of letters, digits and hyphens.
bool isHostName(const QString& name)
{
    if (name.isEmpty() || name.size() > 253 || name.startsWith(u'.') || name.startsWith(u'-'))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '.';
        if (!ok)
            return false;
    }
    return !name.contains(QStringLiteral(".."));
}

BlockingHttpReply failure(BlockingHttpReply::Outcome outcome, const QString& why)
{
    BlockingHttpReply reply;
    reply.outcome = outcome;
    reply.errorText = why;
    return reply;
}

// libcurl, loaded by the first request: only the camera and Internet checks use it, and linking it
// would bring its many libraries into every start. The header gives the types and constants.
struct Curl {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
};

// The loaded and initialized library, or null when it cannot be loaded.
const Curl* curl()
{
    static std::once_flag once;
    static Curl lib;
    static bool ok = false;
    std::call_once(once, [] {
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return;
        bool found = true;
        auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
            found = found && fn;
        };
        bind(lib.global_init, "curl_global_init");
        bind(lib.easy_init, "curl_easy_init");
        bind(lib.easy_cleanup, "curl_easy_cleanup");
        bind(lib.easy_setopt, "curl_easy_setopt");
        bind(lib.easy_perform, "curl_easy_perform");
        bind(lib.easy_getinfo, "curl_easy_getinfo");
        bind(lib.easy_strerror, "curl_easy_strerror");
        bind(lib.slist_append, "curl_slist_append");
        bind(lib.slist_free_all, "curl_slist_free_all");
        // The library stays loaded for the rest of the run (its global state lives until exit).
        ok = found && lib.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    return ok ? &lib : nullptr;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl()->easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl()->slist_free_all(list); }
};

// The body as it comes, up to the cap; a longer body stops the transfer.
struct Sink {
    QByteArray body;
    qsizetype cap = 0;
    bool tooLarge = false;
    // Several Content-Length fields that disagree make the answer's end unknowable.
    QByteArray length;
    bool lengthsDisagree = false;
    // Whether the last answer's head reached its blank line (a head cut off by the closing
    // connection is no answer).
    bool headComplete = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (n > size_t(sink->cap - sink->body.size())) {
        sink->tooLarge = true;
        return 0; // anything but n ends the transfer
    }
    sink->body.append(data, qsizetype(n));
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    const QByteArray line = QByteArray::fromRawData(data, qsizetype(n));
    if (line.startsWith("HTTP/")) {
        sink->length.clear(); // a new answer (after an interim one)
        sink->headComplete = false;
    } else if (line == "\r\n" || line == "\n") {
        sink->headComplete = true;
    } else if (line.size() > 15 && line.first(15).toLower() == "content-length:") {
        const QByteArray value = line.mid(15).trimmed();
        if (!sink->length.isEmpty() && sink->length != value) {
            sink->lengthsDisagree = true;
            return 0;
        }
        sink->length = value;
    }
    return n;
}

QString curlText(CURLcode code) { return QString::fromLatin1(curl()->easy_strerror(code)); }

} // namespace

QByteArray BlockingHttpGet::basicAuthorization(const QString& user, const QString& password)
{
    return "Basic " + (user + u':' + password).toUtf8().toBase64();
}

BlockingHttpReply BlockingHttpGet::get(const Request& request)
{
    using Outcome = BlockingHttpReply::Outcome;
    const bool byName = !request.hostName.isEmpty();
    if (byName ? !isHostName(request.hostName) : request.host.isNull())
        return failure(Outcome::NotSent, QStringLiteral("no peer address"));
    if (!isTarget(request.target))
        return failure(Outcome::NotSent, QStringLiteral("the request target is not a plain path"));
    for (const auto& header : request.headers)
        if (!isToken(header.first) || !isFieldValue(header.second))
            return failure(Outcome::NotSent, QStringLiteral("a header cannot be sent as it stands"));
    const Curl* lib = curl();
    if (!lib)
        return failure(Outcome::NotSent, QStringLiteral("the HTTP library cannot start"));
    // The caller waits for the answer on purpose: not a stall.
    const MainThreadProbe::Exempt exempt;

    const std::unique_ptr<CURL, EasyDeleter> easy(lib->easy_init());
    if (!easy)
        return failure(Outcome::NotSent, QStringLiteral("the HTTP library cannot start"));

    QString hostText = byName ? request.hostName : request.host.toString();
    if (!byName && request.host.protocol() == QAbstractSocket::IPv6Protocol) {
        hostText.replace(u'%', QStringLiteral("%25")); // a scope in a URL
        hostText = u'[' + hostText + u']';
    }
    // The URL names only the peer; the target goes out exactly as given.
    const QByteArray url = "http://" + hostText.toLatin1() + ':' + QByteArray::number(request.port);

    // "Connection: close", the caller's headers, and none of the library's own but Host.
    curl_slist* raw = lib->slist_append(nullptr, "Connection: close");
    bool callerAccept = false;
    for (const auto& header : request.headers) {
        callerAccept = callerAccept || header.first.compare("Accept", Qt::CaseInsensitive) == 0;
        // "Name;" is the library's way of sending a field with an empty value.
        const QByteArray line = header.second.isEmpty() ? header.first + ';' : header.first + ": " + header.second;
        if (raw)
            raw = lib->slist_append(raw, line.constData());
    }
    if (raw && !callerAccept)
        raw = lib->slist_append(raw, "Accept:");
    const std::unique_ptr<curl_slist, ListDeleter> headers(raw);
    if (!headers)
        return failure(Outcome::NotSent, QStringLiteral("out of memory"));

    Sink sink;
    sink.cap = qMax<qsizetype>(0, request.maxBodyBytes);
    // One deadline for everything, name look-up and connecting included; zero would mean none.
    const long timeoutMs = long(std::clamp<std::int64_t>(request.timeout.count(), 1, std::int64_t(24) * 3600 * 1000));

    CURL* e = easy.get();
    bool set = true;
    auto opt = [&set](CURLcode code) { set = set && code == CURLE_OK; };
    opt(lib->easy_setopt(e, CURLOPT_URL, url.constData()));
    opt(lib->easy_setopt(e, CURLOPT_REQUEST_TARGET, request.target.constData()));
    opt(lib->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http"));
    opt(lib->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http"));
    opt(lib->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
    opt(lib->easy_setopt(e, CURLOPT_PROXY, ""));
    opt(lib->easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    opt(lib->easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs));
    opt(lib->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs));
    opt(lib->easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1)));
    opt(lib->easy_setopt(e, CURLOPT_HTTPHEADER, headers.get()));
    opt(lib->easy_setopt(e, CURLOPT_FORBID_REUSE, 1L));
    opt(lib->easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody));
    opt(lib->easy_setopt(e, CURLOPT_WRITEDATA, &sink));
    opt(lib->easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader));
    opt(lib->easy_setopt(e, CURLOPT_HEADERDATA, &sink));
    if (sink.cap > 0)
        opt(lib->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink.cap)));
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name look-up still running at the deadline is left to finish on its own thread rather
    // than waited for.
    opt(lib->easy_setopt(e, CURLOPT_QUICK_EXIT, 1L));
#endif
    if (!set)
        return failure(Outcome::NotSent, QStringLiteral("the HTTP library refused the request's settings"));

    const CURLcode code = lib->easy_perform(e);
    if (code == CURLE_OK && !sink.headComplete)
        return failure(Outcome::Failed, QStringLiteral("the connection closed before an answer came"));
    if (code == CURLE_OK) {
        long status = 0;
        lib->easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        BlockingHttpReply reply;
        reply.outcome = Outcome::Answered;
        reply.status = int(status);
        reply.body = std::move(sink.body);
        return reply;
    }
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return failure(Outcome::Failed, QStringLiteral("the answer's body is too large"));
    if (sink.lengthsDisagree)
        return failure(Outcome::Failed, QStringLiteral("the answer's length is not a number"));
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return failure(Outcome::TimedOut, QStringLiteral("no complete answer within the time limit"));
    case CURLE_COULDNT_CONNECT: {
        long osError = 0;
        lib->easy_getinfo(e, CURLINFO_OS_ERRNO, &osError);
        return failure(osError == ECONNREFUSED ? Outcome::Refused : Outcome::Failed, curlText(code));
    }
    case CURLE_URL_MALFORMAT:
        return failure(Outcome::NotSent, QStringLiteral("the peer cannot be named in a URL"));
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Also an answer that is not HTTP at all ("HTTP/0.9").
        return failure(Outcome::Failed, QStringLiteral("the answer is not HTTP"));
    default:
        return failure(Outcome::Failed, curlText(code));
    }
}
