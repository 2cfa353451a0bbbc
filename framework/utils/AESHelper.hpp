#pragma once
// LEGACY format helper: AES-128-CBC with PKCS#7 where the key bytes are also the IV, kept only so data in
// that format can be read and written. Do not use it to protect anything new (a fixed IV leaks equal
// prefixes). Keys come from the caller and are never stored or logged.
//  - Encrypt/Decrypt: bytes; nothing (nullopt) on any failure, including a key that is not 16 bytes.
//  - ToEncrypt/ToDecrypt: UTF-8 text and key text, Base64 cipher text; nothing for a blank text, the empty
//    text on any failure.
#include <optional>

#include "framework/utils/Bytes.hpp"

namespace ore {

class AESHelper {
public:
    static std::optional<Bytes> Encrypt(const Bytes& data, const Bytes& key);
    static std::optional<Bytes> Decrypt(const Bytes& data, const Bytes& key);
    static std::optional<std::string> ToEncrypt(std::string_view text, std::string_view key);
    static std::optional<std::string> ToDecrypt(std::string_view text, std::string_view key);
};

}  // namespace ore
