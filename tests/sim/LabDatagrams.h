#pragma once
// Replies on a plain UDP socket for the simulator's lab tests: the wait ends the moment a
// datagram is there. A reply that must come is waited for up to a hang's limit; where none
// should come, the caller gives the short time it watches for one.

#include "Waits.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <vector>

// The next count datagrams, or those that came within waitMs.
inline std::vector<QNetworkDatagram> receiveDatagrams(QUdpSocket& socket, size_t count, int waitMs = kHangMs)
{
    std::vector<QNetworkDatagram> out;
    const QDeadlineTimer deadline(waitMs);
    while (out.size() < count) {
        if (socket.hasPendingDatagrams())
            out.push_back(socket.receiveDatagram());
        else if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    return out;
}
