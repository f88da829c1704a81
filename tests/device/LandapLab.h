#pragma once
// Helpers of the LANDAP lab tests: delegates that record what the clients report, simulator
// configurations, and the records that address a simulated recorder.

#include "RecordKit.h"
#include "Waits.h"
#include "device/LandapConfig.h"
#include "device/SearchDevice.h"
#include "device/UtilMethod.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <vector>

namespace landaplab {

// The time-out of exchanges that end by a reply: only a hang meets it, so a busy machine never
// turns a late reply into a time-out, and the reply ends the wait.
constexpr int kReplyMs = kHangMs / 2;

struct ConfigEnd {
    int op;
    int ret;
    int code;
    qint64 elapsedMs;
};

// Hears the end of every exchange of the clients it listens to.
class ConfigDelegate : public QObject {
public:
    ConfigDelegate() { clock.start(); }
    void listenTo(LandapConfig& client)
    {
        connect(&client, &LandapConfig::onLandapConfigEnd, this, &ConfigDelegate::onLandapConfigEnd);
    }
    std::unique_ptr<LandapConfig> listenTo(std::unique_ptr<LandapConfig> client)
    {
        listenTo(*client);
        return client;
    }
    void onLandapConfigEnd(LandapConfig*, int opCode, LandapResult retCode, const SocketError& error)
    {
        ends.push_back({opCode, int(retCode), error.code, clock.elapsed()});
    }
    bool waitForEnds(std::size_t n) { return waitUntil([&] { return ends.size() >= n; }); }
    void restartClock() { clock.restart(); }

    std::vector<ConfigEnd> ends;
    QElapsedTimer clock;
};

// Hears the reports of the searches it listens to.
class SearchDelegate : public QObject {
public:
    void listenTo(SearchDevice& search) { connect(&search, &SearchDevice::onSearchEnd, this, &SearchDelegate::onSearchEnd); }
    void onSearchEnd(SearchDevice* sender, const SocketError& error)
    {
        codes.push_back(error.code);
        if (endAtFirstReport)
            sender->endSearch();
    }
    std::vector<int> codes;
    bool endAtFirstReport = false; // as the search page does
};

inline QJsonObject recorder(const QString& mac, const QString& ip, bool generation15, const QString& password = {},
                            const QJsonObject& extra = {})
{
    QJsonObject o{{"mac", mac},
                  {"ip", ip},
                  {"name", "NVR-" + mac.right(2)},
                  {"generation", generation15 ? "1.5" : "1"},
                  {"user", "admin"},
                  {"password", password},
                  {"gateway", "10.213.0.1"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o[it.key()] = it.value();
    return o;
}

inline QJsonObject simConfig(const QJsonArray& recorders, const QString& changeIvConstant = QStringLiteral("a1b2c3d4e5f6"))
{
    return {{"recorders", recorders}, {"landap", QJsonObject{{"changeIvConstant", changeIvConstant}}}};
}

// The record a discovery would have made of a recorder: MAC, address and the generation byte.
inline TZarvoReply target(const QString& mac, const QString& ip, bool generation15)
{
    return RecorderRecord().mac(mac).ip(ip).protocolLowByte(generation15 ? 3 : 1);
}

// The configuration requests (not probes) that reached the simulator, of one op (-1: any) and
// for one recorder (empty: any).
inline int requestsLogged(const QJsonObject& state, int op = -1, const QString& mac = {})
{
    int n = 0;
    for (const QJsonValue& v : state.value("landap").toObject().value("log").toArray()) {
        const QJsonObject entry = v.toObject();
        const int logged = entry.value("op").toInt(-1);
        if (logged == LandapOpSearch || logged == -1 || (op >= 0 && logged != op))
            continue;
        if (mac.isEmpty() || entry.value("mac").toString() == mac)
            ++n;
    }
    return n;
}

inline QJsonObject recorderState(const QJsonObject& state, const QString& mac)
{
    for (const QJsonValue& v : state.value("recorders").toArray())
        if (v.toObject().value("mac").toString() == mac)
            return v.toObject();
    return {};
}

} // namespace landaplab
