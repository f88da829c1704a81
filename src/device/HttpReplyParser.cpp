/*
 * Turns the reply bodies of recorder and portal requests into plain structures and values. A body
 * is first decoded as a whole, then split at CRLF, and the pieces are read as key=value lines or
 * as fields between semicolons or colons. The small helpers at the top decide which lines count,
 * and the parsers below differ mainly in how many lines they skip and which keys they take. Since
 * the transport delivers replies of any HTTP status as finished, several parsers also look for the
 * text of an error page. No state is kept between calls; malformed input shows up as absent or
 * default values, not as an exception.
 */
#include "device/HttpReplyParser.h"

#include "platform/Product.h"

#include <QStringDecoder>
#include <limits>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The pieces a parser reads: [first, count - dropLast), or none when the body is too short.
QStringList readPieces(const QString& text, qsizetype first, qsizetype dropLast)
{
    // A body that ends in CRLF yields an empty last piece: "a=1\r\nb=2\r\n" gives "a=1", "b=2" and
    // "". With dropLast 1 the two lines remain; a single line without CRLF gives nothing.
    const QStringList all = HttpReplyParser::pieces(text);
    const qsizetype end = all.size() - dropLast;
    if (end <= first)
        return {};
    return all.mid(first, end - first);
}

QStringList allButLast(const QByteArray& body) { return readPieces(HttpReplyParser::asciiText(body), 0, 1); }

// Calls fill(key, value) for every key=value line.
template <typename Fill>
void forEachKey(const QStringList& lines, Fill fill)
{
    // Lines without an equals sign are skipped. A repeated key calls fill again, so with the
    // assigning callbacks below the last occurrence wins.
    for (const QString& line : lines)
        if (auto kv = HttpReplyParser::keyValue(line))
            fill(kv->first, kv->second);
}

// Keeps a missing field apart from an empty one: for "a;" field 1 is an empty string, field 2 is
// nullopt.
std::optional<QString> field(const QStringList& fields, qsizetype i)
{
    if (i < fields.size())
        return fields[i];
    return std::nullopt;
}

std::optional<QString> firstLineValue(const QByteArray& body)
{
    // Nothing is dropped here, so a one-line reply without a closing CRLF is still read. The key
    // is not checked, only the value is returned.
    const QStringList lines = readPieces(HttpReplyParser::asciiText(body), 0, 0);
    if (lines.isEmpty())
        return std::nullopt;
    if (auto kv = HttpReplyParser::keyValue(lines.first()))
        return kv->second;
    return std::nullopt;
}
} // namespace

// A single byte above 0x7f discards the whole body instead of replacing a character, so callers go
// on with empty text and find no keys in it.
QString HttpReplyParser::asciiText(const QByteArray& body)
{
    for (char c : body)
        if (static_cast<unsigned char>(c) > 0x7f)
            return QString();
    return QString::fromLatin1(body);
}

QString HttpReplyParser::utf8Text(const QByteArray& body)
{
    // Stateless makes a sequence cut off at the end of the body an error instead of waiting for
    // more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works lazily: the conversion to QString runs it, so hasError can be asked only
    // afterwards.
    QString text = decoder(body);
    if (decoder.hasError())
        return QString();
    return text;
}

// Only the full CRLF separates; a lone line feed stays inside its piece. Empty text still gives
// one empty piece, which the callers that take first() without a check rely on.
QStringList HttpReplyParser::pieces(const QString& text) { return text.split(kCrLf); }

std::optional<std::pair<QString, QString>> HttpReplyParser::keyValue(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    const qsizetype second = line.indexOf(u'=', eq + 1);
    // The value ends at a second equals sign: "a=b=c" has eq 1 and second 3, so the length is 1
    // and the value "b". Without a second one, -1 makes mid run to the end of the line.
    const qsizetype valueLen = second < 0 ? -1 : second - eq - 1;
    return std::make_pair(line.left(eq), line.mid(eq + 1, valueLen));
}

// Reads leading white space, one sign and then digits up to the first other character: " -12x"
// gives -12, and text without digits gives 0.
long long HttpReplyParser::intValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'
                               || text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    constexpr long long limit = std::numeric_limits<int>::max();
    // Capping at each step keeps value * 10 within long long however many digits follow;
    // "99999999999" ends as 2147483647.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(limit, value * 10 + (text[i].unicode() - u'0'));
    return negative ? -value : value;
}

QString HttpReplyParser::parserRegistStatus(const QByteArray& body)
{
    const QString text = asciiText(body);
    // A status line inside the body counts as "0", before any equals sign is looked at.
    if (text.contains(QLatin1String("HTTP/1.1")))
        return QStringLiteral("0");
    const QStringList parts = text.split(u'=');
    if (parts.size() < 2 || parts[1].isEmpty())
        return QString();
    // Only the first character is kept, which also cuts off the line end: "a=1\r\n" gives "1".
    return parts[1].left(1);
}

