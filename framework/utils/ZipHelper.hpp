#pragma once
// Compression helpers.
//  - Archives on disk: ZipCompress writes a ZIP of the listed files (entry = file name alone) at level 0..9;
//    ZipDeCompress extracts a ZIP into an existing folder. Extraction refuses the whole archive, before
//    writing anything, when an entry is a link or its name is absolute, has a drive letter, a ".." part,
//    a NUL, or would land outside the folder; "\\" counts as a separator. Checks fail with
//    std::invalid_argument carrying the program's messages; a refused or broken archive with
//    std::runtime_error.
//  - Bytes: ZipCompress/ZipDeCompress are a zlib (Deflate) stream at level 9; GZip, tar (one entry named
//    "data") and BZip2 pairs use those formats. The two-argument forms zero the input when isClearData.
//    Broken input throws std::runtime_error.
//  - Texts: the UTF-8 bytes compressed and given as Base64, and back.
#include <string>
#include <vector>

#include "framework/utils/Bytes.hpp"

namespace ore {

class ZipHelper {
public:
    static void ZipCompress(const std::vector<std::string>& files, const std::string& archivePath, int level);
    static void ZipDeCompress(const std::string& archivePath, const std::string& folder);

    static Bytes ZipCompress(const Bytes& data);
    static Bytes ZipCompress(Bytes& data, bool isClearData);
    static Bytes ZipDeCompress(const Bytes& data);
    static Bytes ZipDeCompress(Bytes& data, bool isClearData);
    static Bytes GZipCompress(const Bytes& data);
    static Bytes GZipCompress(Bytes& data, bool isClearData);
    static Bytes GZipDeCompress(const Bytes& data);
    static Bytes GZipDeCompress(Bytes& data, bool isClearData);
    static Bytes TarCompress(const Bytes& data);
    static Bytes TarCompress(Bytes& data, bool isClearData);
    static Bytes TarDeCompress(const Bytes& data);
    static Bytes TarDeCompress(Bytes& data, bool isClearData);
    static Bytes BZipCompress(const Bytes& data);
    static Bytes BZipCompress(Bytes& data, bool isClearData);
    static Bytes BZipDeCompress(const Bytes& data);
    static Bytes BZipDeCompress(Bytes& data, bool isClearData);

    static std::string ZipCompress(std::string_view text);
    static std::string ZipDeCompress(std::string_view base64);
    static std::string GZipCompress(std::string_view text);
    static std::string GZipDeCompress(std::string_view base64);
    static std::string TarCompress(std::string_view text);
    static std::string TarDeCompress(std::string_view base64);
    static std::string BZipCompress(std::string_view text);
    static std::string BZipDeCompress(std::string_view base64);

    // The copy buffer of every stream pass.
    static constexpr size_t BufferSize = 2048;
};

}  // namespace ore
