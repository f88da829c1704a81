#pragma once
// An mDNS world of its own inside the network lab: a private D-Bus bus, an avahi-daemon on the
// lab's computer interface talking to that bus (in a mount namespace of its own, so its run-time
// folder never touches the machine's), and avahi-publish processes that announce services.
// This process's avahi-client reaches the daemon through DBUS_SYSTEM_BUS_ADDRESS. Lab tests only.

#include "Waits.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <list>
#include <memory>

class AvahiLab {
public:
    AvahiLab()
    {
        if (!m_dir.isValid()) {
            m_error = "no temporary folder";
            return;
        }
        const QString bus = m_dir.filePath("bus");
        write("bus.conf", QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/><allow send_type="signal"/>
    <allow send_type="method_return"/><allow send_type="error"/>
    <allow receive_type="method_call"/><allow receive_type="signal"/>
    <allow receive_type="method_return"/><allow receive_type="error"/>
  </policy>
</busconfig>
)").arg(bus));
        write("avahi-daemon.conf", QStringLiteral("[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=labhost1\n"
                                                  "enable-dbus=yes\n[wide-area]\nenable-wide-area=no\n"
                                                  "[publish]\npublish-hinfo=no\npublish-workstation=no\n"));
        // Set before anything else can talk to a bus.
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + bus);
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + bus).toLocal8Bit());

        QProcess* dbus = start("dbus-daemon", {"--config-file=" + m_dir.filePath("bus.conf"), "--nofork", "--nopidfile"});
        if (!waitUntil([&] { return QFileInfo::exists(bus); }, [&] { return dbus->state() == QProcess::NotRunning; })) {
            m_error = "dbus-daemon did not start: " + dbus->readAll();
            return;
        }
        QProcess* avahi = start("unshare", {"--mount", "--", "sh", "-c",
                                            "mount -t tmpfs tmpfs /run && exec avahi-daemon --no-drop-root "
                                            "--no-chroot -f \"$0\"",
                                            m_dir.filePath("avahi-daemon.conf")});
        if (!waitFor(avahi, "Server startup complete"))
            m_error = "avahi-daemon did not start: " + m_output;
    }

    ~AvahiLab()
    {
        // Publishers first, the bus last; each is gone before the next is stopped.
        for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
            (*it)->terminate();
            if (!(*it)->waitForFinished(3000))
                (*it)->kill();
            (*it)->waitForFinished(kHangMs);
        }
        // DBUS_SYSTEM_BUS_ADDRESS keeps naming the dead bus: a later client must fail, never reach
        // a daemon of the machine, whose mDNS would leave the lab.
    }

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // An address record "host.local" -> IPv4 address.
    bool publishAddress(const QString& host, const QString& ipv4)
    {
        return waitFor(start("avahi-publish", {"-a", "-R", host, ipv4}), "Established");
    }
    // A service on a published host, with text-record entries "key=value".
    bool publishService(const QString& name, const QString& type, int port, const QString& host,
                        const QStringList& txt)
    {
        QStringList args{"-s", "-H", host, name, type, QString::number(port)};
        return waitFor(start("avahi-publish", args + txt), "Established");
    }

private:
    void write(const QString& name, const QString& text)
    {
        QFile f(m_dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
    }

    QProcess* start(const QString& program, const QStringList& args)
    {
        auto& p = m_processes.emplace_back(std::make_unique<QProcess>());
        p->setProcessEnvironment(m_env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(program, args);
        return p.get();
    }

    bool waitFor(QProcess* p, const QByteArray& text)
    {
        QByteArray seen;
        const bool found = waitUntil(
            [&] {
                seen += p->readAll();
                return seen.contains(text);
            },
            [&] { return p->state() == QProcess::NotRunning; });
        m_output = QString::fromLocal8Bit(seen);
        return found;
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    std::list<std::unique_ptr<QProcess>> m_processes;
    QString m_error;
    QString m_output;
};
