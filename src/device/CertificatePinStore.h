#pragma once
// Trust on first use for recorders, whose self-signed certificates cannot be validated: the
// first certificate seen for a recorder (by MAC) in this run is the only one accepted for it
// afterwards. The pin is dropped when the wizard itself resets the recorder to factory
// settings (it makes a new certificate then), and every pin when a new recorder search starts
// (a recorder reset with its own button comes back with a new certificate).

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QString>

class CertificatePinStore {
public:
    static CertificatePinStore& instance();

    // Whether the certificate is the one pinned for the peer; pins it when the peer has none.
    bool acceptOrPin(const QString& peer, const QSslCertificate& certificate);
    bool acceptOrPin(const QString& peer, const QByteArray& fingerprint);
    // Whether the certificate is the one pinned for the peer, or the peer has no pin yet.
    bool mayAccept(const QString& peer, const QSslCertificate& certificate) const;
    bool isPinned(const QString& peer) const;
    void forget(const QString& peer);
    void clear();

    static QByteArray fingerprint(const QSslCertificate& certificate);

private:
    QHash<QString, QByteArray> m_pins; // peer -> SHA-256 of the certificate's DER form
};
