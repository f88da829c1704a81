// DNS-SD answers about recorders: a service's text record in DNS wire form (as it comes off the
// network, read by Avahi and turned into pairs by AvahiBrowser) and the rest of a resolve (name,
// addresses, port), handed to the recorder browser as the only service of a browse, twice (the
// second time as the same recorder on the same address).
//
// Input: byte 0 the length of the service name, the name; byte 1 the address count (low two
// bits) and whether an IPv6 address comes first (bit 2); four bytes per IPv4 address; two
// bytes of port; the rest is the text record.
#include "FuzzSupport.h"

#include "FakeDnsSd.h"
#include "device/UtilMethod.h"
#include "device/bonjourForNVR.h"
#include "platform/AvahiBrowser.h"

#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

WIZARD_FUZZ_QT_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    DnsSdResolved result;
    result.service.name = QString::fromUtf8(in.take(in.byte()));
    result.service.type = QStringLiteral("_http._tcp.");
    result.service.domain = QStringLiteral("local.");
    result.hostName = result.service.name + QStringLiteral(".local.");
    const std::uint8_t shape = in.byte();
    if (shape & 4)
        result.addresses << QHostAddress(QStringLiteral("fe80::1"));
    for (int i = 0; i < (shape & 3); ++i) {
        const QByteArray a = in.take(4).leftJustified(4, '\0');
        result.addresses << QHostAddress(quint32(std::uint8_t(a[0])) << 24 | quint32(std::uint8_t(a[1])) << 16
                                         | quint32(std::uint8_t(a[2])) << 8 | std::uint8_t(a[3]));
    }
    result.port = in.le16();
    const QByteArray rdata = in.rest();

    AvahiStringList* txt = nullptr;
    if (avahi_string_list_parse(rdata.constData(), size_t(rdata.size()), &txt) != 0)
        return 0; // Avahi drops such a record
    result.txt = AvahiBrowser::txtRecord(txt);
    avahi_string_list_free(txt);

    auto backend = std::make_unique<FakeDnsSd>();
    FakeDnsSd* fake = backend.get();
    bonjourForNVR browser(nullptr, std::move(backend));
    browser.searchNetService(QStringLiteral("_http._tcp."));
    for (int round = 0; round < 2; ++round) {
        fake->find(result.service);
        fake->resolveAs(result);
    }
    const auto nvrs = browser.nvrs();
    if (nvrs->size() > 1)
        fuzz::fail("one recorder listed twice");
    for (const TZarvoReply& r : *nvrs) {
        (void)UtilMethod::macToString(r.devMac());
        (void)UtilMethod::ipToString(r.devIp());
        (void)UtilMethod::bytesToInt(r.devPort());
        (void)TZarvoReply::text(r.devModel());
        (void)TZarvoReply::text(r.devFirmware());
    }
    QString message;
    (void)bonjourForNVR::reconfirmRequest(result.service.name, result.service.type, result.service.domain, &message);
    return 0;
}
