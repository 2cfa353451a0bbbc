/*
 * Encrypts and decrypts bytes or text through SymmetricCipher, turning exceptions into empty
 * results. The text forms add the blank check and the Base64 step around the byte forms.
 */
#include "framework/utils/AESHelper.hpp"

#include <algorithm>
#include <cctype>

#include "framework/utils/Base64.hpp"
#include "framework/utils/SymmetricCipher.hpp"

namespace ore {
namespace {

bool IsBlank(std::string_view text) {
    // all_of is true for an empty range, so the empty text counts as blank.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::optional<Bytes> Run(bool encrypt, const Bytes& data, const Bytes& key) {
    try {
        // The key goes in twice, as key and as IV; both are 16 bytes for AES-128 in CBC mode.
        return SymmetricCipher::Run(CipherKind::Aes128Cbc, encrypt, data, key, key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Bytes> AESHelper::Encrypt(const Bytes& data, const Bytes& key) {
    return Run(true, data, key);
}
std::optional<Bytes> AESHelper::Decrypt(const Bytes& data, const Bytes& key) {
    return Run(false, data, key);
}

std::optional<std::string> AESHelper::ToEncrypt(std::string_view text, std::string_view key) {
    if (IsBlank(text)) return std::nullopt;
    auto out = Encrypt(ToBytes(text), ToBytes(key));
    return out ? Base64::Encode(*out) : std::string();
}

std::optional<std::string> AESHelper::ToDecrypt(std::string_view text, std::string_view key) {
    if (IsBlank(text)) return std::nullopt;
    // Run already catches cipher errors; this try covers the Base64 decoding, which happens before
    // Run is entered.
    try {
        auto out = Decrypt(Base64::Decode(text), ToBytes(key));
        return out ? ToText(*out) : std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}

}  // namespace ore
