/*
 * Runs a whole buffer through one OpenSSL cipher in a single call, for either direction. It
 * fetches the cipher by name, checks key and IV lengths against what that cipher reports, then
 * does init, update and final on a fresh context. No cipher state is carried from one call to the
 * next.
 */
#include "framework/utils/SymmetricCipher.hpp"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace ore {
namespace {

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct CipherDeleter {
    void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};

// call_once makes the load happen a single time even if several threads arrive together.
void LoadLegacyProvider() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Loading "legacy" explicitly stops the implicit default provider from loading, so load both.
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

const char* Name(CipherKind kind) {
    switch (kind) {
        case CipherKind::Aes128Cbc:
            return "AES-128-CBC";
        case CipherKind::DesEcb:
            return "DES-ECB";
        case CipherKind::DesCbc:
            return "DES-CBC";
    }
    return "";
}

}  // namespace

Bytes SymmetricCipher::Run(CipherKind kind, bool encrypt, const Bytes& data, const Bytes& key,
                           const Bytes& iv) {
    if (kind != CipherKind::Aes128Cbc) LoadLegacyProvider();
    std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(EVP_CIPHER_fetch(nullptr, Name(kind), nullptr));
    if (!cipher) throw std::runtime_error(std::string("cipher unavailable: ") + Name(kind));
    if (key.size() != static_cast<size_t>(EVP_CIPHER_get_key_length(cipher.get())))
        throw std::runtime_error("invalid key length");
    auto ivLength = static_cast<size_t>(EVP_CIPHER_get_iv_length(cipher.get()));
    // ECB reports an IV length of 0, so whatever IV the caller passes is ignored for it.
    if (ivLength > 0 && iv.size() != ivLength) throw std::runtime_error("invalid IV length");

    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher.get(), key.data(), ivLength ? iv.data() : nullptr,
                                   encrypt ? 1 : 0, nullptr) != 1)
        throw std::runtime_error("cipher init failed");
    // Padding can add up to one block: 16 bytes under AES become 32, because a full block of
    // padding follows data that already fits.
    Bytes out(data.size() + static_cast<size_t>(EVP_CIPHER_get_block_size(cipher.get())));
    int n = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        throw std::runtime_error(encrypt ? "encryption failed" : "decryption failed (bad key or padding)");
    // Update wrote n bytes and final wrote tail more; on decryption this drops the room the
    // padding took.
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace ore
