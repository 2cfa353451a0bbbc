/*
 * Packs and extracts zip files on disk through libarchive, and converts memory buffers with zlib,
 * gzip, bzip2 or a one-entry tar. The buffer and text overloads are thin wrappers around one pair
 * of helpers per format; text results are wrapped in Base64. Extraction reads the archive twice:
 * CheckEntries judges the headers, then the contents go to a staging folder and are renamed into
 * place. Failures surface as exceptions.
 */
#include "framework/utils/ZipHelper.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <bzlib.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/utils/ArchiveEntryName.hpp"
#include "framework/utils/Base64.hpp"

namespace fs = std::filesystem;

namespace ore {
namespace {

// ---- zlib and bzip2 streams ---------------------------------------------------------------------------

// One pass of a zlib or bzip2 stream over `data`: `step` runs the library on the next output buffer and
// returns its code; whatever it wrote is appended to `out`, and the pass goes on while `more(code)`.
// Returns the last code.
template <typename Stream, typename Step, typename More>
int Pump(Stream& s, const Bytes& data, Bytes& out, Step step, More more) {
    // The element type is taken from the stream itself, because zlib and bzip2 declare their
    // output pointers with different character types.
    std::remove_pointer_t<decltype(s.next_out)> buf[ZipHelper::BufferSize];
    // The cast only satisfies the libraries' non-const pointer type; neither writes to its input.
    s.next_in = reinterpret_cast<decltype(s.next_in)>(const_cast<uint8_t*>(data.data()));
    s.avail_in = static_cast<decltype(s.avail_in)>(data.size());
    int rc;
    do {
        s.next_out = buf;
        s.avail_out = sizeof buf;
        rc = step();
        // avail_out is what the library left free, so only the filled front part is appended: a
        // 4096-byte buffer with 96 bytes free would add 4000.
        out.insert(out.end(), buf, buf + (sizeof buf - s.avail_out));
    } while (more(rc));
    return rc;
}

// Window size 15 means 32 KiB, the largest zlib offers. Adding 16 selects the gzip header and
// trailer in place of zlib's.
constexpr int kZlibWindow = 15;
constexpr int kGzipWindow = 15 + 16;

// All input is present from the start, so Z_FINISH is passed on every call. Z_OK then means that
// the output buffer filled up and another round is needed; Z_STREAM_END means done.
Bytes Deflate(const Bytes& data, int windowBits) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate init failed");
    Bytes out;
    int rc = Pump(
        z, data, out, [&] { return deflate(&z, Z_FINISH); }, [](int r) { return r == Z_OK; });
    // Ended before the result is checked, so the throw below does not leak the stream's state.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

// windowBits must match the one used for packing, or the header is refused. Truncated or empty
// input makes inflate stop with a code other than Z_OK, which ends the loop and throws. Bytes
// after the end of the stream are ignored.
Bytes Inflate(const Bytes& data, int windowBits) {
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK) throw std::runtime_error("inflate init failed");
    Bytes out;
    int rc = Pump(
        z, data, out, [&] { return inflate(&z, Z_NO_FLUSH); }, [](int r) { return r == Z_OK; });
    inflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("compressed data is broken or truncated");
    return out;
}

Bytes BzCompress(const Bytes& data) {
    bz_stream s{};
    if (BZ2_bzCompressInit(&s, 9, 0, 0) != BZ_OK) throw std::runtime_error("bzip2 init failed");
    Bytes out;
    // bzip2 reports BZ_FINISH_OK while output is still pending, where zlib would say Z_OK.
    int rc = Pump(
        s, data, out, [&] { return BZ2_bzCompress(&s, BZ_FINISH); }, [](int r) { return r == BZ_FINISH_OK; });
    BZ2_bzCompressEnd(&s);
    if (rc != BZ_STREAM_END) throw std::runtime_error("bzip2 compression failed");
    return out;
}

Bytes BzDecompress(const Bytes& data) {
    bz_stream s{};
    if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK) throw std::runtime_error("bzip2 init failed");
    Bytes out;
    // bzip2 keeps returning BZ_OK when its input runs out, so the code alone would loop forever on
    // truncated data. The pass goes on only while input remains or the output buffer came back
    // full, which may mean that more is waiting.
    int rc = Pump(
        s, data, out, [&] { return BZ2_bzDecompress(&s); },
        [&](int r) { return r == BZ_OK && (s.avail_in > 0 || s.avail_out == 0); });
    BZ2_bzDecompressEnd(&s);
    if (rc != BZ_STREAM_END) throw std::runtime_error("compressed data is broken or truncated");
    return out;
}

