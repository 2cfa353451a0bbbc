#pragma once
// LEGACY format helper: single DES (56-bit keys) with PKCS#7, kept only to read and write data already in
// that format; it protects nothing by today's standards. Keys come from the caller, are never stored or
// logged.
//  - Encrypt/Decrypt: DES-ECB over bytes with an 8-byte key; any failure throws std::runtime_error.
//  - ToDESEncrypt/ToDESDecrypt: DES-CBC with the UTF-8 key text as key and IV (8 bytes), UTF-8 text in,
//    Base64 out, and back; failures throw as above (bad Base64: std::invalid_argument).
#include "framework/utils/Bytes.hpp"

namespace ore {

class DESHelper {
public:
    static Bytes Encrypt(const Bytes& data, const Bytes& key);
    static Bytes Decrypt(const Bytes& data, const Bytes& key);
    static std::string ToDESEncrypt(std::string_view text, std::string_view key);
    static std::string ToDESDecrypt(std::string_view text, std::string_view key);
};

}  // namespace ore
