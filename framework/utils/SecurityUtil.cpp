/*
 * Converts RSA keys to and from XML text, and encrypts and decrypts byte buffers through OpenSSL.
 * Key generation makes one key and writes it out twice, with and without its private values. RSA
 * encryption and decryption share one routine that rebuilds the key from its text on every call,
 * so no key object outlives a call. A single field table drives both the XML writer and the
 * reader, which keeps the two in step. The DES calls only choose the mode and direction and pass
 * the work to SymmetricCipher.
 */
#include "framework/utils/SecurityUtil.hpp"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include <pugixml.hpp>

#include "framework/utils/Base64.hpp"
#include "framework/utils/SymmetricCipher.hpp"

namespace ore {
namespace {

struct PkeyDeleter {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct PkeyCtxDeleter {
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
// Wipes the number before freeing it, since the same deleter serves private values such as D and
// the primes.
struct BnDeleter {
    void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
struct ParamBldDeleter {
    void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct ParamDeleter {
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter>;
using Bn = std::unique_ptr<BIGNUM, BnDeleter>;

// Names in the XML key text, in the order they are written, with the matching OpenSSL parameter.
struct Field {
    const char* xml;
    const char* param;
    bool isPrivate;
};
// The public entries must stay ahead of the private ones: FromXml stops at the first private entry
// when it builds a public key, and it matches numbers to entries by position.
constexpr Field kFields[] = {
    {"Modulus", OSSL_PKEY_PARAM_RSA_N, false},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E, false},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1, true},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2, true},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1, true},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2, true},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1, true},
    {"D", OSSL_PKEY_PARAM_RSA_D, true},
};

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("RSA: ") + what);
}

// Reads the modulus first because the width of the private values depends on it. With a 2048-bit
// key the modulus and D take 256 bytes each and P, Q, DP, DQ and InverseQ take 128 each, while an
// exponent of 65537 keeps its natural 3 bytes.
std::string ToXml(EVP_PKEY* key, bool withPrivate) {
    Bn n;
    {
        BIGNUM* raw = nullptr;
        if (EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &raw) != 1) Fail("cannot read the modulus");
        n.reset(raw);
    }
    const int modulusBytes = BN_num_bytes(n.get());
    std::string xml = "<RSAKeyValue>";
    for (const Field& f : kFields) {
        if (f.isPrivate && !withPrivate) continue;
        // Must start as null so that OpenSSL allocates the number; the Bn below then owns it.
        BIGNUM* raw = nullptr;
        if (EVP_PKEY_get_bn_param(key, f.param, &raw) != 1) Fail("cannot read a key parameter");
        Bn value(raw);
        // Fixed widths as the XML key format writes them: D as wide as the modulus, the CRT values half of
        // it.
        int width = BN_num_bytes(value.get());
        if (f.isPrivate) width = std::string_view(f.xml) == "D" ? modulusBytes : (modulusBytes + 1) / 2;
        Bytes bytes(static_cast<size_t>(width));
        // Pads with zero bytes on the left and returns a negative value when the number does not
        // fit, so a short value keeps its full width and a wide one is not cut.
        if (BN_bn2binpad(value.get(), bytes.data(), width) < 0) Fail("key parameter too wide");
        xml += std::string("<") + f.xml + ">" + Base64::Encode(bytes) + "</" + f.xml + ">";
        OPENSSL_cleanse(bytes.data(), bytes.size());
    }
    xml += "</RSAKeyValue>";
    return xml;
}

