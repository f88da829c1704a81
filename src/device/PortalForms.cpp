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
    for (unsigned char c : value.toUtf8()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-'
            || c == '.' || c == '_')
            out += QChar(c);
        else if (c == ' ')
            out += u'+';
        else {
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
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    if (m.hasCaptured(2)) {
        const int port = m.captured(2).toInt();
        return port >= 1 && port <= 65535;
    }
    return true;
}

// Characters a cookie value may hold (RFC 6265 cookie-octet).
bool isCookieValue(const QString& text)
{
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

PortalForms::PortalForms(QObject* parent)
    : PortalForms(parent, nullptr)
{
}

PortalForms::PortalForms(QObject* parent, std::unique_ptr<HttpGet> transport)
    : QObject(parent)
{
    m_httpget = HttpGet::adopt(this, std::move(transport));
    connect(m_httpget, &HttpGet::httpDidFinish, this, &PortalForms::onHttpDidFinish, Qt::DirectConnection);
    connect(m_httpget, &HttpGet::httpDidError, this, &PortalForms::onHttpDidError, Qt::DirectConnection);
}

PortalForms::~PortalForms()
{
    m_httpget->disconnect(this);
    m_httpget->close();
}

void PortalForms::setRequestTimeout(std::chrono::milliseconds timeout) { m_httpget->setTimeout(timeout); }

void PortalForms::cancel()
{
    m_httpget->close();
    ++m_commandSerial;
}

void PortalForms::beginCommand(Announce announce, Parse parse, const TMyzarvoInfo& info)
{
    cancel();
    m_announce = announce;
    m_parse = parse;
    m_myzarvoInfo = info;
}

void PortalForms::refuse(const QString& why)
{
    HttpGet::refuseLater(this, m_commandSerial, why, [this](const HttpError& error) { emit httpDidError(error); });
}

void PortalForms::post(const QString& path, const QString& cookie, const QString& body)
{
    const QString host = m_myzarvoInfo.portal_url.value_or(QString());
    if (!isPortalHost(host))
        return refuse(QStringLiteral("the recorder names no usable portal host"));
    m_httpget->postMyzarvo(formatString(QStringLiteral("https://%@"), host) + path, cookie, body);
}

void PortalForms::startMyzarvoSignin(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                     const QString& email, const QString& password)
{
    beginCommand(&PortalForms::didMyzarvoSignin, &HttpReplyParser::parserMyzarvoSignin, info);
    post(QStringLiteral("/account/?signin"), QString(),
         formatString(QStringLiteral("client=wizard&wizard_version=%@&lang=%@&email=%@&password=%@&\r\n\r\n"),
                      formEncode(wizardVersion), formEncode(lang), formEncode(email), formEncode(password)));
}

void PortalForms::startMyzarvoAdd(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                  const QString& devicePassword, const QString& respKey)
{
    beginCommand(&PortalForms::didMyzarvoAdd, &HttpReplyParser::parserMyzarvoAdd, info);
    if (!isCookieValue(respKey))
        return refuse(QStringLiteral("the sign-in key is not a cookie value"));
    post(QStringLiteral("/account/?add"), formatString(QStringLiteral("myzarvo=%@"), respKey),
         formatString(QStringLiteral("client=wizard&wizard_version=%@&lang=%@&vemli_no=%@&device_password=%@&dfp=%@&\r\n\r\n"),
                      formEncode(wizardVersion), formEncode(lang), formEncode(info.portal_number.value_or(QString())),
                      formEncode(devicePassword), formEncode(info.dfp.value_or(QString()))));
}

void PortalForms::startMyzarvoNewAccount(const TMyzarvoInfo& info, const QString& wizardVersion, const QString& lang,
                                         const QString& mail, const QString& password, const QString& verify,
                                         const QString& first, const QString& last)
{
    beginCommand(&PortalForms::didMyzarvoNewAccount, &HttpReplyParser::parserMyzarvoSignin, info);
    post(QStringLiteral("/signin"), QString(),
         formatString(QStringLiteral("client=wizard&wizard_version=%@&lang=%@&action=sign-up&accept=accept"
                                     "&email=%@&password=%@&password_verify=%@&name_first=%@&name_last=%@\r\n\r\n"),
                      formEncode(wizardVersion), formEncode(lang), formEncode(mail), formEncode(password),
                      formEncode(verify), formEncode(first), formEncode(last)));
}

void PortalForms::onHttpDidFinish(const QByteArray& datas)
{
    const QByteArray body = datas; // the transport's buffer is reused by the next request
    m_httpget->close();
    if (m_announce)
        emit(this->*m_announce)(m_parse(body));
}

void PortalForms::onHttpDidError(const HttpError& error)
{
    emit httpDidError(error);
}