// ---- libarchive ----------------------------------------------------------------------------------------

struct ReadDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
// Freeing an archive that is still open closes it but drops any error, so the writers below call
// archive_write_close themselves first.
struct WriteDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using ReadArchive = std::unique_ptr<archive, ReadDeleter>;
using WriteArchive = std::unique_ptr<archive, WriteDeleter>;
using Entry = std::unique_ptr<archive_entry, EntryDeleter>;

// Must run while the archive is still alive, since the detail text belongs to it. Without a detail
// the message is `what` alone.
[[noreturn]] void ArchiveFail(archive* a, const char* what) {
    const char* detail = a ? archive_error_string(a) : nullptr;
    throw std::runtime_error(std::string(what) + (detail ? std::string(": ") + detail : std::string()));
}

void WriteEntry(archive* a, const std::string& name, const Bytes& content) {
    Entry e(archive_entry_new());
    archive_entry_set_pathname(e.get(), name.c_str());
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_perm(e.get(), 0644);
    // The header goes out before the data and states its size, which is why the content has to be
    // complete in memory.
    archive_entry_set_size(e.get(), static_cast<la_int64_t>(content.size()));
    // The current time goes into the header, so packing the same data at different times gives
    // different bytes.
    archive_entry_set_mtime(e.get(), std::time(nullptr), 0);
    if (archive_write_header(a, e.get()) != ARCHIVE_OK) ArchiveFail(a, "cannot write archive entry");
    if (!content.empty() && archive_write_data(a, content.data(), content.size()) < 0)
        ArchiveFail(a, "cannot write archive data");
}

Bytes TarPack(const Bytes& data) {
    WriteArchive a(archive_write_new());
    archive_write_set_format_pax_restricted(a.get());
    // Room for the data plus 64 KiB for headers and padding: 1000 bytes of data get a 66536-byte
    // buffer, cut to the used length at the end.
    Bytes out(data.size() + 64 * 1024);
    size_t used = 0;
    // Memory writes need the whole output up front; a tar is the data plus headers and 10 KiB blocks.
    if (archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK ||
        archive_write_open_memory(a.get(), out.data(), out.size(), &used) != ARCHIVE_OK)
        ArchiveFail(a.get(), "cannot open tar writer");
    WriteEntry(a.get(), "data", data);
    // Closing writes the end of the tar and brings `used` to its final value, so it has to come
    // before the resize.
    if (archive_write_close(a.get()) != ARCHIVE_OK) ArchiveFail(a.get(), "cannot finish tar");
    out.resize(used);
    return out;
}

