#pragma once
// MD5 digests over bytes and files for the legacy helpers, and the hex spellings the helpers hand out.
// SHA-256 (package integrity) is plat::Sha256Hex in platform/assets/Sha256.hpp.
#include "framework/utils/Bytes.hpp"

namespace ore {

class Digest {
public:
    static Bytes Md5(const Bytes& data);
    // MD5 of a whole file; std::runtime_error with the system's message when it cannot be read.
    static Bytes Md5File(const std::string& path);
    static std::string HexLower(const Bytes& bytes);
    static std::string HexUpper(const Bytes& bytes);
};

}  // namespace ore
