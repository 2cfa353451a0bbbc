// Path joining and the file helpers (both names), bits and the small Util helpers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "framework/utils/Base64.hpp"
#include "framework/utils/FileUtils.hpp"
#include "framework/utils/Unit.hpp"
#include "framework/utils/Util.hpp"
#include "platform/core/DeviceClock.hpp"
#include "platform/core/Log.hpp"
#include "tests/framework/utils/TempDir.hpp"

namespace ore {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Each row joins a relative path onto a base and gives the normalised result. Doubled slashes
// collapse, "." drops out and ".." removes the folder before it, so "a/b" + "../../c" uses up both
// folders and leaves "c". An empty second part still leaves the separator, giving "a/".
TEST(FileUtils, CombinePathTable) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    const Case cases[] = {
        {"a/b", "../c", "a/c"}, {"a/b", "./c", "a/b/c"}, {"/root/x", "y/z", "/root/x/y/z"},
        {"a//b", "c", "a/b/c"}, {"a/b/", "c", "a/b/c"},  {"a/b", "../../c", "c"},
        {"/a", "../b", "/b"},   {"a", "", "a/"},         {"a/b", "c/../d", "a/b/d"},
    };
    for (const Case& c : cases) EXPECT_EQ(Pathtool::CombinePath(c.a, c.b), c.expected) << c.a << " + " << c.b;
    // Here ".." climbs one folder further than the relative base has: "a" is used up by the first
    // step and the second has nothing to remove, so the call throws instead of returning a path
    // that starts with "..".
    EXPECT_THROW(FileUtils::CombinePath("a", "../../x"), std::out_of_range);
}

// Whether the last segment becomes a folder depends on its form. "file.txt" has a dot and no slash
// after it, so it is taken as a file name and not created, while "style" has no dot and is
// created. A dot in an earlier segment, as in "v1.2", does not stop that folder from being made.
TEST(FileUtils, CreatePathMakesFoldersButNotTheFileName) {
    TempDir dir;
    std::string base = dir.Path().string();
    FileUtils::CreatePath(base + "/one/two/file.txt");
    EXPECT_TRUE(fs::is_directory(base + "/one/two"));
    EXPECT_FALSE(fs::exists(base + "/one/two/file.txt"));
    // Backslashes count as separators too, so this must give nested folders and not one folder
    // with backslashes in its name.
    FileUtils::CreatePath(base + "\\win\\style");
    EXPECT_TRUE(fs::is_directory(base + "/win/style"));
    FileUtils::CreatePath(base + "/v1.2/inner/");
    EXPECT_TRUE(fs::is_directory(base + "/v1.2/inner"));
}

TEST(FileUtils, SaveReadDeleteReportHonestly) {
    TempDir dir;
    plat::LogCapture log;
    std::string file = dir / "data.bin";
    // The zero and 255 bytes would show up a text-mode write or a copy that stops at the first
    // null.
    Bytes content{0, 1, 2, 255};
    // Both names write: saving is never reported as success without the bytes on disk.
    EXPECT_TRUE(FileUtils::SaveDataToFile(file, content));
    Bytes read;
    EXPECT_TRUE(Pathtool::GetDataToFile(file, read));
    EXPECT_EQ(read, content);
    // Overwriting four bytes with one must also shorten the file; left-over bytes 1, 2, 255 would
    // make the next read differ from Bytes{9}.
    EXPECT_TRUE(Pathtool::SaveDataToFile(file, Bytes{9}));
    EXPECT_TRUE(FileUtils::GetDataToFile(file, read));
    EXPECT_EQ(read, Bytes{9});

    // Saving does not create parent folders, so a caller has to run CreatePath first when they may
    // be absent.
    EXPECT_FALSE(FileUtils::SaveDataToFile(dir / "missing/folder/x.bin", content));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "Can't create local resource"));
    EXPECT_FALSE(FileUtils::GetDataToFile(dir / "nothing.bin", read));
    EXPECT_EQ(read, Bytes{9});  // untouched on failure

    // Deletion takes the named file and leaves its folder standing.
    FileUtils::DeleteToFile(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::is_directory(dir.Path()));
}