// Returns the content of the first regular file, whatever its name. Other entry kinds before it
// are skipped, later entries are not read, and a tar without a file throws.
Bytes TarUnpack(const Bytes& data) {
    ReadArchive a(archive_read_new());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_memory(a.get(), data.data(), data.size()) != ARCHIVE_OK)
        ArchiveFail(a.get(), "not a tar");
    archive_entry* e = nullptr;
    while (true) {
        int rc = archive_read_next_header(a.get(), &e);
        if (rc == ARCHIVE_EOF) throw std::runtime_error("tar holds no file");
        if (rc != ARCHIVE_OK) ArchiveFail(a.get(), "broken tar");
        if (archive_entry_filetype(e) == AE_IFREG) break;
    }
    Bytes out;
    unsigned char buf[ZipHelper::BufferSize];
    la_ssize_t n;
    while ((n = archive_read_data(a.get(), buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    // The loop ends on 0 at the end of the entry and on a negative value for an error; only the
    // latter throws.
    if (n < 0) ArchiveFail(a.get(), "broken tar");
    return out;
}

// Only the zip format without an outer compression filter is enabled, so a tar or a gzip-wrapped
// file is not accepted.
ReadArchive OpenZip(const std::string& path) {
    ReadArchive a(archive_read_new());
    archive_read_support_format_zip(a.get());
    archive_read_support_filter_none(a.get());
    if (archive_read_open_filename(a.get(), path.c_str(), 16 * 1024) != ARCHIVE_OK)
        ArchiveFail(a.get(), "cannot open archive");
    return a;
}

// True for "a/b.txt", false for "a/", "a\" and an empty name.
bool HasFilePart(std::string_view name) {
    return !name.empty() && name.back() != '/' && name.back() != '\\';
}

// The size limits of one extraction: the bytes written, and those bytes over the archive's own size.
struct ExtractBudget {
    uintmax_t limit;
    uintmax_t written = 0;
    // Adds first and then compares, so reaching the limit exactly is allowed: with a limit of 100,
    // 60 and 40 pass and one more byte throws. The name serves only the message.
    void Take(uintmax_t n, const std::string& name) {
        written += n;
        if (written > limit) {
            throw std::runtime_error("archive expands past its limit of " + std::to_string(limit) +
                                     " bytes (at entry " + name + ")");
        }
    }
};

ExtractBudget BudgetOf(const std::string& archivePath) {
    const uintmax_t size = fs::file_size(archivePath);
    // The allowance grows with the archive between a floor and a ceiling. With a ratio of 100, a
    // floor of 1000 and a ceiling of 50000, for instance, archives of 5, 200 and 900 bytes would
    // get 1000, 20000 and 50000.
    const uintmax_t byRatio = std::max(ZipHelper::MinExtractAllowance, size * ZipHelper::MaxExtractRatio);
    return {std::min(ZipHelper::MaxExtractedBytes, byRatio)};
}

// First pass: every entry must be safe, and the sizes the entries declare within the budget, before anything
// is written.
void CheckEntries(const std::string& archivePath, const fs::path& folder) {
    // This budget counts declared sizes only; the extraction starts a new one for the bytes it
    // really writes.
    ExtractBudget declared = BudgetOf(archivePath);
    ReadArchive a = OpenZip(archivePath);
    archive_entry* e = nullptr;
    int rc;
    while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const char* raw = archive_entry_pathname(e);
        std::string name = raw ? raw : "";
        auto type = archive_entry_filetype(e);
        // A link written by one entry could redirect the path of a later one out of the folder, so
        // links are refused altogether.
        if (type == AE_IFLNK || archive_entry_hardlink(e) != nullptr || archive_entry_symlink(e) != nullptr)
            throw std::runtime_error("archive entry is a link: " + name);
        if (type != AE_IFREG && type != AE_IFDIR)
            throw std::runtime_error("archive entry is not a file: " + name);
        // Pure folder entries such as "a/" are never written, so their names need no path check.
        if (!HasFilePart(name) && type == AE_IFDIR) continue;
        auto rel = SafeArchiveEntryPath(name);
        if (!rel || !IsInsideFolder(folder, folder / *rel))
            throw std::runtime_error("archive entry leads outside the folder: " + name);
        // A header may leave the size out; such an entry is limited only while it is being
        // extracted. A negative size counts as 0.
        if (archive_entry_size_is_set(e))
            declared.Take(static_cast<uintmax_t>(std::max<la_int64_t>(0, archive_entry_size(e))), name);
        archive_read_data_skip(a.get());
    }
    // Any result other than ARCHIVE_OK ends the loop, warnings included, and only a regular end of
    // archive is accepted.
    if (rc != ARCHIVE_EOF) ArchiveFail(a.get(), "broken archive");
}

void ExtractFile(archive* a, const fs::path& target, ExtractBudget& budget, const std::string& name) {
    fs::create_directories(target.parent_path());
    // O_NOFOLLOW makes the open fail if the target itself is a symbolic link. O_TRUNC lets a later
    // entry of the same name replace the earlier one.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error(target.string() + ": " + std::strerror(errno));
    char buf[ZipHelper::BufferSize];
    la_ssize_t n;
    while ((n = archive_read_data(a, buf, sizeof buf)) > 0) {
        // The descriptor has no owning object, so each way out of the loop has to close it.
        try {
            budget.Take(static_cast<uintmax_t>(n), name);  // the real bytes, whatever the header declared
        } catch (...) {
            ::close(fd);
            throw;
        }
        // A short write counts as a failure too, as can happen on a full disk.
        if (::write(fd, buf, static_cast<size_t>(n)) != n) {
            ::close(fd);
            throw std::runtime_error(target.string() + ": write failed");
        }
    }
    ::close(fd);
    if (n < 0) ArchiveFail(a, "broken archive");
}

// Clears the input only after `f` has succeeded; if it throws, the caller's data is unchanged.
// Clearing overwrites with zeros and keeps the length, so a 5-byte buffer becomes five zero bytes.
template <typename F>
Bytes Consume(Bytes& data, bool isClearData, F f) {
    Bytes out = f(data);
    if (isClearData) std::fill(data.begin(), data.end(), uint8_t{0});
    return out;
}

}  // namespace

