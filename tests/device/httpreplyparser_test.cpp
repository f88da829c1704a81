// The recorder's and the portal's reply bodies: which pieces each parser reads, error pages,
// malformed lines, encodings.
#include "device/HttpReplyParser.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
using P = HttpReplyParser;
// none stands for a field that is absent, while t("") is a field that is present and empty. The
// expectations below depend on that difference.
const std::optional<QString> none;
std::optional<QString> t(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(HttpReplyParser, LinesKeysAndValues)
{
    // Text ending in "\r\n" has an empty piece behind it, here "a=1", "b=2" and "". Empty text is
    // one empty piece, not zero. The rules about skipped last pieces below build on this.
    EXPECT_EQ(P::pieces(QStringLiteral("a=1\r\nb=2\r\n")).size(), 3);
    EXPECT_EQ(P::pieces(QString()).size(), 1);
    struct Case {
        const char* line;
        std::optional<std::pair<QString, QString>> kv;
    };
    // The value ends at a second '=', so "a=b=c" gives only "a". An empty key or value is still a
    // pair; only a line without '=' gives none.
    const Case cases[] = {
        {"key=value", std::pair{QStringLiteral("key"), QStringLiteral("value")}},
        {"key=a=b=c", std::pair{QStringLiteral("key"), QStringLiteral("a")}},
        {"key=", std::pair{QStringLiteral("key"), QString()}},
        {"=v", std::pair{QString(), QStringLiteral("v")}},
        {"no equals", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::keyValue(QString::fromUtf8(c.line)), c.kv) << c.line;
    // A single byte outside ASCII empties the whole result, "ok" included.
    EXPECT_EQ(P::asciiText("ok\x80"), QString());
    EXPECT_EQ(P::utf8Text("\xc3\xa9"), QStringLiteral("\u00e9"));
    // A sequence cut short gives empty text rather than a replacement character.
    EXPECT_EQ(P::utf8Text("\xc3"), QString());
    struct Int {
        const char* text;
        long long value;
    };
    // Reading skips leading spaces, accepts a sign and stops at the first character that is not a
    // digit. Without digits the result is 0, and a number too large is held at 2147483647.
    for (const Int& c : {Int{"12", 12}, Int{"  -3x", -3}, Int{"+7", 7}, Int{"abc", 0}, Int{"", 0}, Int{"99999999999", 2147483647}})
        EXPECT_EQ(P::intValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(HttpReplyParser, WhichPiecesEachParserReads)
{
    // Two key lines each ended by "\r\n": three pieces.
    const QByteArray two = "login=1\r\nkey=ab\r\n";
    EXPECT_EQ(P::parserLogin(two), (TLoginInfo{t("1"), t("ab")}));
    // One line without the final "\r\n": the all-but-last parsers read nothing.
    EXPECT_EQ(P::parserLogin("login=1"), TLoginInfo{});
    EXPECT_EQ(P::parserRecordingInformation("record=1"), TRecordingInfo{});
    // The same line as above, now ended: the empty piece behind it becomes the last one, so the
    // record line is read.
    EXPECT_EQ(P::parserRecordingInformation("record=1\r\n"), TRecordingInfo{t("1")});
    // The password-change parser reads every piece.
    EXPECT_EQ(P::parserRevisingPassword("avdevchangepass=ok"), TRevisePassInfo{t("ok")});
    EXPECT_EQ(P::parserRevisingPassword("x=1\r\navdevchangepass=2\r\n"), TRevisePassInfo{t("2")});
    // The disk parser skips the last two pieces.
    const THddInfo hdd = P::parserHddinfo("storageid=0\r\ndevicename=sda\r\n");
    // The pieces are "storageid=0", "devicename=sda" and "". Skipping two loses the device name
    // along with the empty piece.
    EXPECT_EQ(hdd.storageid, t("0"));
    EXPECT_EQ(hdd.deviceName, none);
    // The channel parser skips the first and the last piece.
    const auto channels = P::parserCameraDiscovery_avdevlist("avdevid=1;Cam;x;10.0.0.9;1\r\navdevid=2;Cam2;x;10.0.0.8;0\r\n");
    // The line for channel 1 takes the place of the first piece and is lost, which leaves channel
    // 2 alone.
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].avdevid, t("2"));
    // First-line parsers.
    EXPECT_EQ(P::parserHddData("match=1"), t("1"));
    EXPECT_EQ(P::parserHddData("match"), none);
    EXPECT_EQ(P::parserFormatStatus("progress=45\r\nx=1"), t("45"));
    EXPECT_EQ(P::parserFormatStatus(""), none);
}

TEST(HttpReplyParser, DiskInformation)
{
    struct Case {
        QByteArray body;
        // Expected to be true only when the reply names a device: an empty devicename counts the
        // same as a missing one.
        bool checked;
        std::size_t partitions;
    };
    const QByteArray head = "storageid=1\r\ntype=SATA\r\n";
    // The two line ends behind "ready=1" produce two empty pieces. Those are the ones skipped, so
    // ready itself is still read.
    const QByteArray tail = "ready=1\r\n\r\n"; // the last two pieces are never read
    // The second partition has seven fields; the first six are used and "extra" is dropped.
    const Case cases[] = {
        {head + "devicename=WD\r\npartitioninfo0=100,10,90,1,0,ext4\r\npartitioninfo1=5,1,4,0,2,ext4,extra\r\n" + tail, true, 2},
        {head + "devicename=\r\n" + tail, false, 0},
        {head + tail, false, 0},
        // A partition value with fewer than six fields, and a key other than 0 or 1, are skipped.
        {head + "devicename=X\r\npartitioninfo0=1,2,3\r\npartitioninfo2=1,2,3,4,5,6\r\n" + tail, true, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const THddInfo info = P::parserHddinfo(c.body);
        EXPECT_EQ(info.checked, c.checked) << c.body.constData();
        EXPECT_EQ(info.partitionInfos.size(), c.partitions) << c.body.constData();
    }
    const THddInfo full = P::parserHddinfo(cases[0].body);
    EXPECT_EQ(full.type, t("SATA"));
    EXPECT_EQ(full.ready, t("1"));
    EXPECT_EQ(full.partitionInfos[0], (TPartition{t("100"), t("10"), t("90"), t("1"), t("0"), t("ext4")}));
    EXPECT_EQ(full.partitionInfos[1].fileSystem, t("ext4"));
    // No line of the body has this key, so the field stays absent rather than empty.
    EXPECT_EQ(full.plug, none);
}

TEST(HttpReplyParser, RecordsOfKeyValueReplies)
{
    // Two traps are built in: "portal_dfp=d=f" must give "d", as the value stops at the second
    // '=', and "Status=9" must not replace status, as keys are matched by case.
    const TMyzarvoInfo portal = P::parserMyzarvoInfo(
        "status=1\r\naccess=1\r\nportal_url=portal.example:8443\r\nportal_number=A12\r\nportal_dfp=d=f\r\n"
        "model=HVQ-540L\r\nlocalhyperlink=x\r\nStatus=9\r\n");
    EXPECT_EQ(portal, (TMyzarvoInfo{t("1"), t("1"), t("portal.example:8443"), t("A12"), t("d"), t("HVQ-540L"), t("x")}));

    EXPECT_EQ(P::parserMyzarvoRegInfo("status=1\r\nemail=a@b.c\r\npassword=p\r\n"),
              (TMyzarvoRegInfo{t("1"), t("a@b.c"), t("p")}));
    // The error page in front voids the whole reply, even though a good status line follows it.
    EXPECT_EQ(P::parserMyzarvoRegInfo("<h1>400 Bad Request</h1>\r\nstatus=1\r\n"), TMyzarvoRegInfo{});

    struct Zone {
        const char* value;
        const char* position;
    };
    // The recorder counts zones from 1 and the result from 0, so "13" becomes "12". Text without a
    // number reads as 0 and therefore ends up as "-1".
    for (const Zone& z : {Zone{"1", "0"}, Zone{"13", "12"}, Zone{"abc", "-1"}, Zone{"", "-1"}}) {
        const TDateInfo d = P::parserDateInformation(QByteArray("date=2026/12/17\r\ntimezone=") + z.value + "\r\n");
        EXPECT_EQ(d.timezone, t(z.position)) << z.value;
        EXPECT_EQ(d.date, t("2026/12/17"));
    }
    const TDateInfo all = P::parserDateInformation(
        "time=10:00:00\r\ndstenable=1\r\ndstauto=0\r\noffsetmin=60\r\noffsetmins=30\r\nstartdst=a\r\nenddst=b\r\n");
    // With no timezone line the zone stays absent; "-1" is only for a line whose value is not a
    // number.
    EXPECT_EQ(all, (TDateInfo{none, t("10:00:00"), none, t("1"), t("0"), t("60"), t("30"), t("a"), t("b")}));

    // A key occurring twice keeps the later value.
    EXPECT_EQ(P::parserLogin("key=aa\r\nkey=bb\r\n").key, t("bb"));
}

TEST(HttpReplyParser, ErrorPagesMapToFixedResults)
{
    const QByteArray e401 = "<html><h1>Access Error: 401 -- Unauthorized</h1></html>";
    const QByteArray e404 = "<html><h1>Access Error: 404 -- Not Found</h1></html>\r\n";
    const QByteArray e500 = "<h1>500 Internal Error</h1>\r\n";

    // The 401 page itself comes back as the list, so a caller cannot take a present timezonelist
    // for a real one without looking at it.
    EXPECT_EQ(P::parserTimeZoneListInformation(e401).timezonelist, QString::fromLatin1(e401));
    // The literal is split before "ber" because b and e are hex digits and would be taken into the
    // \x9c escape.
    EXPECT_EQ(P::parserTimeZoneListInformation("timezonelist=(GMT) \xc3\x9c" "ber;(GMT+1) X\r\n").timezonelist,
              QStringLiteral("(GMT) \u00dcber;(GMT+1) X"));
    EXPECT_EQ(P::parserTimeZoneListInformation("timezonelist=\xff\r\n").timezonelist, none);

    EXPECT_EQ(P::parserRevisingPassword(e404).avdevchangepass, t("firmware does not support"));
    EXPECT_EQ(P::parserRevisingPassword(e401).avdevchangepass, none);

    struct Verify {
        QByteArray body;
        const char* success;
    };
    // Only the 500 page counts as failure. "1" therefore says no more than that the body was not
    // that page: an empty body and a 401 give it too.
    for (const Verify& v : {Verify{e500, "0"}, Verify{"", "1"}, Verify{e401, "1"}})
        EXPECT_EQ(P::parserVerifyCamPassword(v.body).selfDefined_success, t(v.success)) << v.body.constData();

    struct Reg {
        QByteArray body;
        QString status;
    };
    // A 401 line gives "0" although status=1 follows it. A missing or empty status gives empty
    // text, which is distinct from "0".
    for (const Reg& r : {Reg{"status=1\r\n", "1"}, Reg{"status=0", "0"}, Reg{"HTTP/1.1 401 Unauthorized\r\nstatus=1", "0"},
                         Reg{"status=", ""}, Reg{"nothing", ""}})
        EXPECT_EQ(P::parserRegistStatus(r.body), r.status) << r.body.constData();

    // Anything else gives absent fields, never a crash.
    EXPECT_EQ(P::parserLogin(e401), TLoginInfo{});
    // The added line end keeps the page out of the last piece, so the parser does read its line
    // and finds no key in it.
    EXPECT_EQ(P::parserMyzarvoInfo(e404 + "\r\n"), TMyzarvoInfo{});
}

TEST(HttpReplyParser, ZoneSettingAndReset)
{
    struct Case {
        QByteArray body;
        std::optional<QString> error;
    };
    // The zone asked for is "13" in each case, and only a reply that names a different one is an
    // error. A reply without a timezone line passes, so none does not prove that the zone was
    // stored.
    const Case cases[] = {
        {"timezone=13\r\n", none},
        {"timezone=14\r\n", t("timezone setting failed")},
        {"date=x\r\n", none},
        {"timezone=14", none}, // the last piece is not read
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::parserSetDateInformationn(c.body, QStringLiteral("13")), c.error) << c.body.constData();

    EXPECT_EQ(P::parserResetNVR("waittime=90\r\n", t("5")), t("90"));
    // "waittime=1" is the last piece and is not read, so the second argument comes back as the
    // fallback.
    EXPECT_EQ(P::parserResetNVR("other=90\r\nwaittime=1", t("5")), t("5"));
    EXPECT_EQ(P::parserResetNVR("", none), none);
}

TEST(HttpReplyParser, CameraAndChannelLines)
{
    const auto cameras = P::parserCameraDiscovery(
        "x;10.0.0.5;00:11:22:33:44:55;Brand;Model;admin;pw;http;1;extra\r\n"
        "x;10.0.0.6;00:11:22:33:44:66\r\n"
        "\r\n"
        "ignored-last-piece");
    // The blank line counts as a camera with all its fields absent; only the last piece is
    // dropped.
    ASSERT_EQ(cameras.size(), 3u);
    EXPECT_EQ(cameras[0], (TCameraInfo{false, t("10.0.0.5"), t("00:11:22:33:44:55"), t("Brand"), t("Model"), t("admin"),
                                       t("pw"), t("http"), t("1")}));
    // A line with too few fields is kept, and the fields it lacks stay absent.
    EXPECT_EQ(cameras[1], (TCameraInfo{false, t("10.0.0.6"), t("00:11:22:33:44:66")}));
    EXPECT_EQ(cameras[2], (TCameraInfo{false}));
    EXPECT_TRUE(P::parserCameraDiscovery("").empty());

    const auto channels = P::parserCameraDiscovery_avdevlist(
        "count=4\r\n"
        "avdevid=1;Cam;skip;10.0.0.5;1\r\n"
        "avdevid=2;None;skip;10.0.0.7;1\r\n"
        "3;Cam;skip;10.0.0.6\r\n"
        "a=b=c;Cam\r\n");
    ASSERT_EQ(channels.size(), 4u);
    EXPECT_EQ(channels[0], (TCameraInfo2{t("1"), t("Cam"), t("10.0.0.5"), t("1")}));
    EXPECT_EQ(channels[1], (TCameraInfo2{t("2"), t("None"), t("0.0.0.0"), t("0")}));
    // The first field has no '=', so there is no id, but the rest of the line is still used.
    EXPECT_EQ(channels[2], (TCameraInfo2{none, t("Cam"), t("10.0.0.6"), none}));
    // The id is everything behind the first '=', unlike keyValue, which would stop at the second
    // and give "b".
    EXPECT_EQ(channels[3].avdevid, t("b=c"));
    EXPECT_TRUE(P::parserCameraDiscovery_avdevlist("").empty());
}

TEST(HttpReplyParser, PortalReplies)
{
    struct Case {
        QByteArray body;
        PortalReply signin;
        PortalReply add;
    };
    // Each body goes to both parsers. Sign-in succeeds only with "success:" and a key behind it,
    // adding only with a key followed by the model HVQ-540L. In all other cases the text is the
    // unchanged first line, so that the portal's own message is kept.
    const Case cases[] = {
        {"success:KEY123\r\nmore", {true, "KEY123"}, {false, "success:KEY123"}},
        {"KEY9:HVQ-540L\r\n", {false, "KEY9:HVQ-540L"}, {true, "KEY9"}},
        {"KEY9:HVQ-999\r\n", {false, "KEY9:HVQ-999"}, {false, "KEY9:HVQ-999"}},
        {"success", {false, "success"}, {false, "success"}},
        {"success:\r\n", {false, "success:"}, {false, "success:"}},
        {"success:::a", {false, "success:::a"}, {false, "success:::a"}},
        {"wrong password", {false, "wrong password"}, {false, "wrong password"}},
        {"", {false, ""}, {false, ""}},
        {"<html>\r\n<body>", {false, "<html>"}, {false, "<html>"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::parserMyzarvoSignin(c.body), c.signin) << c.body.constData();
        EXPECT_EQ(P::parserMyzarvoAdd(c.body), c.add) << c.body.constData();
    }
}
