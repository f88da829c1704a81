/*
 * Keeps one certificate fingerprint per peer in memory and compares later certificates with it;
 * mayAccept only looks, while acceptOrPin also records the first one.
 */
#include "device/CertificatePinStore.h"

#include <QCryptographicHash>

CertificatePinStore& CertificatePinStore::instance()
{
    static CertificatePinStore store;
    return store;
}

QByteArray CertificatePinStore::fingerprint(const QSslCertificate& certificate)
{
    // An empty result marks a missing certificate, and both checks refuse it; hashing it would
    // give a normal-looking print that could be pinned.
    if (certificate.isNull())
        return {};
    return QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256);
}

bool CertificatePinStore::mayAccept(const QString& peer, const QSslCertificate& certificate) const
{
    const QByteArray print = fingerprint(certificate);
    if (print.isEmpty() || peer.isEmpty())
        return false;
    auto it = m_pins.constFind(peer);
    return it == m_pins.constEnd() || *it == print;
}

bool CertificatePinStore::acceptOrPin(const QString& peer, const QSslCertificate& certificate)
{
    return acceptOrPin(peer, fingerprint(certificate));
}

bool CertificatePinStore::acceptOrPin(const QString& peer, const QByteArray& print)
{
    if (print.isEmpty() || peer.isEmpty())
        return false;
    auto it = m_pins.constFind(peer);
    // An existing pin is compared and left unchanged, so a different certificate is refused until
    // forget or clear removes the pin.
    if (it != m_pins.constEnd())
        return *it == print;
    m_pins.insert(peer, print);
    return true;
}

bool CertificatePinStore::isPinned(const QString& peer) const { return m_pins.contains(peer); }
void CertificatePinStore::forget(const QString& peer) { m_pins.remove(peer); }
void CertificatePinStore::clear() { m_pins.clear(); }
