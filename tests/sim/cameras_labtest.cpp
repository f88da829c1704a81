// The simulated cameras seen from the computer's end of the lab, with plain sockets and requests
// written out by hand: the web cameras' pages and snapshots on port 80, the LANDAP cameras'
// verify and change on the recorders' LANDAP port.
#include "Lab.h"
#include "LabDatagrams.h"
#include "SimProcess.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kLandapMac = QStringLiteral("00:aa:bb:cc:dd:05");

QString ip(int i)
{
    return lab::deviceAddress(0, i);
}

struct HttpAnswer {
    QAbstractSocket::SocketError connectError = QAbstractSocket::UnknownSocketError;
    bool connected = false;
    QByteArray bytes; // everything the camera sent until it closed or the time ran out
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// A camera that should connect and answer has all the time it needs; where the wait running out
// is the outcome (a silent camera, an address nobody has) it is short.
HttpAnswer httpGet(const QString& address, const QByteArray& target, const QByteArray& credentials = {},
                   int answerMs = kHangMs, int connectMs = kHangMs)
{
    HttpAnswer a;
    QTcpSocket socket;
    socket.connectToHost(address, 80);
    if (!socket.waitForConnected(connectMs)) {
        a.connectError = socket.error();
        return a;
    }
    a.connected = true;
    QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + address.toLatin1() + "\r\n";
    if (!credentials.isEmpty())
        request += "Authorization: Basic " + credentials.toBase64() + "\r\n";
    socket.write(request + "\r\n");
    QDeadlineTimer deadline(answerMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired())
        if (socket.waitForReadyRead(int(deadline.remainingTime())) || socket.bytesAvailable())
            a.bytes += socket.readAll();
    a.bytes += socket.readAll();
    const qsizetype end = a.bytes.indexOf("\r\n\r\n");
    if (end > 0) {
        a.head = a.bytes.left(end + 2);
        a.body = a.bytes.mid(end + 4);
        a.status = a.bytes.mid(9, 3).toInt();
    }
    return a;
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray slot(const QByteArray& text)
{
    return text.toBase64() + QByteArray(64 - text.toBase64().size(), '\0');
}

// Generation-1 requests to the LANDAP camera 00:aa:bb:cc:dd:05 at 10.213.0.3.
QByteArray verify(const QByteArray& user, const QByteArray& password, const char* mac = "00aabbccdd05")
{
    return hex("FDFD 0000 A300") + hex(mac) + hex("0AD50003 7777 0100 8000") + slot(user) + slot(password);
}

QByteArray change(const QByteArray& oldPassword, const QByteArray& newPassword)
{
    return hex("FDFD 0000 A400 00aabbccdd05 0AD50003 7777 0100 0001") + slot("admin") + slot(oldPassword)
        + slot("admin") + slot(newPassword);
}

class CamerasLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QJsonArray cameras{
            QJsonObject{{"ip", ip(0)}, {"mac", "00:aa:bb:cc:dd:01"}, {"model", "IPCAM-9"}, {"password", "s3cret"}},
            QJsonObject{{"ip", ip(1)}, {"mac", kLandapMac}, {"protocolType", "0"}, {"password", "pa55"}},
            QJsonObject{{"ip", ip(2)}, {"mac", "00:aa:bb:cc:dd:02"}},
            QJsonObject{{"ip", ip(3)}, {"silent", true}},
            QJsonObject{{"ip", ip(4)}, {"http", false}},
            QJsonObject{{"ip", "192.0.2.7"}, {"mac", "00:aa:bb:cc:dd:07"}}, // listed by recorders only
        };
        const QJsonArray recorders{QJsonObject{{"mac", "00:11:22:33:44:55"}, {"ip", ip(5)}, {"password", "nvr"}}};
        sim = std::make_unique<SimProcess>(QJsonObject{{"cameras", cameras}, {"recorders", recorders}});
        ASSERT_TRUE(sim->isReady()) << qPrintable(sim->errorText());
        ASSERT_TRUE(udp.bind(QHostAddress::AnyIPv4, 0));
    }

    QJsonObject cameraState(int index)
    {
        for (const QJsonValue& v : sim->state().value("cameras").toArray())
            if (v.toObject().value("ip").toString() == ip(index))
                return v.toObject();
        return {};
    }

