#pragma once
// Tests that open sockets beyond loopback run only inside the private network namespace that
// tests/lab/lab.sh makes. insideLab() checks both the lab's marker and that the only network
// interfaces are the lab's own, so a test started on a real machine refuses to run.

#include <QString>
#include <QStringList>

namespace lab {
bool insideLab(QString* why = nullptr);
QStringList hostAddresses();   // the computer's addresses, one per lab network
QStringList deviceAddresses(); // addresses free for simulated devices, network by network
QString deviceAddress(int network, int index); // 10.213.<network>.<2 + index>
} // namespace lab
