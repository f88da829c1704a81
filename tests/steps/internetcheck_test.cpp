// The Internet check on the loopback interface: any answer of the host, by address or by name,
// is the Internet; no answer is none.
#include "steps/InternetCheck.h"
#include "steps/SearchCamSettings.h"

#include "ScriptedServer.h"

#include <gtest/gtest.h>

TEST(InternetCheck, AnyAnswerOfTheHostIsTheInternet)
{
    struct Case {
        const char* host;
        QByteArray answer;
        bool available;
    };
    const Case cases[] = {
        {"127.0.0.1", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi", true},
        {"localhost", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", true},
        {" localhost ", "HTTP/1.1 301 Moved\r\nLocation: http://elsewhere/\r\nContent-Length: 0\r\n\r\n", true},
        {"localhost", "not an answer\r\n\r\n", false},
        {"no such/host", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false},
        {"", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        ScriptedServer server({c.answer});
        Settings::setOverride(kInternetCheckHost, QString::fromLatin1(c.host));
        Settings::setOverride(kInternetCheckPort, int(server.port));
        EXPECT_EQ(InternetCheck::isInternetAvail(), c.available) << c.host;
    }
    Settings::clearOverrides();
}