    void command(const QStringList& words)
    {
        const QJsonObject answer = sim->command(QStringList{"cameras"} + words).toObject();
        ASSERT_FALSE(answer.contains("error")) << qPrintable(answer.value("error").toString());
    }

    // Sends a LANDAP datagram to the lab's broadcast address; the one reply, or an invalid
    // datagram when none came within waitMs (short where none should come).
    QNetworkDatagram landap(const QByteArray& bytes, int waitMs = kHangMs)
    {
        EXPECT_EQ(udp.writeDatagram(bytes, QHostAddress("10.213.0.255"), 62976), bytes.size());
        const std::vector<QNetworkDatagram> got = receiveDatagrams(udp, 1, waitMs);
        return got.empty() ? QNetworkDatagram() : got.front();
    }

    std::unique_ptr<SimProcess> sim;
    QUdpSocket udp;
};

} // namespace

TEST_F(CamerasLab, PagesAndSnapshotsByKindAndCredentials)
{
    struct Case {
        int camera;
        QByteArray target;
        QByteArray credentials;
        int status;
        QByteArray contentType;
    };
    const Case cases[] = {
        {0, "/userlist.cgi", "admin:s3cret", 200, "text/plain"},
        {0, "/userlist.cgi", "admin:wrong", 401, "text/html"},
        {0, "/userlist.cgi", "", 401, "text/html"},
        {0, "/image.jpg", "admin:s3cret", 200, "image/jpeg"},
        {0, "/image.jpg", "admin:", 401, "text/html"},
        {0, "/image/jpeg.cgi", "admin:s3cret", 404, "text/html"},
        {0, "/index.html", "admin:s3cret", 404, "text/html"},
        {1, "/image/jpeg.cgi", "admin:pa55", 200, "image/jpeg"},
        {1, "/image/jpeg.cgi", "admin:s3cret", 401, "text/html"},
        {1, "/image.jpg", "admin:pa55", 404, "text/html"},
        {1, "/userlist.cgi", "admin:pa55", 404, "text/html"},
        {2, "/userlist.cgi", "admin:", 200, "text/plain"}, // the factory account: no password
    };
    for (const Case& c : cases) {
        const HttpAnswer a = httpGet(ip(c.camera), c.target, c.credentials);
        const QString what = QStringLiteral("%1 %2 %3").arg(ip(c.camera), c.target, c.credentials);
        ASSERT_EQ(a.status, c.status) << qPrintable(what) << "\n" << a.bytes.left(300).constData();
        EXPECT_TRUE(a.head.contains("Content-Type: " + c.contentType)) << qPrintable(what);
        EXPECT_TRUE(a.head.contains("Content-Length: " + QByteArray::number(a.body.size()))) << qPrintable(what);
        if (c.status == 401) {
            EXPECT_TRUE(a.head.contains("WWW-Authenticate: Basic realm=")) << qPrintable(what);
        }
        if (c.contentType == "image/jpeg") {
            const QImage picture = QImage::fromData(a.body, "JPEG");
            EXPECT_EQ(picture.size(), QSize(320, 240)) << qPrintable(what);
        }
    }
    EXPECT_TRUE(httpGet(ip(0), "/userlist.cgi", "admin:s3cret").body.contains("User1=admin\r\n"));
    EXPECT_EQ(cameraState(0).value("snapshots").toInt(), 1);
    // Each snapshot is a new picture of the scene.
    EXPECT_NE(httpGet(ip(0), "/image.jpg", "admin:s3cret").body, httpGet(ip(0), "/image.jpg", "admin:s3cret").body);
}

