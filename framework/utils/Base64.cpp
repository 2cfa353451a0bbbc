/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, sizing the buffers
 * beforehand and trimming them afterwards.
 */
#include "framework/utils/Base64.hpp"

#include <openssl/evp.h>

#include <stdexcept>

namespace ore {

std::string Base64::Encode(const Bytes& bytes) {
    // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

Bytes Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw std::invalid_argument("invalid Base64 text");
    Bytes out(3 * (text.size() / 4));
    if (text.empty()) return out;
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) throw std::invalid_argument("invalid Base64 text");
    // EVP_DecodeBlock counts the padding as zero bytes; drop them.
    size_t pad = 0;
    if (text.back() == '=') ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
    // For "TQ==" n is 3 and pad is 2, which leaves the single byte 'M'.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace ore