// The private values count only as a full set: if one is missing, the text is treated as a public
// key. A missing Modulus or Exponent is an error in either case.
Pkey FromXml(const std::string& xml, bool needPrivate) {
    pugi::xml_document doc;
    // A parse failure and a wrong root element both give an empty node, so they end in the same
    // exception.
    const pugi::xml_node root = doc.load_string(xml.c_str()) ? doc.child("RSAKeyValue") : pugi::xml_node();
    if (!root) throw std::invalid_argument("RSA: malformed key text");
    std::unique_ptr<OSSL_PARAM_BLD, ParamBldDeleter> bld(OSSL_PARAM_BLD_new());
    // Owns the numbers while the builder refers to them. The builder stores pointers, so this
    // vector must live until OSSL_PARAM_BLD_to_param has run.
    std::vector<Bn> keep;
    bool hasPrivate = true;
    for (const Field& f : kFields) {
        const pugi::xml_node element = root.child(f.xml);
        if (!element) {
            if (!f.isPrivate) throw std::invalid_argument("RSA: malformed key text");
            hasPrivate = false;
            continue;
        }
        Bytes bytes = Base64::Decode(element.text().get());
        keep.emplace_back(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
        OPENSSL_cleanse(bytes.data(), bytes.size());
        if (!keep.back()) Fail("out of memory");
    }
    if (needPrivate && !hasPrivate) throw std::invalid_argument("RSA: a private key text is needed");
    size_t i = 0;
    for (const Field& f : kFields) {
        // Stopping here keeps i in step with keep even when some private elements were present,
        // because the public numbers sit at indices 0 and 1.
        if (f.isPrivate && !hasPrivate) break;
        if (OSSL_PARAM_BLD_push_BN(bld.get(), f.param, keep[i++].get()) != 1) Fail("cannot build the key");
    }
    std::unique_ptr<OSSL_PARAM, ParamDeleter> params(OSSL_PARAM_BLD_to_param(bld.get()));
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* raw = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &raw, hasPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                          params.get()) != 1)
        Fail("invalid key");
    return Pkey(raw);
}

// The private values are demanded only for decryption, so either kind of key text can encrypt.
Bytes Crypt(bool encrypt, const Bytes& data, const std::string& keyXml) {
    Pkey key = FromXml(keyXml, !encrypt);
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!ctx || (encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get())) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        Fail("cannot set up the cipher");
    auto run = [&](unsigned char* out, size_t* outLen) {
        return encrypt ? EVP_PKEY_encrypt(ctx.get(), out, outLen, data.data(), data.size())
                       : EVP_PKEY_decrypt(ctx.get(), out, outLen, data.data(), data.size());
    };
    size_t length = 0;
    // The first pass has no output buffer and only asks for the largest possible size; the second
    // does the work and sets the real length. Decrypting a 5-byte message under a 2048-bit key
    // reserves up to 256 bytes, then shrinks to 5. Padding takes at least 11 bytes, so such a key
    // encrypts at most 245 bytes at once.
    if (run(nullptr, &length) != 1) Fail(encrypt ? "encryption failed" : "decryption failed");
    Bytes out(length);
    if (run(out.data(), &length) != 1)
        Fail(encrypt ? "encryption failed (data too long?)" : "decryption failed");
    out.resize(length);
    return out;
}

}  // namespace

RsaKeyPair SecurityUtil::RSAGenerateKey(int bits) {
    PkeyCtx ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* raw = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) != 1 || EVP_PKEY_generate(ctx.get(), &raw) != 1)
        Fail("key generation failed");
    Pkey key(raw);
    // Both texts come from the same key object, so they form a matching pair.
    return {ToXml(key.get(), true), ToXml(key.get(), false)};
}

Bytes SecurityUtil::RSAEncrypt(const Bytes& data, const std::string& keyXml) {
    return Crypt(true, data, keyXml);
}
Bytes SecurityUtil::RSADecrypt(const Bytes& data, const std::string& privateKeyXml) {
    return Crypt(false, data, privateKeyXml);
}

std::string SecurityUtil::RSAEncryptToBase64String(std::string_view text, const std::string& keyXml) {
    return Base64::Encode(RSAEncrypt(ToBytes(text), keyXml));
}

// Undoes RSAEncryptToBase64String in reverse order: Base64 first, then RSA, then bytes to text.
std::string SecurityUtil::RSADecryptFromBase64String(std::string_view base64,
                                                     const std::string& privateKeyXml) {
    return ToText(RSADecrypt(Base64::Decode(base64), privateKeyXml));
}

Bytes SecurityUtil::DESEncrypt(const Bytes& data, const Bytes& key, const Bytes& iv) {
    return SymmetricCipher::Run(CipherKind::DesCbc, true, data, key, iv);
}

Bytes SecurityUtil::DESDecrypt(const Bytes& data, const Bytes& key, const Bytes& iv) {
    return SymmetricCipher::Run(CipherKind::DesCbc, false, data, key, iv);
}

}  // namespace ore
