/*
 * Hashes and runs AES over whole byte arrays held in memory, with no state kept between calls.
 * Both AES functions go through one helper, which checks key and IV lengths, sets up a fresh
 * cipher context and gives back either the full output or nothing. The hash has no optional result
 * and signals failure with an empty array.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

const unsigned char* bytes(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// One pass of a cipher over data; padding only where asked. Nothing on any failure.
std::optional<QByteArray> runCipher(const EVP_CIPHER* cipher, bool encrypt, bool padding, const QByteArray& key,
                                    const QByteArray& iv, const QByteArray& data)
{
    // OpenSSL reads 32 and 16 bytes from bare pointers whatever the arrays hold, so the lengths
    // must be checked first. The size limit keeps data plus the 32 spare bytes within int.
    if (key.size() != 32 || iv.size() != 16 || data.size() > INT_MAX - 32)
        return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, bytes(key), bytes(iv), encrypt ? 1 : 0, nullptr) != 1)
        return std::nullopt;
    if (EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0) != 1)
        return std::nullopt;

    QByteArray out(data.size() + 32, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (!data.isEmpty() && EVP_CipherUpdate(ctx.get(), o, &written, bytes(data), int(data.size())) != 1)
        return std::nullopt;
    int tail = 0;
    // In CBC decryption the update holds back the last block until its padding is checked here: 32
    // bytes that hide 20 bytes of text give 16 from the update and 4 now.
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1)
        return std::nullopt;
    out.truncate(written + tail);
    return out;
}

} // namespace

namespace Crypto {

QByteArray sha256(const QByteArray& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), int(length));
}

std::optional<QByteArray> aes256Ctr(const QByteArray& key32, const QByteArray& iv16, const QByteArray& data)
{
    // OpenSSL's CTR mode increments the full 16-byte block as a big-endian counter.
    return runCipher(EVP_aes_256_ctr(), true, false, key32, iv16, data);
}

std::optional<QByteArray> aes256CbcDecrypt(const QByteArray& key32, const QByteArray& iv16, const QByteArray& data)
{
    if (data.isEmpty() || data.size() % 16 != 0)
        return std::nullopt;
    return runCipher(EVP_aes_256_cbc(), false, true, key32, iv16, data);
}

} // namespace Crypto
