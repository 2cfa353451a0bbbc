#pragma once
// LEGACY format helpers kept for peers that exchange these formats:
//  - RSA with PKCS#1 v1.5 padding (no OAEP) and keys as XML key texts:
//      <RSAKeyValue><Modulus/><Exponent/>[<P/><Q/><DP/><DQ/><InverseQ/><D/>]</RSAKeyValue>
//    each value the Base64 of the big-endian unsigned number. A private key text is a secret: callers must
//    never log it, bind it to a view or store it in the clear; nothing here does, and no error message
//    carries key material.
//  - DES-CBC with PKCS#7 over the caller's 8-byte key and IV.
// Failures throw std::runtime_error (std::invalid_argument for a malformed key text or Base64).
#include "framework/utils/Bytes.hpp"

namespace ore {

struct RsaKeyPair {
    std::string privateKey;  // secret: contains the private parameters
    std::string publicKey;
};

class SecurityUtil {
public:
    static constexpr int DefaultRsaKeyBits = 2048;

    static RsaKeyPair RSAGenerateKey(int bits = DefaultRsaKeyBits);
    // Encrypts with the public part of the key text (a private key text works too).
    static Bytes RSAEncrypt(const Bytes& data, const std::string& keyXml);
    // Needs a private key text.
    static Bytes RSADecrypt(const Bytes& data, const std::string& privateKeyXml);
    static std::string RSAEncryptToBase64String(std::string_view text, const std::string& keyXml);
    static std::string RSADecryptFromBase64String(std::string_view base64, const std::string& privateKeyXml);

    static Bytes DESEncrypt(const Bytes& data, const Bytes& key, const Bytes& iv);
    static Bytes DESDecrypt(const Bytes& data, const Bytes& key, const Bytes& iv);
};

}  // namespace ore
