/*
 * Hashes bytes with OpenSSL's one-shot digest call and writes the result as hex, or checks that a
 * text has that form.
 */
#include "platform/assets/Sha256.hpp"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace plat {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits go first: byte 0x3f becomes "3f".
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0xF]);
    }
    return out;
}

// Upper-case digits are refused, so accepted digests can be compared as plain strings.
bool IsSha256Hex(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace plat