TEST(FileUtils, SavingOverAFolderFailsAndSaysSo) {
    TempDir dir;
    plat::LogCapture log;
    fs::create_directories(dir.Path() / "taken");
    EXPECT_FALSE(FileUtils::SaveDataToFile(dir / "taken", Bytes{1}));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "taken"));
    // Exactly one error is logged for one failed save, so the failure is neither silent nor
    // reported twice.
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 1);
}

TEST(Unit, BitsAndIndexGuards) {
    // Index 0 is the lowest bit: 5 is binary 101, so entries 0 and 2 are set and entry 1 is clear.
    // The list has 32 entries whatever the value.
    std::vector<bool> bits = Unit::GetBitList(5);
    ASSERT_EQ(bits.size(), 32u);
    EXPECT_TRUE(bits[0]);
    EXPECT_FALSE(bits[1]);
    EXPECT_TRUE(bits[2]);
    EXPECT_TRUE(Unit::GetBitList(-1)[31]);
    EXPECT_TRUE(Unit::GetBitValue(INT32_MIN, 31));
    // Bit 31 is the sign bit, so setting it alone on zero gives the smallest 32-bit integer and
    // not an overflow error.
    EXPECT_EQ(Unit::SetBitValue(0, 31, true), INT32_MIN);
    // 7 is binary 111, and clearing bit 1 leaves 101, which is 5. The next line sets the same bit
    // again and gets back to 7.
    EXPECT_EQ(Unit::SetBitValue(7, 1, false), 5);
    EXPECT_EQ(Unit::SetBitValue(5, 1, true), 7);
    // Valid indexes run from 0 to 31. Shifting a 32-bit value by a negative count or by 32 and
    // more is undefined in C++, so the index has to be refused before a shift is made.
    for (int bad : {32, 33, -1, INT32_MIN}) {
        EXPECT_THROW(Unit::GetBitValue(1, bad), std::out_of_range) << bad;
        EXPECT_THROW(Unit::SetBitValue(1, bad, true), std::out_of_range) << bad;
    }
    try {
        Unit::GetBitValue(1, -1);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("index"), std::string::npos);
    }
}

