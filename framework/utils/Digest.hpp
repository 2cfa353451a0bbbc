#pragma once
// Message digests over bytes (MD5 for the legacy helpers, SHA-256 for package integrity checks) and the hex
// spellings the helpers hand out.
#include "framework/utils/Bytes.hpp"

namespace ore {

class Digest {
public:
    static Bytes Md5(const Bytes& data);
    static Bytes Sha256(const Bytes& data);
    // MD5 / SHA-256 of a whole file; std::runtime_error with the system's message when it cannot be read.
    static Bytes Md5File(const std::string& path);
    static Bytes Sha256File(const std::string& path);
    static std::string HexLower(const Bytes& bytes);
    static std::string HexUpper(const Bytes& bytes);
};

}  // namespace ore
