/*
 * Checks the parsing side of the asset system: which strings count as asset keys, how a manifest
 * text is read, written back and rejected, how a folder scan groups its files, and how asset
 * documents that cannot be parsed are reported. The manifest fault cases start from one valid text
 * and change one fragment of it, so a failure points at a single rule. Rejections are expected as
 * ManifestError, with a message that starts with the file name or asset location that was passed
 * in. Only the scanner test writes to disk, in a temporary folder.
 */
#include "platform/assets/AssetKey.hpp"
#include "platform/assets/AssetObject.hpp"
#include "platform/assets/PackageManifest.hpp"
#include "platform/assets/PackageScanner.hpp"
#include "tests/platform/assets/AssetFixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace plat;
using ore::test::AssetTempDir;

TEST(AssetKey, AcceptsRelativeKeysAndRefusesPathTricks) {
    for (std::string_view ok : {"Assets/MorvaneAssets/Packages/Sheets/Config_TbDataConfig.json",
                                "DravikSettings", "UI/Launcher/Launcher", "a-b_c.d/e"})
        EXPECT_TRUE(IsValidAssetKey(ok)) << ok;
    // The explicit length of 3 keeps the zero byte and the letter behind it. Built from the
    // literal alone, the string would end before the zero byte and the case would test nothing
    // special.
    const std::string nul("a\0b", 3);
    for (std::string_view bad :
         {std::string_view(""), std::string_view("../etc/passwd"), std::string_view("a/../b"),
          std::string_view("a/.."), std::string_view("/etc/passwd"), std::string_view("a\\b"),
          std::string_view(nul), std::string_view("a b"), std::string_view("名字"), std::string_view("C:x")})
        EXPECT_FALSE(IsValidAssetKey(bad)) << bad;
}

namespace {

// The fault table below finds its fragments in this text by exact search, so changing the spacing
// or spelling here means changing the table too.
std::string ValidManifest() {
    return R"({"format":1,"package":"P","version":"1",
      "assets":[{"locations":["A/B.json","A/B"],"file":"A/B.json","size":2,
                 "sha256":"4f53cda18c2baa0c0354bb5f9a3ecbe5ed12ab4d8e11ba873c2f11161202b945","kind":"sheet","group":"A"}],
      "aliases":{"Short":"A/B"}})";
}

}  // namespace

TEST(PackageManifest, ParsesAndRoundTrips) {
    auto manifest = PackageManifest::Parse(ValidManifest(), "manifest.json");
    EXPECT_EQ(manifest.Package(), "P");
    ASSERT_TRUE(manifest.Find("Short"));
    // "Short" leads through the alias to "A/B", which is the asset's second location; Location()
    // still gives the first one listed, "A/B.json".
    EXPECT_EQ(manifest.Find("Short")->Location(), "A/B.json");
    EXPECT_EQ(manifest.Find("A/B")->content.size, 2u);
    EXPECT_EQ(manifest.Find("../A/B.json"), nullptr);
    // Both sides of the comparison are written by ToText, so the check does not depend on how the
    // original text was laid out, only on nothing being lost or changed by a parse.
    auto again = PackageManifest::Parse(manifest.ToText(), "copy");
    EXPECT_EQ(again.ToText(), manifest.ToText());
}

