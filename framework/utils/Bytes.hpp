#pragma once
// The byte buffer every utility here takes and gives, plus the UTF-8 text <-> bytes conversions
// (texts are UTF-8 throughout the program, so these are plain copies).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ore {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
inline std::string ToText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace ore
