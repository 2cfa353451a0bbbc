// Compression round trips, the on-disk ZIP pair, and extraction refusing entries that escape the folder
// (the hostile archives are written here with libarchive's writer).
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "framework/utils/ZipHelper.hpp"
#include "tests/framework/utils/TempDir.hpp"

namespace ore {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Checks compression in memory, as text and on disk, and then how extraction behaves on archives
// it must refuse. WriteFile and ReadFile move whole files in binary mode, and Sample supplies
// repeatable input. ZipHelper names entries by file name alone, so paths that leave the folder are
// written with libarchive directly: WriteHostileZip controls names and links, WriteDeflatedZip
// controls contents and where sizes are stored. The refusal tests share one rule: an archive is
// unpacked completely or the target folder stays as it was. ExpectFolderUnchanged checks this
// against two files placed there beforehand.
void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// A missing file reads as an empty string, so it fails any comparison with non-empty content.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The fixed seed makes every call return the same bytes, so a test can call it again for
// comparison. The data is a repeating 0 to 12 with a random byte at each multiple of 97, 516 in
// all, so it packs well without being uniform.
Bytes Sample() {
    Bytes data;
    std::mt19937 rng(7);
    for (int i = 0; i < 50'000; ++i) data.push_back(static_cast<uint8_t>(i % 97 == 0 ? rng() : i % 13));
    return data;
}

TEST(ZipHelper, BytesRoundTripEveryFormat) {
    using Pair = std::pair<Bytes (*)(const Bytes&), Bytes (*)(const Bytes&)>;
    // The function pointer types in Pair pick the overload that takes and returns Bytes; the text
    // and disk overloads share the same names.
    const std::pair<const char*, Pair> formats[] = {
        {"zlib", {&ZipHelper::ZipCompress, &ZipHelper::ZipDeCompress}},
        {"gzip", {&ZipHelper::GZipCompress, &ZipHelper::GZipDeCompress}},
        {"tar", {&ZipHelper::TarCompress, &ZipHelper::TarDeCompress}},
        {"bzip2", {&ZipHelper::BZipCompress, &ZipHelper::BZipDeCompress}},
    };
    for (const auto& [name, f] : formats) {
        for (const Bytes& input : {Bytes{}, Bytes{'x'}, Sample()}) {
            Bytes packed = f.first(input);
            EXPECT_EQ(f.second(packed), input) << name << " size " << input.size();
        }
        // These eight bytes are valid in none of the four formats, so each decoder has to throw
        // instead of returning something.
        EXPECT_THROW(f.second(Bytes{1, 2, 3, 4, 5, 6, 7, 8}), std::runtime_error) << name;
    }
    // The formats are what they say: zlib header 78 DA (level 9), gzip 1F 8B, bzip2 "BZh", tar "ustar".
    Bytes s = Sample();
    EXPECT_EQ(ZipHelper::ZipCompress(s)[0], 0x78);
    EXPECT_EQ(ZipHelper::ZipCompress(s)[1], 0xDA);
    EXPECT_EQ(ZipHelper::GZipCompress(s)[0], 0x1F);
    EXPECT_EQ(ZipHelper::BZipCompress(s)[0], 'B');
    Bytes tar = ZipHelper::TarCompress(s);
    // The tar magic stands at offset 257 of the 512-byte entry header.
    EXPECT_EQ(std::string(tar.begin() + 257, tar.begin() + 262), "ustar");
    // The bound is 50,000 / 4 = 12,500 bytes.
    EXPECT_LT(ZipHelper::ZipCompress(s).size(), s.size() / 4);
}

TEST(ZipHelper, ClearDataZeroesTheInputOnly) {
    Bytes input = Sample();
    // The true flag wipes the caller's buffer. The round trip below shows that this happens only
    // after the data has been packed.
    Bytes packed = ZipHelper::GZipCompress(input, true);
    EXPECT_TRUE(std::all_of(input.begin(), input.end(), [](uint8_t b) { return b == 0; }));
    Bytes copy = packed;
    EXPECT_EQ(ZipHelper::GZipDeCompress(packed, false), Sample());
    EXPECT_EQ(packed, copy);
}

TEST(ZipHelper, TextFormsAreBase64OfTheUtf8Bytes) {
    // Mixes one-, three- and four-byte UTF-8 sequences, so a conversion that dropped or changed
    // bytes would show.
    const std::string text = "金币 x 1000, gems 5 — 😀";
    EXPECT_EQ(ZipHelper::ZipDeCompress(ZipHelper::ZipCompress(text)), text);
    EXPECT_EQ(ZipHelper::GZipDeCompress(ZipHelper::GZipCompress(text)), text);
    EXPECT_EQ(ZipHelper::TarDeCompress(ZipHelper::TarCompress(text)), text);
    EXPECT_EQ(ZipHelper::BZipDeCompress(ZipHelper::BZipCompress(text)), text);
    // A round trip passes with any level or encoding that matches itself; the fixed text pins
    // both.
    EXPECT_EQ(ZipHelper::ZipCompress(std::string_view("abc")), "eNpLTEoGAAJNASc=");
}

TEST(ZipHelper, DiskArchiveRoundTripNamesEntriesByFileName) {
    TempDir dir;
    fs::create_directories(dir.Path() / "src" / "deep");
    WriteFile(dir / "src/a.txt", "alpha");
    WriteFile(dir / "src/deep/b.bin", std::string(5000, 'b'));
    // Extraction does not create its target folder and refuses a missing one, so it has to exist
    // first.
    fs::create_directories(dir.Path() / "out");
    for (int level : {0, 6, 9}) {
        std::string archive = dir / ("pack" + std::to_string(level) + ".zip");
        ZipHelper::ZipCompress({dir / "src/a.txt", dir / "src/deep/b.bin"}, archive, level);
        // All three levels unpack into the same folder, so the second and third rounds also
        // replace existing files.
        ZipHelper::ZipDeCompress(archive, dir / "out");
        EXPECT_EQ(ReadFile(dir / "out/a.txt"), "alpha");
        EXPECT_EQ(ReadFile(dir / "out/b.bin"), std::string(5000, 'b'));
        // The file came from src/deep, but its entry is just b.bin, so no subfolder appears. Two
        // inputs with the same file name would therefore share an entry name.
        EXPECT_FALSE(fs::exists(dir.Path() / "out" / "deep"));
    }
    // Level 0 stores the 5,000 equal bytes as they are, while level 9 shrinks them.
    EXPECT_LT(fs::file_size(dir / "pack9.zip"), fs::file_size(dir / "pack0.zip"));
}

TEST(ZipHelper, DiskChecksFailWithTheirMessages) {
    TempDir dir;
    WriteFile(dir / "a.txt", "a");
    // Catches only invalid_argument. Another exception type escapes and fails the test, so the
    // type is checked along with the text.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // 10 and -1 lie just outside the accepted range; the round trip above uses both of its ends, 0
    // and 9.
    EXPECT_EQ(message([&] { ZipHelper::ZipCompress({dir / "a.txt"}, dir / "x.zip", 10); }), "错误的压缩级别");
    EXPECT_EQ(message([&] { ZipHelper::ZipCompress({dir / "a.txt"}, dir / "x.zip", -1); }), "错误的压缩级别");
    EXPECT_EQ(message([&] { ZipHelper::ZipCompress({dir / "a.txt"}, dir / "no/x.zip", 5); }),
              "保存目录不存在");
    EXPECT_EQ(message([&] { ZipHelper::ZipCompress({dir / "missing.txt"}, dir / "x.zip", 5); }),
              "文件" + (dir / "missing.txt") + " 不存在！");
    EXPECT_EQ(message([&] { ZipHelper::ZipDeCompress(dir / "none.zip", dir.Path().string()); }),
              "要解压的文件不存在。");
    // A real archive is needed here, or the missing-file check would answer before the folder
    // check.
    ZipHelper::ZipCompress({dir / "a.txt"}, dir / "x.zip", 5);
    EXPECT_EQ(message([&] { ZipHelper::ZipDeCompress(dir / "x.zip", dir / "nowhere"); }),
              "要解压到的目录不存在！");
}

// A plain entry carries four bytes of content; a symlink entry carries only its target.
struct HostileEntry {
    std::string name;
    bool symlink = false;
};

void WriteHostileZip(const std::string& path, const std::vector<HostileEntry>& entries) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const HostileEntry& h : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, h.name.c_str());
        if (h.symlink) {
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink(e, "/etc");
            archive_entry_set_perm(e, 0777);
            archive_write_header(a, e);
        } else {
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            // The size has to be set before the header is written and must match the four bytes
            // that follow.
            archive_entry_set_size(e, 4);
            archive_write_header(a, e);
            archive_write_data(a, "evil", 4);
        }
        archive_entry_free(e);
    }
    // Closing writes the central directory, so the archive is complete only after this call.
    archive_write_close(a);
    archive_write_free(a);
}