void ZipHelper::ZipCompress(const std::vector<std::string>& files, const std::string& archivePath,
                            int level) {
    // All arguments are checked before the archive is opened, so a rejected call neither creates
    // nor truncates the output file.
    if (level < 0 || level > 9) throw std::invalid_argument("错误的压缩级别");
    fs::path parent = fs::path(archivePath).parent_path();
    if (!parent.empty() && !fs::is_directory(parent)) throw std::invalid_argument("保存目录不存在");
    for (const std::string& f : files) {
        if (!fs::is_regular_file(f)) throw std::invalid_argument("文件" + f + " 不存在！");
    }
    WriteArchive a(archive_write_new());
    archive_write_set_format_zip(a.get());
    // Level 0 stores the files uncompressed; 1 to 9 are passed on as deflate levels.
    std::string options = level == 0
                              ? "zip:compression=store"
                              : "zip:compression=deflate,zip:compression-level=" + std::to_string(level);
    if (archive_write_set_options(a.get(), options.c_str()) != ARCHIVE_OK)
        ArchiveFail(a.get(), "bad zip options");
    if (archive_write_open_filename(a.get(), archivePath.c_str()) != ARCHIVE_OK)
        ArchiveFail(a.get(), "cannot create archive");
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        Bytes content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw std::runtime_error(f + ": read failed");
        // Only the file name is kept: "a/x.txt" and "b/x.txt" both become an entry "x.txt".
        WriteEntry(a.get(), fs::path(f).filename().string(), content);
    }
    // Closing writes the zip's central directory, without which the file is incomplete, so its
    // result must be checked.
    if (archive_write_close(a.get()) != ARCHIVE_OK) ArchiveFail(a.get(), "cannot finish archive");
}

