// The blocking HTTP GET against a scripted server on the loopback interface. The server runs on a
// thread of its own, since the call under test lets nothing run on the test's thread.
#include "platform/BlockingHttpGet.h"
#include "ScriptedServer.h"
#include "Waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <arpa/inet.h>
#include <dlfcn.h>
#include <link.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using Outcome = BlockingHttpReply::Outcome;

namespace {

// Whether libcurl is in the process.
bool curlLoaded()
{
    // RTLD_NOLOAD makes dlopen hand back a handle only if the library is already loaded, so asking
    // doesn't itself bring libcurl in and spoil the answer.
    void* handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    // A successful dlopen takes a reference even with RTLD_NOLOAD; it is given back here so that
    // the check leaves the library's count as it was.
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Counts the program and its shared objects by letting dl_iterate_phdr call the lambda once for
// each. The comma expression returns 0 after the increment, since any other value would end the
// walk early.
int loadedObjects()
{
    int count = 0;
    dl_iterate_phdr([](dl_phdr_info*, size_t, void* n) { return ++*static_cast<int*>(n), 0; }, &count);
    return count;
}

// A request that expects its answer has all the time it needs; one that should run out is given
// its short time-out.
BlockingHttpGet::Request to(quint16 port, std::chrono::milliseconds timeout = std::chrono::milliseconds(kHangMs))
{
    BlockingHttpGet::Request r;
    r.host = QHostAddress::LocalHost;
    r.port = port;
    r.target = "/userlist.cgi";
    r.timeout = timeout;
    // Small on purpose: the "tooLarge" cases pass it by a single byte with 65, and the chunked one
    // only by the sum of its chunks.
    r.maxBodyBytes = 64;
    return r;
}

// One scripted answer and what must come of it. The pieces are sent one after another, so a split
// inside a header, body or chunk tests reading across several receives.
struct AnswerCase {
    const char* name;
    QList<QByteArray> pieces;
    Outcome outcome;
    int status;
    QByteArray body;
};

class Answers : public ::testing::TestWithParam<AnswerCase> {};

} // namespace

// Runs once per AnswerCase. The 20 ms between pieces make it likely that the client sees them as
// separate reads.
TEST_P(Answers, AreReadAsTheirFramingSays)
{
    const AnswerCase& c = GetParam();
    ScriptedServer server(c.pieces, 20ms);
    const BlockingHttpReply reply = BlockingHttpGet::get(to(server.port));
    EXPECT_EQ(reply.outcome, c.outcome) << qPrintable(reply.errorText);
    // Status and body count only for an answered request; the failing rows merely fill them with 0
    // and "".
    if (c.outcome == Outcome::Answered) {
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
    }
}

// In "length", 5 bytes are taken from "hel" and "lo and more", giving "hello", and the rest is
// ignored. In "chunked", size 4 spans both pieces, and the extension ";x=1" after size 5 is
// skipped. In "tooLargeChunked", hex 28 is 40, so each chunk fits the limit of 64 but the two make
// 80. 7fffffffffffffff still fits a signed 64-bit number; the size in the last row has too many
// digits for 64 bits.
INSTANTIATE_TEST_SUITE_P(
    BlockingHttpGet, Answers,
    ::testing::Values(
        AnswerCase{"length", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", "lo and more"}, Outcome::Answered, 200, "hello"},
        AnswerCase{"chunked",
                   {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWi", "ki\r\n5;x=1\r\npedia\r\n0\r\n\r\n"},
                   Outcome::Answered, 200, "Wikipedia"},
        AnswerCase{"untilClose", {"HTTP/1.0 200 OK\r\n\r\nab", "cd"}, Outcome::Answered, 200, "abcd"},
        AnswerCase{"bareLineFeeds", {"HTTP/1.1 401 Unauthorized\nContent-Length: 2\n\nno"}, Outcome::Answered, 401, "no"},
        AnswerCase{"interimSkipped", {"HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"},
                   Outcome::Answered, 404, ""},
        AnswerCase{"notHttp", {"hello there\r\n\r\n"}, Outcome::Failed, 0, ""},
        AnswerCase{"badStatus", {"HTTP/1.1 2x0 OK\r\n\r\n"}, Outcome::Failed, 0, ""},
        AnswerCase{"cutBody", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort"}, Outcome::Failed, 0, ""},
        AnswerCase{"cutHead", {"HTTP/1.1 200 OK\r\nContent-"}, Outcome::Failed, 0, ""},
        AnswerCase{"cutChunk", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nabc"}, Outcome::Failed, 0, ""},
        AnswerCase{"twoLengths", {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab"}, Outcome::Failed, 0, ""},
        AnswerCase{"tooLarge", {"HTTP/1.1 200 OK\r\nContent-Length: 65\r\n\r\n" + QByteArray(65, 'x')}, Outcome::Failed, 0, ""},
        AnswerCase{"tooLargeUntilClose", {"HTTP/1.1 200 OK\r\n\r\n" + QByteArray(65, 'x')}, Outcome::Failed, 0, ""},
        AnswerCase{"tooLargeChunked",
                   {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n28\r\n" + QByteArray(40, 'x') + "\r\n28\r\n"
                    + QByteArray(40, 'x') + "\r\n0\r\n\r\n"},
                   Outcome::Failed, 0, ""},
        // A chunk size near the largest number after a first chunk once made the reader add past
        // the end of its buffer.
        AnswerCase{"hugeChunkAfterData", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n7fffffffffffffff\r\nxx"},
                   Outcome::Failed, 0, ""},
        AnswerCase{"chunkSizeBeyondAnyNumber",
                   {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\nfffffffffffffffff\r\nxx"},
                   Outcome::Failed, 0, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BlockingHttpGet, SendsOneGetWithTheGivenHeadersAndNothingElse)
{
    ScriptedServer server({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"});
    auto request = to(server.port);
    // With an empty password the encoded text is "admin:", colon included, which gives YWRtaW46.
    request.headers = {{"Authorization", BlockingHttpGet::basicAuthorization("admin", "")}};
    ASSERT_TRUE(BlockingHttpGet::get(request).answered());
    // The whole request is compared, so an extra header, another order or a body would fail the
    // test.
    EXPECT_EQ(server.request(), "GET /userlist.cgi HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.port)
                                    + "\r\nConnection: close\r\nAuthorization: Basic YWRtaW46\r\n\r\n");
}

TEST(BlockingHttpGet, ARequestLoadsNoLibrary)
{
    // The request is carried on what the program has loaded already.
    ScriptedServer server({"HTTP/1.1 204 No Content\r\n\r\n"});
    // Taken once the server exists, so that whatever its set-up loads is not blamed on the
    // request.
    const int before = loadedObjects();
    const BlockingHttpReply reply = BlockingHttpGet::get(to(server.port));
    EXPECT_TRUE(reply.answered()) << qPrintable(reply.errorText);
    EXPECT_EQ(reply.status, 204);
    EXPECT_EQ(loadedObjects(), before);
    // The unchanged count alone would not show a libcurl that was loaded before the request.
    EXPECT_FALSE(curlLoaded());
}

TEST(BlockingHttpGet, RunsNoEventLoopWhileItWaits)
{
    ScriptedServer server({"HTTP/1.1 200 OK\r\n", "Content-Length: 0\r\n\r\n"}, 150ms);
    bool fired = false;
    // A zero timer fires on the first pass of an event loop on this thread, so a nested loop
    // inside the call would set the flag.
    QTimer::singleShot(0, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(BlockingHttpGet::get(to(server.port)).answered());
    // The two pieces are 150 ms apart, so the call must really have waited; 10 ms are left for
    // timer tolerance.
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_FALSE(fired);
    // Shows that the timer was live all along, without which the false flag above would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

TEST(BlockingHttpGet, OneDeadlineCoversTheWholeExchange)
{
    // The server sends a piece every 150 ms: no single wait runs out, the whole does.
    ScriptedServer server({"HTTP/1.1 200 OK\r\n", "Content-Length: 3\r\n\r\n", "a", "b", "c"}, 150ms, true);
    QElapsedTimer clock;
    clock.start();
    const BlockingHttpReply reply = BlockingHttpGet::get(to(server.port, 400ms));
    // A deadline per wait would have let the answer in after about 600 ms.
    EXPECT_EQ(reply.outcome, Outcome::TimedOut);
    // Rules out a call that gives up early and reports it as a time-out.
    EXPECT_GE(clock.elapsed(), 390);
}

TEST(BlockingHttpGet, HugeChunkFromAPeerThatStaysOpenEndsAtTheDeadline)
{
    // The same bytes as "hugeChunkAfterData", which fails when the peer closes. Here the
    // connection stays open, so the reader goes on waiting for the rest of the chunk.
    ScriptedServer server({"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n7fffffffffffffff\r\nxx"}, 0ms,
                          true);
    const BlockingHttpReply reply = BlockingHttpGet::get(to(server.port, 300ms));
    EXPECT_EQ(reply.outcome, Outcome::TimedOut) << qPrintable(reply.errorText);
    // The "a" of the complete first chunk is not handed out as a partial body.
    EXPECT_TRUE(reply.body.isEmpty());
}

TEST(BlockingHttpGet, APeerByNameIsLookedUpWithinTheRequest)
{
    ScriptedServer server({"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"});
    auto request = to(server.port);
    // The address set by to() is cleared so that the peer is found by hostName.
    request.host = QHostAddress();
    request.hostName = QStringLiteral("localhost");
    const BlockingHttpReply reply = BlockingHttpGet::get(request);
    ASSERT_EQ(reply.outcome, Outcome::Answered) << qPrintable(reply.errorText);
    EXPECT_EQ(reply.body, "ok");
    // The Host header carries the name as given, not the address it resolved to.
    EXPECT_TRUE(server.request().startsWith("GET /userlist.cgi HTTP/1.1\r\nHost: localhost:"));
}

TEST(BlockingHttpGet, RefusedConnectionFailsAtOnce)
{
    // Declared outside the block because the server must be destroyed, and its port given up,
    // before the request is made.
    quint16 port = 0;
    {
        ScriptedServer closed({}); // a port that was just free
        port = closed.port;
    }
    // With a time-out only a hang reaches, a call that waited instead would end as timed out.
    EXPECT_EQ(BlockingHttpGet::get(to(port)).outcome, Outcome::Refused);
}

TEST(BlockingHttpGet, UnsafeRequestsAreNotSent)
{
    // Has a valid answer ready, so a request that was sent by mistake would end as Answered and
    // not pass for NotSent.
    ScriptedServer server({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"});
    // A space would split the request line, a line break would begin a header of its own, and the
    // last two lack the leading slash.
    for (const QByteArray& target : {QByteArray("/a b"), QByteArray("/a\r\nX: y"), QByteArray("relative"), QByteArray()}) {
        auto request = to(server.port);
        request.target = target;
        EXPECT_EQ(BlockingHttpGet::get(request).outcome, Outcome::NotSent) << target.constData();
    }
    // Starts afresh with a valid target, so that only the headers can cause the refusals that
    // follow.
    auto request = to(server.port);
    request.headers = {{"Authorization", "Basic x\r\nHost: elsewhere"}};
    EXPECT_EQ(BlockingHttpGet::get(request).outcome, Outcome::NotSent);
    request.headers = {{"Bad Name", "x"}};
    EXPECT_EQ(BlockingHttpGet::get(request).outcome, Outcome::NotSent);
    // Cleared so that the refusals below come from the host alone: first with neither address nor
    // name, then with names that are malformed.
    request.headers = {};
    request.host = QHostAddress();
    EXPECT_EQ(BlockingHttpGet::get(request).outcome, Outcome::NotSent);
    for (const char* name : {"a/b", "user@host", "host:1", "-x", "a..b", "h\u00f6st"}) {
        request.hostName = QString::fromUtf8(name);
        EXPECT_EQ(BlockingHttpGet::get(request).outcome, Outcome::NotSent) << name;
    }
    EXPECT_TRUE(server.request().isEmpty()); // nothing reached the server
}