TEST(ZipHelper, ExtractionRefusesEscapingEntriesAndWritesNothing) {
    // Each archive starts with a harmless entry, so an empty folder afterwards shows that it was
    // not kept either. The second entries cover a parent step, a path that climbs out after going
    // down (sub/../../escape.txt amounts to ../escape.txt), an absolute path, backslashes as
    // separators, a drive letter and a symlink.
    const std::vector<std::vector<HostileEntry>> archives = {
        {{"ok.txt"}, {"../escape.txt"}},       {{"ok.txt"}, {"sub/../../escape.txt"}},
        {{"ok.txt"}, {"/tmp/abs-escape.txt"}}, {{"ok.txt"}, {"sub\\..\\..\\escape.txt"}},
        {{"ok.txt"}, {"C:/escape.txt"}},       {{"ok.txt"}, {"link", true}},
    };
    for (size_t i = 0; i < archives.size(); ++i) {
        TempDir dir;
        fs::create_directories(dir.Path() / "out");
        std::string archive = dir / "hostile.zip";
        WriteHostileZip(archive, archives[i]);
        EXPECT_THROW(ZipHelper::ZipDeCompress(archive, dir / "out"), std::runtime_error)
            << archives[i][1].name;
        EXPECT_TRUE(fs::is_empty(dir.Path() / "out")) << archives[i][1].name;
        // The climbing names would land here, one level above out.
        EXPECT_FALSE(fs::exists(dir.Path() / "escape.txt"));
    }
}

