#include "framework/utils/Md5Helper.hpp"

#include "framework/utils/Digest.hpp"

namespace ore {

std::string Md5Helper::Md5Sum(std::string_view text) {
    Bytes ascii;
    ascii.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<uint8_t>(text[i]);
        if (c < 0x80) {
            ascii.push_back(c);
        } else if ((c & 0xC0) != 0x80) {
            ascii.push_back('?');  // lead byte of a multi-byte character; its continuation bytes are skipped
        }
    }
    return Digest::HexLower(Digest::Md5(ascii));
}

std::string Md5Helper::Md5Buffer(const Bytes& buffer) { return Digest::HexUpper(Digest::Md5(buffer)); }

}  // namespace ore
