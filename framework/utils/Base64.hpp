#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks). Decode rejects malformed input with
// std::invalid_argument and ignores nothing: whitespace inside the text is malformed too.
#include "framework/utils/Bytes.hpp"

namespace ore {

class Base64 {
public:
    static std::string Encode(const Bytes& bytes);
    static Bytes Decode(std::string_view text);
};

}  // namespace ore