TEST(ZipHelper, ExtractionDoesNotFollowALinkAlreadyInTheFolder) {
    TempDir dir;
    fs::create_directories(dir.Path() / "out");
    fs::create_directories(dir.Path() / "elsewhere");
    // The entry name sub/file.txt looks harmless by itself. Only the link on disk would carry the
    // write into elsewhere, so a check of names alone cannot catch this case.
    fs::create_directory_symlink(dir.Path() / "elsewhere", dir.Path() / "out" / "sub");
    std::string archive = dir / "a.zip";
    WriteHostileZip(archive, {{"sub/file.txt"}});
    EXPECT_THROW(ZipHelper::ZipDeCompress(archive, dir / "out"), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(dir.Path() / "elsewhere"));
}

TEST(ZipHelper, ExtractionKeepsSubfoldersOfSafeNames) {
    TempDir dir;
    fs::create_directories(dir.Path() / "out");
    std::string archive = dir / "a.zip";
    // A leading ./ is dropped and a backslash counts as a separator, so the last entry becomes
    // win/z.txt on every platform.
    WriteHostileZip(archive, {{"sub/inner/x.txt"}, {"./y.txt"}, {"win\\z.txt"}});
    ZipHelper::ZipDeCompress(archive, dir / "out");
    EXPECT_EQ(ReadFile(dir / "out/sub/inner/x.txt"), "evil");
    EXPECT_EQ(ReadFile(dir / "out/y.txt"), "evil");
    EXPECT_EQ(ReadFile(dir / "out/win/z.txt"), "evil");
}