THddInfo HttpReplyParser::parserHddinfo(const QByteArray& body)
{
    THddInfo info;
    // Two pieces are dropped, so the last line before the closing CRLF is left out as well: three
    // lines that each end in CRLF make four pieces, of which two are read.
    forEachKey(readPieces(asciiText(body), 0, 2), [&](const QString& key, const QString& value) {
        if (key == QLatin1String("storageid"))
            info.storageid = value;
        else if (key == QLatin1String("type"))
            info.type = value;
        else if (key == QLatin1String("devicename"))
            info.deviceName = value;
        else if (key == QLatin1String("modelname"))
            info.modelName = value;
        else if (key == QLatin1String("product"))
            info.product = value;
        else if (key == QLatin1String("usedpartition"))
            info.usedPartition = value;
        else if (key == QLatin1String("partitions"))
            info.partitions = value;
        else if (key == QLatin1String("plug"))
            info.plug = value;
        else if (key == QLatin1String("ready"))
            info.ready = value;
        else if (key == QLatin1String("partitioninfo0") || key == QLatin1String("partitioninfo1")) {
            const QStringList f = value.split(u',');
            // Entries with fewer than six fields are left out and further fields ignored. The list
            // follows the order of arrival, so an index in it need not match the digit in the key.
            if (f.size() >= 6)
                info.partitionInfos.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
        }
    });
    // Derived after the loop because the device name may come on any line.
    info.checked = info.deviceName && !info.deviceName->isEmpty();
    return info;
}

std::optional<QString> HttpReplyParser::parserHddData(const QByteArray& body) { return firstLineValue(body); }

std::optional<QString> HttpReplyParser::parserFormatStatus(const QByteArray& body) { return firstLineValue(body); }

TMyzarvoInfo HttpReplyParser::parserMyzarvoInfo(const QByteArray& body)
{
    TMyzarvoInfo info;
    forEachKey(allButLast(body), [&](const QString& key, const QString& value) {
        if (key == QLatin1String("status"))
            info.status = value;
        else if (key == QLatin1String("access"))
            info.access = value;
        else if (key == QLatin1String("portal_url"))
            info.portal_url = value;
        else if (key == QLatin1String("portal_number"))
            info.portal_number = value;
        else if (key == QLatin1String("portal_dfp"))
            info.dfp = value;
        else if (key == QLatin1String("model"))
            info.model = value;
        else if (key == QLatin1String("localhyperlink"))
            info.localhyperlink = value;
    });
    return info;
}

TMyzarvoRegInfo HttpReplyParser::parserMyzarvoRegInfo(const QByteArray& body)
{
    TMyzarvoRegInfo info;
    // Leaves the structure as constructed, so no line of an error page is taken for a registration
    // value.
    if (asciiText(body).contains(QLatin1String("400 Bad Request")))
        return info;
    forEachKey(allButLast(body), [&](const QString& key, const QString& value) {
        if (key == QLatin1String("status"))
            info.status = value;
        else if (key == QLatin1String("email"))
            info.email = value;
        else if (key == QLatin1String("password"))
            info.password = value;
    });
    return info;
}

std::vector<TCameraInfo> HttpReplyParser::parserCameraDiscovery(const QByteArray& body)
{
    std::vector<TCameraInfo> cameras;
    // Each line gives one entry, even when it has too few fields. Field 0 is not used: "a;b;c"
    // sets ip to "b" and mac to "c", the rest stays absent.
    for (const QString& line : allButLast(body)) {
        const QStringList f = line.split(u';');
        TCameraInfo c;
        c.isAdded = false;
        c.ip = field(f, 1);
        c.mac = field(f, 2);
        c.brandName = field(f, 3);
        c.modelName = field(f, 4);
        c.userName = field(f, 5);
        c.passWord = field(f, 6);
        c.protocol = field(f, 7);
        c.protocolType = field(f, 8);
        cameras.push_back(std::move(c));
    }
    return cameras;
}

std::optional<QString> HttpReplyParser::parserResetNVR(const QByteArray& body, const std::optional<QString>& previous)
{
    const QStringList lines = readPieces(asciiText(body), 0, 0);
    if (!lines.isEmpty())
        if (auto kv = keyValue(lines.first()); kv && kv->first == QLatin1String("waittime"))
            return kv->second;
    // Without a waittime on the first line the caller's earlier value is handed back, so an
    // unreadable reply does not erase it.
    return previous;
}

TDateInfo HttpReplyParser::parserDateInformation(const QByteArray& body)
{
    TDateInfo info;
    // The timezone is stored one lower than the recorder sends it: "5" becomes "4", and a value
    // without digits becomes "-1". The other values are stored as text, unchanged.
    forEachKey(allButLast(body), [&](const QString& key, const QString& value) {
        if (key == QLatin1String("date"))
            info.date = value;
        else if (key == QLatin1String("time"))
            info.time = value;
        else if (key == QLatin1String("timezone"))
            info.timezone = QString::number(intValue(value) - 1);
        else if (key == QLatin1String("dstenable"))
            info.dstenable = value;
        else if (key == QLatin1String("dstauto"))
            info.dstauto = value;
        else if (key == QLatin1String("offsetmin"))
            info.offsetmin = value;
        else if (key == QLatin1String("offsetmins"))
            info.offsetmins = value;
        else if (key == QLatin1String("startdst"))
            info.startdst = value;
        else if (key == QLatin1String("enddst"))
            info.enddst = value;
    });
    return info;
}

