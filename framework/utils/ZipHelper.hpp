#pragma once
// Compression helpers.
//  - Archives on disk: ZipCompress writes a ZIP of the listed files (entry = file name alone) at level 0..9;
//    ZipDeCompress extracts a ZIP into an existing folder. Extraction refuses the whole archive, before
//    writing anything, when an entry is a link or its name is absolute, has a drive letter, a ".." part,
//    a NUL, or would land outside the folder; "\\" counts as a separator. It also refuses an archive that
//    expands past MaxExtractedBytes or past MaxExtractRatio times its own size (but at least to
//    MinExtractAllowance): the sizes entries declare are checked first, the bytes really written while
//    extracting. The archive is extracted into a fresh folder inside the target and its files moved into
//    place only once the whole archive has been read, so a refused or broken archive leaves the folder as it
//    was. Checks fail with std::invalid_argument carrying the program's messages; a refused or broken archive
//    with std::runtime_error.
//  - Bytes: ZipCompress/ZipDeCompress are a zlib (Deflate) stream at level 9; GZip, tar (one entry named
//    "data") and BZip2 pairs use those formats. The two-argument forms zero the input when isClearData.
//    Broken input throws std::runtime_error.
//  - Texts: the UTF-8 bytes compressed and given as Base64, and back.
#include <cstdint>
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
    // Limits of one archive extraction (far above any update package, far below a disk-filling bomb).
    static constexpr uintmax_t MaxExtractedBytes = uintmax_t{512} << 20;
    static constexpr uintmax_t MaxExtractRatio = 200;
    // What any archive may expand to, whatever its ratio (small archives of very repetitive files).
    static constexpr uintmax_t MinExtractAllowance = uintmax_t{16} << 20;
};

}  // namespace ore
