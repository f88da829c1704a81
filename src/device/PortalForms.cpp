/*
 * Builds the portal's sign-in, add-device and new-account forms and posts them over HTTPS to the
 * host named in the recorder's info. Each start method encodes its values into a body, picks the
 * path and the reply parser, and leaves the rest to post(). There the host is checked, and the
 * request is either refused or handed to the transport, whose reply goes through the parser into
 * finish(). The caller gets a request object back in either case.
 */
#include "device/PortalForms.h"

#include "device/HttpGet.h"
#include "platform/Formatter.h"

#include <QRegularExpression>

namespace {
// A form value (application/x-www-form-urlencoded): letters, digits and "*-._" stay, a space
// becomes "+", every other UTF-8 byte %XX.
QString formEncode(const QString& value)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    // Works on UTF-8 bytes, so "ü" becomes "%C3%BC". The bytes must be unsigned, or the shift
    // below could give a negative index into the digit table.
    for (unsigned char c : value.toUtf8()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-'
            || c == '.' || c == '_')
            out += QChar(c);
        else if (c == ' ')
            out += u'+';
        else {
            // Encodes the form's own separators too: "p&q=1" becomes "p%26q%3D1" and stays one
            // value. A literal "+" becomes "%2B", so it cannot be read back as a space.
            out += u'%';
            out += QChar(hex[c >> 4]);
            out += QChar(hex[c & 0x0f]);
        }
    }
    return out;
}

// The portal host as the recorder names it: a host name or IPv4 address, optionally ":port".
bool isPortalHost(const QString& text)
{
    // Anchored at the very end: "$" alone would let a final newline through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "(?=.{1,253}(:|\\z))[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*"
        "(?::([0-9]{1,5}))?")));
    // The host goes into the URL as it stands, so a slash, a blank or an "@" must not get through,
    // as each would change what the URL means. Labels are 1-63 letters, digits or hyphens with no
    // hyphen at either end. An empty text does not match.
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    // Group 1 belongs to the lookahead, so the port is group 2; adding a group before it would
    // shift the number. Five digits cannot overflow an int but can exceed the port range: 8443
    // passes, 0 and 99999 do not.
    if (m.hasCaptured(2)) {
        const int port = m.captured(2).toInt();
        return port >= 1 && port <= 65535;
    }
    return true;
}

// Characters a cookie value may hold (RFC 6265 cookie-octet).
bool isCookieValue(const QString& text)
{
    // The gaps between the ranges leave out the double quote, comma, semicolon and backslash;
    // blanks, control characters and everything beyond ASCII fail as well. A semicolon would end
    // the cookie early. An empty text passes, as there is nothing to reject.
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool ok = c == 0x21 || (c >= 0x23 && c <= 0x2B) || (c >= 0x2D && c <= 0x3A) || (c >= 0x3C && c <= 0x5B)
            || (c >= 0x5D && c <= 0x7E);
        if (!ok)
            return false;
    }
    return true;
}
} // namespace

PortalForms::PortalForms()
    : m_timeout(HttpGet::kDefaultTimeout)
{
}

HttpRequest<PortalReply>* PortalForms::post(QObject* caller, Parse parse, const TMyzarvoInfo& info, const QString& path,
                                            const QString& cookie, const QString& body, const QString& refusal) const
{
    auto* request = new HttpRequest<PortalReply>(caller);
    // The reply handler is set before anything can be sent, and it captures the request itself, so
    // the parsed reply finishes the same object that is returned below.
    request->setTransport(m_transport, m_timeout, [request, parse](const QByteArray& reply) { request->finish(parse(reply)); });
    // A missing portal address becomes an empty text, which isPortalHost() turns down. The host is
    // tested before the caller's own refusal, so its message wins when both apply, and in either
    // case nothing is posted.
    const QString host = info.portal_url.value_or(QString());
    if (!isPortalHost(host))
        request->refuse(QStringLiteral("the recorder names no usable portal host"));
    else if (!refusal.isEmpty())
        request->refuse(refusal);
    else
        request->transport().postMyzarvo(formatString(QStringLiteral("https://%@"), host) + path, cookie, body);
    return request;
}

// No cookie goes along, as this request comes before there is a sign-in key. Every value passes
// through formEncode(), whose output always has two hex digits after a "%", so no value can bring
// in another "%@" placeholder. The blank line at the end is a literal part of the body.
HttpRequest<PortalReply>* PortalForms::startMyzarvoSignin(QObject* caller, const TMyzarvoInfo& info,
                                                          const QString& wizardVersion, const QString& lang,
                                                          const QString& email, const QString& password) const
{
    return post(caller, &HttpReplyParser::parserMyzarvoSignin, info, QStringLiteral("/account/?signin"), QString(),
                formatString(QStringLiteral("client=wizard&wizard_version=%@&lang=%@&email=%@&password=%@&\r\n\r\n"),
                             formEncode(wizardVersion), formEncode(lang), formEncode(email), formEncode(password)));
}

HttpRequest<PortalReply>* PortalForms::startMyzarvoAdd(QObject* caller, const TMyzarvoInfo& info,
                                                       const QString& wizardVersion, const QString& lang,
                                                       const QString& devicePassword, const QString& respKey) const
{
    // The key is placed in the cookie unencoded, so it has to be a legal cookie value already. If
    // it is not, the cookie stays empty and the refusal text passed at the end makes post() send
    // nothing.
    const bool usableKey = isCookieValue(respKey);
    // A missing portal number or dfp is sent as a field with an empty value; the field is not
    // dropped.
    return post(caller, &HttpReplyParser::parserMyzarvoAdd, info, QStringLiteral("/account/?add"),
                usableKey ? formatString(QStringLiteral("myzarvo=%@"), respKey) : QString(),
                formatString(QStringLiteral("client=wizard&wizard_version=%@&lang=%@&vemli_no=%@&device_password=%@&dfp=%@&\r\n\r\n"),
                             formEncode(wizardVersion), formEncode(lang), formEncode(info.portal_number.value_or(QString())),
                             formEncode(devicePassword), formEncode(info.dfp.value_or(QString()))),
                usableKey ? QString() : QStringLiteral("the sign-in key is not a cookie value"));
}

HttpRequest<PortalReply>* PortalForms::startMyzarvoNewAccount(QObject* caller, const TMyzarvoInfo& info,
                                                              const QString& wizardVersion, const QString& lang,
                                                              const QString& mail, const QString& password,
                                                              const QString& verify, const QString& first,
                                                              const QString& last) const
{
    // Uses the sign-in parser, so the reply is read just as a sign-in reply is. The acceptance
    // field is fixed text, and the two passwords are sent without being compared, so both matters
    // must be settled before the call. Unlike the other two bodies, this one has no "&" before its
    // closing line breaks.
    return post(caller, &HttpReplyParser::parserMyzarvoSignin, info, QStringLiteral("/signin"), QString(),
                formatString(QStringLiteral("client=wizard&wizard_version=%@&lang=%@&action=sign-up&accept=accept"
                                            "&email=%@&password=%@&password_verify=%@&name_first=%@&name_last=%@\r\n\r\n"),
                             formEncode(wizardVersion), formEncode(lang), formEncode(mail), formEncode(password),
                             formEncode(verify), formEncode(first), formEncode(last)));
}