TEST_F(CamerasLab, SystemPageSetsTheAdministratorPasswordAndEchoesIt)
{
    // Wrong account: refused, nothing changes.
    EXPECT_EQ(httpGet(ip(2), "/system.cgi?AdminID=admin&AdminPassword=x&ConfigReboot=No", "admin:nope").status, 401);
    EXPECT_EQ(cameraState(2).value("password").toString(), "");

    const HttpAnswer a =
        httpGet(ip(2), "/system.cgi?AdminID=admin&AdminPassword=a%23b%25c%2B%3F1&ConfigReboot=No", "admin:");
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body, "AdminID=admin\r\nAdminPassword=a#b%c+?1\r\nConfigReboot=No\r\n");
    EXPECT_EQ(cameraState(2).value("password").toString(), "a#b%c+?1");
    EXPECT_EQ(httpGet(ip(2), "/userlist.cgi", "admin:a#b%c+?1").status, 200);
    EXPECT_EQ(httpGet(ip(2), "/userlist.cgi", "admin:").status, 401);
}

TEST_F(CamerasLab, SilentCameraAcceptsAndNeverAnswersAndAClosedPortRefuses)
{
    QElapsedTimer clock;
    clock.start();
    const HttpAnswer silent = httpGet(ip(3), "/userlist.cgi", "admin:", 1000);
    EXPECT_TRUE(silent.connected);
    EXPECT_TRUE(silent.bytes.isEmpty());
    EXPECT_GE(clock.elapsed(), 990);

    // Refused at once: a connection that waited instead would end as timed out.
    const HttpAnswer refused = httpGet(ip(4), "/userlist.cgi", "admin:");
    EXPECT_FALSE(refused.connected);
    EXPECT_EQ(refused.connectError, QAbstractSocket::ConnectionRefusedError);
    EXPECT_FALSE(httpGet("192.0.2.7", "/", "", kHangMs, 300).connected); // not simulated

    // Switched at run time.
    command({"http", ip(0), "off"});
    EXPECT_EQ(httpGet(ip(0), "/userlist.cgi", "admin:s3cret").connectError, QAbstractSocket::ConnectionRefusedError);
    command({"http", ip(0), "on"});
    command({"silent", ip(3), "off"});
    EXPECT_EQ(httpGet(ip(0), "/userlist.cgi", "admin:s3cret").status, 200);
    EXPECT_EQ(httpGet(ip(3), "/userlist.cgi", "admin:").status, 200);
    command({"error", "all", "500"});
    EXPECT_EQ(httpGet(ip(0), "/userlist.cgi", "admin:s3cret").status, 500);
}

TEST_F(CamerasLab, LandapCameraAnswersVerifyAndChangeAddressedByItsMac)
{
    QNetworkDatagram reply = landap(verify("admin", "pa55"));
    ASSERT_TRUE(reply.isValid());
    EXPECT_EQ(reply.senderAddress(), QHostAddress(ip(1)));
    EXPECT_EQ(reply.data(), hex("FDFD 0000 A300 00aabbccdd05 0AD50003 0000 0100 0000"));

    EXPECT_EQ(landap(verify("admin", "wrong")).data().mid(16, 2), hex("0200"));
    EXPECT_FALSE(landap(verify("admin", "pa55", "00aabbccdd09"), 500).isValid()); // nobody has that MAC
    QByteArray long15 = verify("admin", "pa55");
    long15[18] = 3; // a 30-byte header: cameras speak generation 1 only
    EXPECT_FALSE(landap(long15, 500).isValid());

    // A change, then the new password holds for LANDAP and for the snapshots alike.
    EXPECT_EQ(landap(change("pa55", "n3w")).data().mid(16, 2), hex("0000"));
    EXPECT_EQ(landap(verify("admin", "pa55")).data().mid(16, 2), hex("0200"));
    EXPECT_EQ(landap(verify("admin", "n3w")).data().mid(16, 2), hex("0000"));
    EXPECT_EQ(httpGet(ip(1), "/image/jpeg.cgi", "admin:n3w").status, 200);
    EXPECT_EQ(cameraState(1).value("password").toString(), "n3w");

    // The recorder on the same socket still answers its own requests.
    const QByteArray recorderVerify =
        hex("FDFD 0000 A300 001122334455 0AD50007 7777 0100 8000") + slot("admin") + slot("nvr");
    reply = landap(recorderVerify);
    EXPECT_EQ(reply.senderAddress(), QHostAddress(ip(5)));
    EXPECT_EQ(reply.data().mid(16, 2), hex("0000"));

    command({"silent", kLandapMac, "on"});
    EXPECT_FALSE(landap(verify("admin", "n3w"), 500).isValid());
}
