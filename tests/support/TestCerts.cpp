/*
 * Makes X.509 certificates with OpenSSL and stores a set of them as PEM files for a test.
 * authority(), selfSigned() and signedBy() are thin fronts of make(), which builds a new key and
 * certificate in memory and returns both as PEM text. The constructor chains them: an authority, a
 * portal certificate signed by it, and a self-signed one for the same address, and then writes the
 * files. The first failure leaves its text in m_error, which is also what isValid() looks at.
 */
#include "TestCerts.h"

#include <QFile>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <memory>

namespace {

// The free function is a template argument, so the pointer needs no stored deleter. It must return
// void, which is why BIO uses BIO_free_all: BIO_free returns int.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

bool fail(QString* error, const QString& what)
{
    if (error)
        *error = what;
    return false;
}

QByteArray bioText(BIO* bio)
{
    // BIO_get_mem_data() hands out the BIO's own buffer, so the bytes are copied into the result
    // before the BIO is freed.
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? QByteArray(data, int(n)) : QByteArray();
}

bool addExtension(X509* cert, X509* issuer, int nid, const QByteArray& value)
{
    // The context starts uninitialised on the stack, and the next two calls fill it. It carries
    // the subject certificate for the "hash" key identifier and the issuer for "keyid".
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData());
    if (!ext)
        return false;
    // X509_add_ext() stores a copy (-1 appends it), so ext is freed here whether or not it was
    // added.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// Makes a certificate for a new key. issuer/issuerKey absent: self-signed.
TestCerts::Pem make(const QString& commonName, const QStringList& ips, bool isAuthority, X509* issuer,
                    EVP_PKEY* issuerKey, QString* error, TestCerts::Validity validity = TestCerts::Validity::Current)
{
    KeyPtr key(EVP_EC_gen("P-256"));
    CertPtr cert(X509_new());
    if (!key || !cert) {
        fail(error, QStringLiteral("cannot make a key"));
        return {};
    }
    // The version field counts from zero: 2 means X.509 v3, the version that allows the extensions
    // added below.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clears the sign bit so that the serial number is positive: a first byte of 0xF3 becomes
    // 0x73.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    constexpr long kDay = 24L * 3600;
    // Offsets in seconds from now. Starting an hour back lets a peer whose clock is slightly
    // behind accept the certificate.
    long notBefore = -3600;
    long notAfter = 30 * kDay;
    if (validity == TestCerts::Validity::Expired) {
        // From 366 days ago to one day ago, a span of 365 days that is already over.
        notBefore = -366 * kDay;
        notAfter = -kDay;
    } else if (validity == TestCerts::Validity::NotYetValid) {
        notBefore = 365 * kDay;
        notAfter = 2 * 365 * kDay;
    }
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), notAfter);
    // The key has to be in place before the extensions, because the subject key identifier is a
    // hash of it.
    X509_set_pubkey(cert.get(), key.get());
    // This pointer belongs to the certificate: the entries are added in place and it is not freed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("HVQ lab"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    // When self-signed, the signer is this same certificate, so its subject must be complete
    // before it is copied as the issuer name.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));

    bool ok = true;
    if (isAuthority) {
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        ok = ok && addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        QStringList names;
        for (const QString& ip : ips)
            names << QStringLiteral("IP:") + ip;
        if (!names.isEmpty())
            ok = ok && addExtension(cert.get(), signer, NID_subject_alt_name, names.join(u',').toLatin1());
    }
    ok = ok && addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // Refers to the issuer's subject key identifier, which make() gave the authority one line
    // above when it was built.
    if (issuer)
        ok = ok && addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    // Signing comes last because the signature covers every field and extension set so far.
    // Without an issuer key, the certificate's own key signs it.
    if (!ok || X509_sign(cert.get(), issuerKey ? issuerKey : key.get(), EVP_sha256()) <= 0) {
        fail(error, QStringLiteral("cannot sign the certificate"));
        return {};
    }

    BioPtr certBio(BIO_new(BIO_s_mem()));
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    // The null cipher and password arguments write the private key unencrypted, so it can be
    // loaded without a passphrase.
    if (!PEM_write_bio_X509(certBio.get(), cert.get())
        || !PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr)) {
        fail(error, QStringLiteral("cannot write PEM"));
        return {};
    }
    return {bioText(certBio.get()), bioText(keyBio.get())};
}

} // namespace

TestCerts::Pem TestCerts::authority(const QString& commonName, QString* error)
{
    return make(commonName, {}, true, nullptr, nullptr, error);
}

TestCerts::Pem TestCerts::selfSigned(const QString& commonName, const QStringList& ipAddresses, QString* error,
                                     Validity validity)
{
    return make(commonName, ipAddresses, false, nullptr, nullptr, error, validity);
}

TestCerts::Pem TestCerts::signedBy(const Pem& ca, const QString& commonName, const QStringList& ipAddresses,
                                   QString* error)
{
    // These BIOs read straight from ca's bytes without copying them; ca outlives both.
    BioPtr certBio(BIO_new_mem_buf(ca.cert.constData(), int(ca.cert.size())));
    BioPtr keyBio(BIO_new_mem_buf(ca.key.constData(), int(ca.key.size())));
    CertPtr caCert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    KeyPtr caKey(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    if (!caCert || !caKey) {
        fail(error, QStringLiteral("the authority's PEM does not parse"));
        return {};
    }
    return make(commonName, ipAddresses, false, caCert.get(), caKey.get(), error);
}

QString TestCerts::fingerprint(const QByteArray& certPem)
{
    BioPtr bio(BIO_new_mem_buf(certPem.constData(), int(certPem.size())));
    CertPtr cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!cert)
        return {};
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // The digest is taken over the DER encoding, so differences in PEM line wrapping do not change
    // it. SHA-256 gives 32 bytes, hence 64 hex digits.
    if (X509_digest(cert.get(), EVP_sha256(), md, &n) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(n)).toHex());
}

bool TestCerts::write(const char* name, const QByteArray& data)
{
    QFile f(path(name));
    // A short write counts as a failure too, and m_error then names the file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()) {
        m_error = QStringLiteral("cannot write ") + f.fileName();
        return false;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

TestCerts::TestCerts(const QString& address)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // The authority's key stays in this local variable and is not among the files written, so
    // nothing more can be signed by this authority after the constructor.
    const Pem ca = authority(QStringLiteral("HVQ lab test CA"), &m_error);
    if (ca.isNull())
        return;
    const Pem portal = signedBy(ca, address, {address}, &m_error);
    if (portal.isNull())
        return;
    // Has the same name and address as the portal's certificate, so a client that refuses it does
    // so for its missing link to the authority, not for a name mismatch.
    const Pem untrusted = selfSigned(address, {address}, &m_error);
    if (untrusted.isNull())
        return;
    // The chain stops at the first file that fails, which keeps that error text. Its result is not
    // used because write() sets m_error itself.
    write("ca.pem", ca.cert) && write("portal.pem", portal.cert) && write("portal-key.pem", portal.key)
        && write("untrusted.pem", untrusted.cert) && write("untrusted-key.pem", untrusted.key);
}