TEST(PackageManifest, MalformedManifestNamesFileAndFault) {
    struct Case {
        std::string from, to, expected;
    };
    // Each case replaces one fragment and names the message expected for it. Two numbers are
    // chosen for their range: 4294967297 is 2^32 + 1 and would pass as format 1 if it were cut to
    // 32 bits, and the 23-digit size does not fit 64 bits. The bracket case closes all it opens,
    // so its depth is the only thing wrong with it.
    const std::vector<Case> cases = {
        {"{\"format\":1", "{\"format\":", "not valid JSON"},
        {"\"format\":1", "\"format\":2", "unsupported \"format\""},
        {"\"file\":\"A/B.json\"", "\"file\":\"../../etc/passwd\"", "\"file\" is not a valid asset key"},
        {"\"file\":\"A/B.json\"", "\"file\":\"/etc/passwd\"", "\"file\" is not a valid asset key"},
        {"\"locations\":[\"A/B.json\",\"A/B\"]", "\"locations\":[\"A\\\\B\"]", "is not a valid asset key"},
        {"\"size\":2", "\"size\":-2", "\"size\" is not a non-negative integer"},
        {"\"size\":2", "\"size\":1e999", "not valid JSON"},
        {"\"size\":2", "\"size\":99999999999999999999999", "\"size\" is not a non-negative integer"},
        {"\"format\":1", "\"format\":4294967297", "unsupported \"format\""},
        {"\"kind\":\"sheet\"",
         "\"kind\":\"sheet\",\"x\":" + std::string(100'000, '[') + std::string(100'000, ']'), "nested"},
        {"\"sha256\":\"4f53", "\"sha256\":\"XX53", "\"sha256\" is not 64"},
        {"\"kind\":\"sheet\"", "\"kind\":\"movie\"", "unknown \"kind\""},
        {"\"Short\":\"A/B\"", "\"Short\":\"A/C\"", "alias \"Short\" names the location \"A/C\""},
        {"\"version\":\"1\"", "\"version\":\"1/2\"", "\"version\" is not a valid"},
        {",\"group\":\"A\"}]",
         ",\"group\":\"A\"},{\"locations\":[\"A/B\"],\"file\":\"X\",\"size\":1,\"sha256\":"
         "\"4f53cda18c2baa0c0354bb5f9a3ecbe5ed12ab4d8e11ba873c2f11161202b945\",\"kind\":\"text\"}]",
         "location \"A/B\" belongs to more than one asset"},
    };
    for (const auto& c : cases) {
        std::string text = ValidManifest();
        auto at = text.find(c.from);
        // This has to be an ASSERT: replace() with npos as its position would throw
        // std::out_of_range and hide which fragment was not found.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            PackageManifest::Parse(text, "/pkg/manifest.json");
            ADD_FAILURE() << c.expected << ": accepted";
        } catch (const ManifestError& e) {
            std::string what = e.what();
            // rfind with position 0 matches only at the start of the text, so the file name must
            // lead the message and not merely occur in it.
            EXPECT_EQ(what.rfind("/pkg/manifest.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

TEST(PackageScanner, SkipsHiddenFilesAndKeepsGroups) {
    AssetTempDir dir;
    ore::test::WriteFixturePackage(dir);
    dir.Write(".git/config", "x");
    dir.Write("Assets/.DS_Store", "x");
    auto manifest = ScanPackageFolder(dir.Path(), "Fixture");
    for (const auto& entry : manifest.Entries()) EXPECT_EQ(entry.Location().find("/."), std::string::npos);
    // The group is asked for through one member, without extension, and comes back whole and in
    // location order, so Config_TbItem precedes the Config_TbLevel that was asked for.
    auto group = manifest.FindGroup("Assets/Game/Sheets/Config_TbLevel");
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0]->Location(), "Assets/Game/Sheets/Config_TbItem.json");
    EXPECT_EQ(group[1]->Location(), "Assets/Game/Sheets/Config_TbLevel.json");
}

TEST(PackageManifest, ADeeplyNestedOrOverflowingDocumentIsALoadErrorNamingTheAsset) {
    const std::string deepTemplate =
        R"({"name":"Root","children":)" + std::string(50'000, '[') + std::string(50'000, ']') + "}";
    // The first two nested documents are well-formed, so only their depth can be refused. The
    // atlas case is a run of opening braces, which is already a syntax error at the second one;
    // expecting "nested" there means that depth is judged before syntax.
    const struct {
        AssetKind kind;
        std::string location, bytes, expected;
    } cases[] = {
        {AssetKind::Template, "Assets/Game/Deep.template", deepTemplate, "nested"},
        {AssetKind::Sheet, "Assets/Game/Sheets/Deep.json",
         std::string(30'000, '[') + std::string(30'000, ']'), "nested"},
        {AssetKind::Config, "Assets/Game/Big.asset", R"({"Speed":1e999})", "not valid JSON"},
        {AssetKind::Atlas, "Assets/Game/Deep.atlas.json", std::string(30'000, '{'), "nested"},
    };
    for (const auto& c : cases) {
        try {
            // The location is passed along with the bytes because it has to open the error
            // message, as the file path does for a manifest.
            AssetObject::Create(c.location, c.kind, c.bytes);
            ADD_FAILURE() << c.location << ": accepted";
        } catch (const ManifestError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(c.location + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}