std::optional<QString> HttpReplyParser::parserSetDateInformationn(const QByteArray& body, const QString& sentZone)
{
    std::optional<QString> error;
    // The echoed zone is compared as text and without the shift by one that parserDateInformation
    // makes, so sentZone must be in the form the recorder echoes. A reply without a timezone line
    // gives no error.
    forEachKey(allButLast(body), [&](const QString& key, const QString& value) {
        if (key == QLatin1String("timezone") && value != sentZone)
            error = QStringLiteral("timezone setting failed");
    });
    return error;
}

TTimeZoneListInfo HttpReplyParser::parserTimeZoneListInformation(const QByteArray& body)
{
    TTimeZoneListInfo info;
    // This list is decoded as UTF-8, because asciiText would empty it at the first non-ASCII
    // character.
    const QString text = utf8Text(body);
    if (text.contains(QLatin1String("Access Error"))) {
        // The whole error page takes the place of the list, so a caller must tell the two apart by
        // the text.
        info.timezonelist = text;
        return info;
    }
    forEachKey(readPieces(text, 0, 1), [&](const QString& key, const QString& value) {
        if (key == QLatin1String("timezonelist"))
            info.timezonelist = value;
    });
    return info;
}

TRecordingInfo HttpReplyParser::parserRecordingInformation(const QByteArray& body)
{
    TRecordingInfo info;
    forEachKey(allButLast(body), [&](const QString& key, const QString& value) {
        if (key == QLatin1String("record"))
            info.record = value;
    });
    return info;
}

TRevisePassInfo HttpReplyParser::parserRevisingPassword(const QByteArray& body)
{
    TRevisePassInfo info;
    const QString text = asciiText(body);
    if (text.contains(QLatin1String("Access Error: 404 -- Not Found")))
        info.avdevchangepass = QStringLiteral("firmware does not support");
    // Reads all pieces, so a line without a closing CRLF counts too. An avdevchangepass line
    // replaces the text set above.
    forEachKey(pieces(text), [&](const QString& key, const QString& value) {
        if (key == QLatin1String("avdevchangepass"))
            info.avdevchangepass = value;
    });
    return info;
}

TVerifyPassInfo HttpReplyParser::parserVerifyCamPassword(const QByteArray& body)
{
    TVerifyPassInfo info;
    // Success is the absence of the error text, so an empty body gives "1" as well.
    info.selfDefined_success =
        asciiText(body).contains(QLatin1String("500 Internal Error")) ? QStringLiteral("0") : QStringLiteral("1");
    return info;
}

TLoginInfo HttpReplyParser::parserLogin(const QByteArray& body)
{
    TLoginInfo info;
    forEachKey(allButLast(body), [&](const QString& key, const QString& value) {
        if (key == QLatin1String("login"))
            info.login = value;
        else if (key == QLatin1String("key"))
            info.key = value;
    });
    return info;
}

std::vector<TCameraInfo2> HttpReplyParser::parserCameraDiscovery_avdevlist(const QByteArray& body)
{
    std::vector<TCameraInfo2> channels;
    // The first line and the piece after the last CRLF are not channels.
    for (const QString& line : readPieces(asciiText(body), 1, 1)) {
        const QStringList f = line.split(u';');
        TCameraInfo2 c;
        // split returns at least one field, so f[0] exists even for an empty line. Without an
        // equals sign avdevid stays unset.
        const qsizetype eq = f[0].indexOf(u'=');
        if (eq >= 0)
            c.avdevid = f[0].mid(eq + 1);
        c.modelName = field(f, 1);
        // A channel with model "None" still gets its entry, with fixed host and status in place of
        // fields 3 and 4, so list positions keep following the reply's lines.
        if (c.modelName == QLatin1String("None")) {
            c.hostName = QStringLiteral("0.0.0.0");
            c.status = QStringLiteral("0");
        } else {
            c.hostName = field(f, 3);
            c.status = field(f, 4);
        }
        channels.push_back(std::move(c));
    }
    return channels;
}

PortalReply HttpReplyParser::parserMyzarvoSignin(const QByteArray& body)
{
    const QString line = pieces(asciiText(body)).first();
    const QStringList f = line.split(u':');
    // "success" without a key is no usable success: there is nothing to sign the next post with,
    // so it counts as a refusal ("success:" and "success:::a" included).
    if (f.size() >= 2 && f[0] == QLatin1String("success") && !f[1].isEmpty())
        return {true, f[1]};
    // The refusal carries the full first line, which is empty when the body could not be decoded.
    return {false, line};
}

PortalReply HttpReplyParser::parserMyzarvoAdd(const QByteArray& body)
{
    const QString line = pieces(asciiText(body)).first();
    const QStringList f = line.split(u':');
    // Success is recognised by the second field being exactly kModelName; the text before the
    // first colon is then returned. Otherwise the whole line goes back as the refusal.
    if (f.size() >= 2 && f[1] == kModelName)
        return {true, f[0]};
    return {false, line};
}
