#pragma once
// One EVP block-cipher pass (PKCS#7 padding) shared by the legacy AES and DES helpers. Throws
// std::runtime_error on a wrong key or IV length, a bad padding or any library failure; never echoes
// the key. DES lives in OpenSSL's legacy provider, which is loaded (with the default one) on first use.
#include "framework/utils/Bytes.hpp"

namespace ore {

enum class CipherKind { Aes128Cbc, DesEcb, DesCbc };

class SymmetricCipher {
public:
    static Bytes Run(CipherKind kind, bool encrypt, const Bytes& data, const Bytes& key, const Bytes& iv);
};

}  // namespace ore