TEST(Util, TextAndNumberHelpers) {
    EXPECT_EQ(Util::Uid("item_12"), "12");
    EXPECT_EQ(Util::Uid("a_b_c"), "c");
    EXPECT_EQ(Util::Uid("12"), "12");
    // 1.25 is exact in binary, so this is a true tie at one decimal. toFixed rounds ties away from
    // zero, hence 1.3 here and -1.3 for the negative value.
    EXPECT_DOUBLE_EQ(Util::toFixed(1.25, 1), 1.3);
    EXPECT_DOUBLE_EQ(Util::toFixed(-1.25, 1), -1.3);
    EXPECT_DOUBLE_EQ(Util::toFixed(3.14159, 2), 3.14);
    // Int rounds ties to the even neighbour, unlike toFixed: 2.5 goes down to 2 and 3.5 goes up to
    // 4.
    EXPECT_EQ(Util::Int(nlohmann::json(2.5)), 2);
    EXPECT_EQ(Util::Int(nlohmann::json(3.5)), 4);
    EXPECT_EQ(Util::Int(nlohmann::json("42")), 42);
    EXPECT_EQ(Util::Int(nlohmann::json(true)), 1);
    // Two to the power of 40 fits in 64 bits but not in 32, so Long returns it while Int throws
    // instead of cutting it off.
    EXPECT_EQ(Util::Long(nlohmann::json(int64_t{1} << 40)), int64_t{1} << 40);
    EXPECT_THROW(Util::Int(nlohmann::json(int64_t{1} << 40)), std::out_of_range);
    // Text must be a whole number. "4.5" is rejected and not rounded, although the JSON number 2.5
    // above is accepted.
    EXPECT_THROW(Util::Int(nlohmann::json("4.5")), std::invalid_argument);
    EXPECT_THROW(Util::Int(nlohmann::json::array()), std::invalid_argument);
    // Float keeps two decimals. The nearest float to 1.005 lies slightly below it, so the result
    // is 1.00 and not 1.01.
    EXPECT_FLOAT_EQ(Util::Float(nlohmann::json(1.005f)), 1.0f);
    EXPECT_FLOAT_EQ(Util::Float(nlohmann::json("2.345")), 2.35f);
    EXPECT_EQ(Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Util, RandomRanges) {
    // The integer ranges exclude their upper end, so Random(3, 6) may give 3, 4 or 5. Randomf may
    // return its upper end, which is why its check is LE. Repeating the draw makes a wrong bound
    // likely to show.
    for (int i = 0; i < 200; ++i) {
        int r = Util::Random(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);
        int n = Util::RandomNum(-2, 2);
        EXPECT_GE(n, -2);
        EXPECT_LT(n, 2);
        float f = Util::Randomf(1.f, 2.f);
        EXPECT_GE(f, 1.f);
        EXPECT_LE(f, 2.f);
    }
}

TEST(Util, TimeFollowsTheDeviceClock) {
    plat::ScopedManualClock clock(1'700'000'000);
    // GetTime returns milliseconds unchanged, while GetTimeStamp rounds them to the nearest
    // second: 499 ms stays in the current second and 500 ms moves on to the next.
    clock->SetMilliseconds(1'700'000'000'499);
    EXPECT_EQ(Util::GetTime(), 1'700'000'000'499);
    EXPECT_EQ(Util::GetTimeStamp(), "1700000000");
    clock->SetMilliseconds(1'700'000'000'500);
    EXPECT_EQ(Util::GetTimeStamp(), "1700000001");
}

TEST(Util, FilesAndBundlePaths) {
    TempDir dir;
    std::string file = dir / "f.txt";
    ASSERT_TRUE(FileUtils::SaveDataToFile(file, ToBytes("abc")));
    EXPECT_EQ(Util::md5file(file), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Util::GetFileText(file), "abc");
    EXPECT_TRUE(Util::AssetBundleExists(file));
    EXPECT_FALSE(Util::AssetBundleExists(dir / "nope"));
    try {
        Util::md5file(dir / "nope");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test and the rest of the message is free to vary.
        EXPECT_EQ(std::string(e.what()).rfind("md5file() fail, error:", 0), 0u);
    }
    // The bundle name is the Base64 of the file name without its extension. Whatever precedes the
    // mdata, rdata or ldata folder is dropped. The first two folders get .syrd and ldata gets
    // .syld, and a path with none of them comes back unchanged.
    const std::string code = Base64::Encode(ToBytes("Hero"));
    EXPECT_EQ(Util::GetAssetsBundlePath("assets/mdata/Hero.prefab"), "mdata/" + code + ".syrd");
    EXPECT_EQ(Util::GetAssetsBundlePath("x/rdata/Hero.png"), "rdata/" + code + ".syrd");
    EXPECT_EQ(Util::GetAssetsBundlePath("x/ldata/Hero"), "ldata/" + code + ".syld");
    EXPECT_EQ(Util::GetAssetsBundlePath("x/other/Hero.png"), "x/other/Hero.png");
    // The way back gives "hero" and not "Hero", so the decoded name is lower-cased and cannot be
    // compared with the source name by case.
    EXPECT_EQ(Util::GetAssetsBundlePathFromBase64("mdata/" + code + ".syrd"), "hero");
    EXPECT_FALSE(Util::CheckMd5(file, "x", true));
    EXPECT_FALSE(Util::CallMethod("m", "f", {}).has_value());
    EXPECT_EQ(Util::AppContentPath(), "");
}

TEST(Util, ThrowLuaExceptionOnlyLogs) {
    plat::LogCapture log;
    EXPECT_NO_THROW(Util::ThrowLuaException("script broke"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "script broke"));
}

}  // namespace
}  // namespace ore