void ZipHelper::ZipDeCompress(const std::string& archivePath, const std::string& folder) {
    if (!fs::is_regular_file(archivePath)) throw std::invalid_argument("要解压的文件不存在。");
    if (!fs::is_directory(folder)) throw std::invalid_argument("要解压到的目录不存在！");
    // Resolves links in the folder's own path, so the inside-the-folder tests compare against its
    // real location.
    const fs::path root = fs::canonical(folder);
    CheckEntries(archivePath, root);
    // Everything is written into a fresh folder beside the content first and moved into place only when the
    // whole archive has been read: a broken or oversized archive leaves the folder as it was.
    static unsigned counter = 0;
    // Lies under the target root so that the renames can move files without copying them. The
    // process id and counter keep parallel processes and repeated calls apart.
    const fs::path staging =
        root / (".extracting-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A folder of this name can remain from an interrupted earlier process with the same id.
    fs::remove_all(staging);
    fs::create_directory(staging);
    try {
        ExtractBudget budget = BudgetOf(archivePath);
        ReadArchive a = OpenZip(archivePath);
        archive_entry* e = nullptr;
        int rc;
        while ((rc = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
            std::string name = archive_entry_pathname(e) ? archive_entry_pathname(e) : "";
            // Folder entries create nothing here; ExtractFile makes the parents a file needs, so
            // empty folders of the archive do not appear in the result.
            if (!HasFilePart(name) || archive_entry_filetype(e) != AE_IFREG) continue;
            // The dereference relies on CheckEntries having accepted this name in the first pass.
            fs::path target = staging / *SafeArchiveEntryPath(name);
            if (!IsInsideFolder(staging, target))
                throw std::runtime_error("archive entry leads outside the folder: " + name);
            ExtractFile(a.get(), target, budget, name);
        }
        if (rc != ARCHIVE_EOF) ArchiveFail(a.get(), "broken archive");
        // The full list is built before the first rename, so every target is checked while the
        // folder is still unchanged and the iteration never sees files move.
        std::vector<std::pair<fs::path, fs::path>> moves;
        for (auto it = fs::recursive_directory_iterator(staging); it != fs::recursive_directory_iterator();
             ++it) {
            if (!it->is_regular_file()) continue;
            // Swaps the staging prefix for the root: "a/b.txt" under staging goes to "a/b.txt"
            // under root.
            const fs::path target = root / fs::relative(it->path(), staging);
            // Re-check against links already in the folder: nothing may resolve outside it.
            if (!IsInsideFolder(root, target))
                throw std::runtime_error("archive entry leads outside the folder: " + target.string());
            moves.emplace_back(it->path(), target);
        }
        for (const auto& [from, to] : moves) {
            fs::create_directories(to.parent_path());
            // An existing file at the target is replaced.
            fs::rename(from, to);
        }
    } catch (...) {
        // With the error_code overload a failed cleanup cannot replace the exception being
        // rethrown.
        std::error_code ec;
        fs::remove_all(staging, ec);
        throw;
    }
    // Only emptied folders are left in it by now.
    fs::remove_all(staging);
}

// Produces a bare zlib stream, not a zip archive: the counterpart is the buffer overload of
// ZipDeCompress, not the one that takes a path.
Bytes ZipHelper::ZipCompress(const Bytes& data) {
    return Deflate(data, kZlibWindow);
}
// `c` asks for the input to be zeroed after success, here and in the other overloads with a flag.
Bytes ZipHelper::ZipCompress(Bytes& data, bool c) {
    return Consume(data, c, [](const Bytes& d) { return Deflate(d, kZlibWindow); });
}
Bytes ZipHelper::ZipDeCompress(const Bytes& data) {
    return Inflate(data, kZlibWindow);
}
Bytes ZipHelper::ZipDeCompress(Bytes& data, bool c) {
    return Consume(data, c, [](const Bytes& d) { return Inflate(d, kZlibWindow); });
}
Bytes ZipHelper::GZipCompress(const Bytes& data) {
    return Deflate(data, kGzipWindow);
}
Bytes ZipHelper::GZipCompress(Bytes& data, bool c) {
    return Consume(data, c, [](const Bytes& d) { return Deflate(d, kGzipWindow); });
}
Bytes ZipHelper::GZipDeCompress(const Bytes& data) {
    return Inflate(data, kGzipWindow);
}
Bytes ZipHelper::GZipDeCompress(Bytes& data, bool c) {
    return Consume(data, c, [](const Bytes& d) { return Inflate(d, kGzipWindow); });
}
// Tar only wraps the data and does not shrink it, so the result is larger than the input.
Bytes ZipHelper::TarCompress(const Bytes& data) {
    return TarPack(data);
}
Bytes ZipHelper::TarCompress(Bytes& data, bool c) {
    return Consume(data, c, TarPack);
}
Bytes ZipHelper::TarDeCompress(const Bytes& data) {
    return TarUnpack(data);
}
Bytes ZipHelper::TarDeCompress(Bytes& data, bool c) {
    return Consume(data, c, TarUnpack);
}
Bytes ZipHelper::BZipCompress(const Bytes& data) {
    return BzCompress(data);
}
Bytes ZipHelper::BZipCompress(Bytes& data, bool c) {
    return Consume(data, c, BzCompress);
}
Bytes ZipHelper::BZipDeCompress(const Bytes& data) {
    return BzDecompress(data);
}
Bytes ZipHelper::BZipDeCompress(Bytes& data, bool c) {
    return Consume(data, c, BzDecompress);
}

// Compressed bytes are not valid text, so the text overloads encode them as Base64; their
// counterparts decode first and then unpack.
std::string ZipHelper::ZipCompress(std::string_view t) {
    return Base64::Encode(Deflate(ToBytes(t), kZlibWindow));
}
std::string ZipHelper::ZipDeCompress(std::string_view b) {
    return ToText(Inflate(Base64::Decode(b), kZlibWindow));
}
std::string ZipHelper::GZipCompress(std::string_view t) {
    return Base64::Encode(Deflate(ToBytes(t), kGzipWindow));
}
std::string ZipHelper::GZipDeCompress(std::string_view b) {
    return ToText(Inflate(Base64::Decode(b), kGzipWindow));
}
std::string ZipHelper::TarCompress(std::string_view t) {
    return Base64::Encode(TarPack(ToBytes(t)));
}
std::string ZipHelper::TarDeCompress(std::string_view b) {
    return ToText(TarUnpack(Base64::Decode(b)));
}
std::string ZipHelper::BZipCompress(std::string_view t) {
    return Base64::Encode(BzCompress(ToBytes(t)));
}
std::string ZipHelper::BZipDeCompress(std::string_view b) {
    return ToText(BzDecompress(Base64::Decode(b)));
}

}  // namespace ore
