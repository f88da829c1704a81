// Reply bodies of the recorder's HTTPS interface and of the cloud portal: every parser reads the
// same body, as a hostile recorder or portal could send any body to any request.
#include "FuzzSupport.h"

#include "device/HttpReplyParser.h"

WIZARD_FUZZ_QT_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using P = HttpReplyParser;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));

    (void)P::parserRegistStatus(body);
    (void)P::parserHddinfo(body);
    (void)P::parserHddData(body);
    (void)P::parserFormatStatus(body);
    (void)P::parserMyzarvoInfo(body);
    (void)P::parserMyzarvoRegInfo(body);
    (void)P::parserCameraDiscovery(body);
    (void)P::parserResetNVR(body, std::nullopt);
    (void)P::parserResetNVR(body, QStringLiteral("180"));
    (void)P::parserDateInformation(body);
    (void)P::parserSetDateInformationn(body, QStringLiteral("27"));
    (void)P::parserTimeZoneListInformation(body);
    (void)P::parserRecordingInformation(body);
    (void)P::parserRevisingPassword(body);
    (void)P::parserVerifyCamPassword(body);
    (void)P::parserLogin(body);
    (void)P::parserCameraDiscovery_avdevlist(body);

    // Portal lines.
    const PortalReply signin = P::parserMyzarvoSignin(body);
    const PortalReply add = P::parserMyzarvoAdd(body);
    (void)signin;
    (void)add;

    // The line and number readers the parsers are made of.
    for (const QString& line : P::pieces(P::utf8Text(body))) {
        if (const auto kv = P::keyValue(line))
            (void)P::intValue(kv->second);
    }
    return 0;
}
