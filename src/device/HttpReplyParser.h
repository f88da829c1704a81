#pragma once
// Reads the recorder's and the portal's reply bodies. Bodies are "\r\n"-separated lines of
// key=value (or ";"-separated fields); each parser reads only its own pieces of the body (see
// the .cpp), recognises the error pages it knows by their text, skips malformed lines and leaves
// fields of missing keys absent. Bodies are strict ASCII (the time-zone list UTF-8); a body that
// is not valid text counts as empty.

#include "device/TCameraInfo.h"
#include "device/TCameraInfo2.h"
#include "device/TDateInfo.h"
#include "device/THddInfo.h"
#include "device/TLoginInfo.h"
#include "device/TMyzarvoInfo.h"
#include "device/TMyzarvoRegInfo.h"
#include "device/TRecordingInfo.h"
#include "device/TRevisePassInfo.h"
#include "device/TTimeZoneListInfo.h"
#include "device/TVerifyPassInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct PortalReply {
    bool status = false; // true: the portal reported success
    QString key;          // the key, or the whole first line when it reported no success
    bool operator==(const PortalReply&) const = default;
};

class HttpReplyParser {
public:
    static QString asciiText(const QByteArray& body);
    static QString utf8Text(const QByteArray& body);
    static QStringList pieces(const QString& text);
    // key and value of a key=value line (value: up to a second "="); nullopt without "=".
    static std::optional<std::pair<QString, QString>> keyValue(const QString& line);
    // The leading integer of a text as C reads it (blanks, sign, digits; 0 without digits).
    static long long intValue(const QString& text);

    static QString parserRegistStatus(const QByteArray& body);
    static THddInfo parserHddinfo(const QByteArray& body);
    static std::optional<QString> parserHddData(const QByteArray& body);
    static std::optional<QString> parserFormatStatus(const QByteArray& body);
    static TMyzarvoInfo parserMyzarvoInfo(const QByteArray& body);
    static TMyzarvoRegInfo parserMyzarvoRegInfo(const QByteArray& body);
    static std::vector<TCameraInfo> parserCameraDiscovery(const QByteArray& body);
    // The announced wait, or the previous value when the first line is not "waittime".
    static std::optional<QString> parserResetNVR(const QByteArray& body, const std::optional<QString>& previous);
    static TDateInfo parserDateInformation(const QByteArray& body);
    // The error text of a zone setting: absent on success.
    static std::optional<QString> parserSetDateInformationn(const QByteArray& body, const QString& sentZone);
    static TTimeZoneListInfo parserTimeZoneListInformation(const QByteArray& body);
    static TRecordingInfo parserRecordingInformation(const QByteArray& body);
    static TRevisePassInfo parserRevisingPassword(const QByteArray& body);
    static TVerifyPassInfo parserVerifyCamPassword(const QByteArray& body);
    static TLoginInfo parserLogin(const QByteArray& body);
    static std::vector<TCameraInfo2> parserCameraDiscovery_avdevlist(const QByteArray& body);

    // Portal replies: first line cut at ":".
    static PortalReply parserMyzarvoSignin(const QByteArray& body); // sign-in and sign-up
    static PortalReply parserMyzarvoAdd(const QByteArray& body);
};
