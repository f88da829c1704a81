#pragma once
// Certificates made at test time, so that nothing secret is kept in the source tree:
// a test certificate authority, a portal certificate for an IP address signed by it, and an
// untrusted self-signed certificate for the same address. Keys are EC P-256.
//
//   TestCerts certs(QStringLiteral("10.213.0.19"));
//   certs.caFile()  -> what the wizard trusts through the setting portal/extraCaFile
//
// The files live in a temporary folder that goes away with the object. The static building
// blocks return PEM text in memory (the simulator uses them for the recorders).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestCerts {
public:
    struct Pem {
        QByteArray cert;
        QByteArray key;
        bool isNull() const { return cert.isEmpty() || key.isEmpty(); }
    };

    // When a certificate is valid: from an hour ago for thirty days, or a year-long span that
    // ended yesterday, or one that starts in a year (a device whose clock is unset or off).
    enum class Validity { Current, Expired, NotYetValid };

    explicit TestCerts(const QString& address);

    bool isValid() const { return m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    QString dir() const { return m_dir.path(); }
    QString caFile() const { return path("ca.pem"); }
    QString portalCertFile() const { return path("portal.pem"); }
    QString portalKeyFile() const { return path("portal-key.pem"); }
    QString untrustedCertFile() const { return path("untrusted.pem"); }
    QString untrustedKeyFile() const { return path("untrusted-key.pem"); }

    // A certificate authority (may sign others).
    static Pem authority(const QString& commonName, QString* error = nullptr);
    // A server certificate for the given addresses (subject alternative names), self-signed.
    static Pem selfSigned(const QString& commonName, const QStringList& ipAddresses, QString* error = nullptr,
                          Validity validity = Validity::Current);
    // A server certificate for the given addresses, signed by the authority.
    static Pem signedBy(const Pem& ca, const QString& commonName, const QStringList& ipAddresses,
                        QString* error = nullptr);
    // SHA-256 of the certificate's DER form, lower-case hex; empty when the PEM does not parse.
    static QString fingerprint(const QByteArray& certPem);

private:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    bool write(const char* name, const QByteArray& data);

    QTemporaryDir m_dir;
    QString m_error;
};
