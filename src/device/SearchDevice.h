#pragma once
// Finds the recorders of one model on the local segment: broadcasts the generation-1.5 and the
// generation-1 discovery probes from two sockets of its own, turns every reply whose model text
// contains the filter text into a TZarvoReply, and emits onSearchEnd when a socket stops hearing
// replies (each socket's receive runs out after the time-out, 6.0 s unless set otherwise).
//
// The reply list is shared: getReplyArray() hands out the list object itself; replies arriving
// later in the same search go into that object, and the next startSearch() empties the same
// object in place.
//
// What one search keeps is bounded, so a flood of datagrams on the probe's port costs bounded
// memory and time: the list holds one record per MAC (at the place where that MAC was first
// heard, with the content of that first reply) and at most kMaxRecorders of them; only an
// accepted reply queues the next receive; and a reply accepted late gets a receive that runs out
// no later than kMaxSearchTimeouts time-outs after the probe, so a socket reports its end by then.

#include "device/TZarvoReply.h"
#include "platform/UdpSocket.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

class SearchDevice : public QObject {
    Q_OBJECT
public:
    using ReplyList = std::vector<TZarvoReply>;

    static constexpr int kDefaultTimeoutMs = 6000;
    // Distinct recorders one search keeps; far above any real segment.
    static constexpr std::size_t kMaxRecorders = 256;
    // A socket's search ends at the latest this many time-outs after its probe.
    static constexpr int kMaxSearchTimeouts = 2;

    SearchDevice();
    ~SearchDevice() override;

    void setFilterName(const QString& name);
    QString filterName() const { return m_deviceName; }
    // Receive and send time-out of both sockets (tests shorten it).
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // Generation 1.5 first; generation 1 only when that probe was queued. True when both were.
    bool startSearch();
    bool startSearchWithLocalHost15(const QString& localHost = QString());
    bool startSearchWithLocalHost(const QString& localHost = QString());
    // Closes both sockets; no further onSearchEnd from them.
    void endSearch();

    // Removes duplicate MACs (first of each wins), keeps the result as the reply list and returns it.
    std::shared_ptr<ReplyList> getReplyArray();
    static ReplyList filterTheIdenticalNVR(const ReplyList& replies);
    // Puts a matching reply into the list unless its MAC is there already (the first record of a
    // MAC wins), at the end while fewer than kMaxRecorders are kept. Answers whether the reply
    // was taken: a repeated MAC is taken (it ends the receive) without changing the list.
    static bool keepReply(ReplyList& replies, const TZarvoReply& record);

    // Whether a record's model text (ASCII, up to its first NUL, at most 32 bytes) contains the
    // filter text, case-sensitive.
    static bool modelMatches(const TZarvoReply& record, const QString& filter);

    // What the sockets report (UdpSocket::connectClient); answers whether a datagram is taken.
    void onUdpSocketDidNotSendData(UdpSocket* sock, long tag, const SocketError& error);
    bool onUdpSocketDidReceiveData(UdpSocket* sock, const QByteArray& data, long tag, const QString& host,
                                   quint16 port);
    void onUdpSocketDidNotReceiveData(UdpSocket* sock, long tag, const SocketError& error);

signals:
    // A socket stopped hearing replies: its receive ran out (code 5) or failed, or every probe of
    // it failed to go out.
    void onSearchEnd(SearchDevice* sender, const SocketError& error);

private:
    // The fuzz target hands datagrams to the receive handler on a socket of the search's own,
    // without a probe ever being sent.
    friend struct LandapReceiveSeam;

    struct SocketDeleter {
        void operator()(UdpSocket* socket) const;
    };
    using SocketPtr = std::unique_ptr<UdpSocket, SocketDeleter>;
    struct Channel {
        SocketPtr socket;
        int sends = 0;    // probes handed to the socket
        int failures = 0; // of which failed
        QDeadlineTimer end; // no receive runs out later than this
    };

    bool start(Channel& channel, bool generation15, const QString& localHost);
    Channel* channelOf(UdpSocket* sock);
    void report(const SocketError& error);

    Channel m_socket;   // generation 1
    Channel m_socket15; // generation 1.5
    std::shared_ptr<ReplyList> m_replyArray = std::make_shared<ReplyList>();
    QString m_deviceName;
    int m_timeoutMs = kDefaultTimeoutMs;
};
