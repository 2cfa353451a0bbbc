#pragma once
// MD5 in the two spellings older callers expect. Md5Sum reads the text as ASCII (every non-ASCII character
// counts as one '?' byte) and gives lower-case hex; Md5Buffer gives upper-case hex of raw bytes.
#include "framework/utils/Bytes.hpp"

namespace ore {

class Md5Helper {
public:
    static std::string Md5Sum(std::string_view text);
    static std::string Md5Buffer(const Bytes& buffer);
};

}  // namespace ore