// A deflated archive of (name, content) entries; `declareSizes` false leaves the sizes to the data
// descriptor.
void WriteDeflatedZip(const std::string& path,
                      const std::vector<std::pair<std::string, std::string>>& entries, bool declareSizes) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Deflate is requested explicitly because the tests depend on small archives that unpack to
    // large contents.
    archive_write_set_options(a, "zip:compression=deflate");
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const auto& [name, content] : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        if (declareSizes)
            archive_entry_set_size(e, static_cast<la_int64_t>(content.size()));
        else
            archive_entry_unset_size(e);
        archive_write_header(a, e);
        archive_write_data(a, content.data(), content.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// What an extraction that fails must leave: the folder exactly as it was (no entry written, no staging
// folder).
void ExpectFolderUnchanged(const fs::path& out) {
    EXPECT_EQ(ReadFile((out / "a.txt").string()), "old a");
    EXPECT_EQ(ReadFile((out / "keep.txt").string()), "keep");
    // Counts the direct entries, hidden ones included, so a leftover staging folder would make it
    // 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
}

TEST(ZipHelper, ExtractionRefusesAnArchivePastItsSizeOrRatioAndLeavesTheFolderAsItWas) {
    const std::string bomb(40u << 20, '\0');  // 40 MiB of zeros deflate to a few dozen KiB
    // A limit judged only from the size in the entry header would miss the second form, where the
    // size follows the data.
    for (bool declareSizes : {true, false}) {
        SCOPED_TRACE(declareSizes ? "sizes declared" : "sizes in the data descriptor");
        TempDir dir;
        const fs::path out = dir.Path() / "out";
        fs::create_directories(out);
        WriteFile((out / "a.txt").string(), "old a");
        WriteFile((out / "keep.txt").string(), "keep");
        const std::string archive = dir / "bomb.zip";
        // The valid a.txt comes before the bomb, so finding "old a" afterwards shows that no file
        // is replaced until the whole archive has passed.
        WriteDeflatedZip(archive, {{"a.txt", "new a"}, {"b.bin", bomb}}, declareSizes);
        // The allowance is the larger of a fixed minimum and the archive size times a ratio. If
        // the bomb fitted into it, the refusal below would prove nothing, so the test stops here.
        ASSERT_LT(
            std::max(ZipHelper::MinExtractAllowance, fs::file_size(archive) * ZipHelper::MaxExtractRatio),
            bomb.size());
        try {
            ZipHelper::ZipDeCompress(archive, out.string());
            ADD_FAILURE() << "the bomb was extracted";
        } catch (const std::runtime_error& e) {
            // Other extraction failures throw the same type, so the message has to show that the
            // limit was the cause.
            EXPECT_NE(std::string(e.what()).find("past its limit"), std::string::npos) << e.what();
        }
        ExpectFolderUnchanged(out);
    }
}

TEST(ZipHelper, ABrokenArchiveLeavesNoPartialOutput) {
    TempDir dir;
    const fs::path out = dir.Path() / "out";
    fs::create_directories(out);
    WriteFile((out / "a.txt").string(), "old a");
    WriteFile((out / "keep.txt").string(), "keep");
    const std::string archive = dir / "broken.zip";
    std::string noise;
    std::mt19937 rng(11);
    // Random letters hold about 4.7 bits each, so 20,000 of them still need over 11,000 bytes when
    // deflated. That leaves room for the damage below to fall well inside the data.
    for (int i = 0; i < 20'000; ++i) noise.push_back(static_cast<char>('a' + rng() % 26));
    WriteDeflatedZip(archive, {{"a.txt", "new a"}, {"b.txt", noise}}, true);
    // Spoil the middle of the second entry's compressed data.
    std::string bytes = ReadFile(archive);
    // The first match is the name in the entry's own header; the copy in the central directory
    // comes later in the file.
    const size_t at = bytes.find("b.txt");
    ASSERT_NE(at, std::string::npos);
    // Starting 200 bytes on leaves the header whole, so the entry is found and fails only while
    // its data is being unpacked. Up to 1,800 bytes are overwritten.
    for (size_t i = at + 200; i < at + 2'000 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xFF);
    WriteFile(archive, bytes);
    // The first entry is undamaged, yet it must not replace the old a.txt either.
    EXPECT_THROW(ZipHelper::ZipDeCompress(archive, out.string()), std::runtime_error);
    ExpectFolderUnchanged(out);
}

TEST(ZipHelper, AWholeArchiveReplacesTheFilesItHolds) {
    TempDir dir;
    const fs::path out = dir.Path() / "out";
    fs::create_directories(out);
    WriteFile((out / "a.txt").string(), "old a");
    WriteFile((out / "keep.txt").string(), "keep");
    const std::string archive = dir / "good.zip";
    // Ten million equal bytes pack at a very high ratio but stay within the allowance, so strong
    // compression alone is no reason to refuse.
    WriteDeflatedZip(archive, {{"a.txt", "new a"}, {"sub/b.txt", std::string(10'000'000, 'b')}}, false);
    ZipHelper::ZipDeCompress(archive, out.string());
    EXPECT_EQ(ReadFile((out / "a.txt").string()), "new a");
    EXPECT_EQ(ReadFile((out / "keep.txt").string()), "keep");
    EXPECT_EQ(ReadFile((out / "sub/b.txt").string()), std::string(10'000'000, 'b'));  // 10 MB from a few KB
    // The three are a.txt, keep.txt and sub; the iterator does not go into subfolders.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 3);  // no staging left
}

}  // namespace
}  // namespace ore
