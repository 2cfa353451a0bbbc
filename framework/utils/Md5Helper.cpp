/*
 * Converts input to bytes where needed, hashes it through Digest and returns the hex text.
 */
#include "framework/utils/Md5Helper.hpp"

#include "framework/utils/Digest.hpp"
#include "platform/core/Utf8.hpp"

namespace ore {

std::string Md5Helper::Md5Sum(std::string_view text) {
    Bytes ascii;
    ascii.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const plat::Utf8Char c = plat::DecodeUtf8(text, i);
        // One '?' is pushed per decoded character, not per byte: "é" takes two bytes in UTF-8 but
        // is hashed as a single "?".
        ascii.push_back(c.codePoint < 0x80 ? static_cast<uint8_t>(c.codePoint) : '?');
        i += c.length;
    }
    return Digest::HexLower(Digest::Md5(ascii));
}

std::string Md5Helper::Md5Buffer(const Bytes& buffer) {
    return Digest::HexUpper(Digest::Md5(buffer));
}

}  // namespace ore
