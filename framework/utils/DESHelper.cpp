/*
 * Runs DES in two forms, ECB on raw bytes and CBC on text, through one SymmetricCipher call whose
 * flag picks the direction.
 */
#include "framework/utils/DESHelper.hpp"

#include "framework/utils/Base64.hpp"
#include "framework/utils/SymmetricCipher.hpp"

namespace ore {

Bytes DESHelper::Encrypt(const Bytes& data, const Bytes& key) {
    return SymmetricCipher::Run(CipherKind::DesEcb, true, data, key, {});
}

Bytes DESHelper::Decrypt(const Bytes& data, const Bytes& key) {
    return SymmetricCipher::Run(CipherKind::DesEcb, false, data, key, {});
}

std::string DESHelper::ToDESEncrypt(std::string_view text, std::string_view key) {
    Bytes k = ToBytes(key);
    // Base64 comes last because the cipher's output is arbitrary bytes; ToDESDecrypt undoes the
    // steps in reverse order.
    return Base64::Encode(SymmetricCipher::Run(CipherKind::DesCbc, true, ToBytes(text), k, k));
}

std::string DESHelper::ToDESDecrypt(std::string_view text, std::string_view key) {
    Bytes k = ToBytes(key);
    return ToText(SymmetricCipher::Run(CipherKind::DesCbc, false, Base64::Decode(text), k, k));
}

}  // namespace ore
