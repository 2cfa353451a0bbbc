/*
 * Builds small packages in temporary directories and checks what reaches the output: the manifest,
 * the version file and the copied assets. Most tests fill the source first, run BuildPackage
 * through one helper and then compare either the returned manifest or the JSON on disk. Rebuilds
 * go into the same output directory, so what an earlier build left there is part of the check. The
 * last test runs the command-line program instead and judges it by its exit status and its written
 * files.
 */
#include "tools/packager/PackageBuilder.hpp"

#include "platform/assets/PackageManifest.hpp"
#include "tests/platform/assets/AssetFixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

using namespace plat;
using ore::test::AssetTempDir;
using ore::tools::BuildPackage;
using ore::tools::PackageBuildOptions;

namespace {

struct Built {
    AssetTempDir source{"pack-src"};
    AssetTempDir output{"pack-out"};
    // An empty version lets the builder derive one from the content, which the determinism test
    // relies on. A refused package leaves here as a ManifestError.
    PackageManifest Build(const std::string& version = "") {
        PackageBuildOptions options;
        options.source = source.Path() / "DefaultPackage";
        options.output = output.Path() / "DefaultPackage";
        options.version = version;
        return BuildPackage(options);
    }
    // Parses the file again on each call, so it shows the latest build; call it only after Build
    // has succeeded.
    nlohmann::json ManifestJson() const {
        return nlohmann::json::parse(output.Read("DefaultPackage/manifest.json"));
    }
};

// Matches the exact file path. The result points into the manifest passed in, which must outlive
// it, and null means that no asset lists the file.
const nlohmann::json* FindAsset(const nlohmann::json& manifest, const std::string& file) {
    for (const auto& asset : manifest["assets"])
        if (asset["file"] == file) return &asset;
    return nullptr;
}

}  // namespace

TEST(PackageBuilder, WritesManifestWithLocationsKindsHashesAndAliases) {
    Built b;
    ore::test::WriteFixturePackage(b.source, "DefaultPackage/");
    b.Build("1.2.3");
    auto manifest = b.ManifestJson();
    EXPECT_EQ(manifest["package"], "DefaultPackage");
    EXPECT_EQ(manifest["version"], "1.2.3");
    EXPECT_EQ(manifest["format"], 1);
    EXPECT_EQ(b.output.Read("DefaultPackage/version.txt"), "1.2.3\n");

    // sha256("hello"), a known digest.
    const auto* text = FindAsset(manifest, "Assets/Game/Text/Readme.txt");
    // Stops the test here when the asset is missing, as the lines below dereference the pointer.
    ASSERT_TRUE(text);
    EXPECT_EQ((*text)["sha256"], "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824");
    EXPECT_EQ((*text)["size"], 5);
    EXPECT_EQ((*text)["kind"], "text");
    EXPECT_EQ((*text)["group"], "Assets/Game/Text");
    // JSON arrays compare in order: the full path comes first, then the path without its
    // extension.
    EXPECT_EQ((*text)["locations"],
              nlohmann::json({"Assets/Game/Text/Readme.txt", "Assets/Game/Text/Readme"}));

    struct Case {
        std::string file, kind, type;
    };
    for (const Case& c :
         std::vector<Case>{{"Assets/Game/Sheets/Config_TbItem.json", "sheet", ""},
                           {"Assets/Game/Configs/NetworkConfig.asset", "config", "NetworkConfig"},
                           {"Assets/Game/GUI/HomeView.template", "template", ""},
                           {"Assets/Game/Scenes/Game.scene", "scene", ""},
                           {"Assets/Game/Atlas/IconAtlas.atlas.json", "atlas", ""},
                           {"Assets/Game/Arts/Logo.png", "texture", ""},
                           {"Assets/Game/Data/blob.bin", "binary", ""}}) {
        const auto* asset = FindAsset(manifest, c.file);
        ASSERT_TRUE(asset) << c.file;
        EXPECT_EQ((*asset)["kind"], c.kind) << c.file;
        // A missing "type" reads as "", so the empty type in the table also covers assets that
        // carry none.
        EXPECT_EQ(asset->value("type", ""), c.type) << c.file;
        // Every listed file is copied as it is.
        EXPECT_EQ(b.output.Read("DefaultPackage/" + c.file), b.source.Read("DefaultPackage/" + c.file));
    }

    // The atlas takes its image: the image is no asset of its own, and the atlas answers to the image's path.
    const auto* atlas = FindAsset(manifest, "Assets/Game/Atlas/IconAtlas.atlas.json");
    EXPECT_EQ((*atlas)["texture"]["file"], "Assets/Game/Atlas/IconAtlas.png");
    // The short location drops the whole ".atlas.json", not just ".json", and so equals the
    // image's path without its extension.
    EXPECT_EQ((*atlas)["locations"],
              nlohmann::json({"Assets/Game/Atlas/IconAtlas.atlas.json", "Assets/Game/Atlas/IconAtlas.png",
                              "Assets/Game/Atlas/IconAtlas"}));
    EXPECT_EQ(FindAsset(manifest, "Assets/Game/Atlas/IconAtlas.png"), nullptr);
    // The image loses only its own manifest entry; its bytes must still be in the output, since
    // the atlas names the file.
    EXPECT_EQ(b.output.Read("DefaultPackage/Assets/Game/Atlas/IconAtlas.png").size(), 15u);

    // An alias may name a location without an extension, as "Settings" does, and is written down
    // unchanged.
    EXPECT_EQ(manifest["aliases"], nlohmann::json({{"HomeView", "Assets/Game/GUI/HomeView.template"},
                                                   {"Settings", "Assets/Game/Configs/NetworkConfig"}}));
    // The alias file is input only: its content moves into the manifest and the file itself is not
    // copied.
    EXPECT_FALSE(std::filesystem::exists(b.output / "DefaultPackage/aliases.json"));

    // The written manifest reads back through the checks the game applies.
    auto parsed = PackageManifest::Load((b.output / "DefaultPackage/manifest.json").string());
    ASSERT_TRUE(parsed.Find("HomeView"));
    EXPECT_EQ(parsed.Find("HomeView")->Location(), "Assets/Game/GUI/HomeView.template");
}

TEST(PackageBuilder, OutputIsDeterministicAndRebuildRemovesStaleFiles) {
    Built b;
    ore::test::WriteFixturePackage(b.source, "DefaultPackage/");
    auto first = b.Build();
    std::string text = b.output.Read("DefaultPackage/manifest.json");
    EXPECT_EQ(first.Version().size(), 16u);  // derived from the content
    auto again = b.Build();
    // Compares the whole text, so a build time or an unstable asset order in the manifest would
    // fail here.
    EXPECT_EQ(b.output.Read("DefaultPackage/manifest.json"), text);
    EXPECT_EQ(again.Version(), first.Version());

    std::filesystem::remove(b.source / "DefaultPackage/Assets/Game/Text/Readme.txt");
    auto changed = b.Build();
    EXPECT_NE(changed.Version(), first.Version());
    EXPECT_FALSE(std::filesystem::exists(b.output / "DefaultPackage/Assets/Game/Text/Readme.txt"));
    // The folder goes too once its last file is gone, not just the file.
    EXPECT_FALSE(std::filesystem::exists(b.output / "DefaultPackage/Assets/Game/Text"));
}

TEST(PackageBuilder, StemLocationsThatTwoFilesShareAreDropped) {
    Built b;
    // Both files would answer to "Assets/A/Thing". Neither gets it, so each keeps one location,
    // its full path, and a lookup by the short one finds nothing.
    b.source.Write("DefaultPackage/Assets/A/Thing.json", "[]");
    b.source.Write("DefaultPackage/Assets/A/Thing.txt", "x");
    auto manifest = b.Build();
    ASSERT_EQ(manifest.Entries().size(), 2u);
    for (const auto& entry : manifest.Entries()) EXPECT_EQ(entry.locations.size(), 1u) << entry.Location();
    EXPECT_EQ(manifest.Find("Assets/A/Thing"), nullptr);
}

TEST(PackageBuilder, RefusesBrokenPackageContentNamingTheFile) {
    // "expected" is a part of the error message, not the whole of it.
    struct Case {
        std::string name, file, bytes, expected;
    };
    const std::vector<Case> cases = {
        {"broken JSON", "Assets/A/Bad.json", "{\"a\":", "Assets/A/Bad.json: not valid JSON"},
        {"bad file name", "Assets/A/Bad Name.json", "[]", "is not a valid asset key"},
        {"alias to nowhere", "aliases.json", R"({"Home":"Assets/Nope.template"})", "alias \"Home\" names"},
        {"alias with ..", "aliases.json", R"({"../Home":"Assets/A/Ok.json"})",
         "alias \"../Home\" is not a valid"},
        {"atlas without sprites", "Assets/A/X.atlas.json", R"({"rects":{}})", "X.atlas.json: an atlas needs"},
        {"atlas negative rect", "Assets/A/X.atlas.json", R"({"sprites":{"s":{"x":-1,"y":0,"w":1,"h":1}}})",
         "sprite \"s\": \"x\""},
    };
    for (const auto& c : cases) {
        Built b;
        // A valid asset beside the broken one leaves the case's own file as the only fault. It is
        // also the target of the "../Home" alias, so that case can fail only on the alias name.
        b.source.Write("DefaultPackage/Assets/A/Ok.json", "[]");
        b.source.Write("DefaultPackage/" + c.file, c.bytes);
        try {
            b.Build();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ManifestError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.name << ": " << e.what();
        }
        // A refused build must not leave a manifest behind, or a half-built package could be taken
        // for a finished one.
        EXPECT_FALSE(std::filesystem::exists(b.output / "DefaultPackage/manifest.json")) << c.name;
    }
}

TEST(PackageBuilder, CommandLineBuildsAndLists) {
    Built b;
    ore::test::WriteFixturePackage(b.source, "DefaultPackage/");
    // ORE_PACK_EXE is a macro holding the program's path as a string; the build has to define it.
    std::string exe = ORE_PACK_EXE;
    std::string src = (b.source / "DefaultPackage").string();
    std::string out = (b.output / "DefaultPackage").string();
    ASSERT_EQ(std::system((exe + " " + src + " " + out + " --version 7 > /dev/null").c_str()), 0);
    EXPECT_EQ(b.ManifestJson()["version"], "7");
    std::string listed = (b.output / "listed.json").string();
    // --list prints the manifest to standard output. It needs the same --version as the build
    // above, or the two texts would differ in that field.
    ASSERT_EQ(std::system((exe + " --list " + src + " --version 7 > " + listed).c_str()), 0);
    EXPECT_EQ(b.output.Read("listed.json"), b.output.Read("DefaultPackage/manifest.json"));
    // Usage errors and broken content end with a non-zero status.
    EXPECT_NE(std::system((exe + " > /dev/null 2>&1").c_str()), 0);
    // An output directory inside the source directory is refused.
    EXPECT_NE(std::system((exe + " " + src + " " + src + "/inside > /dev/null 2>&1").c_str()), 0);
}
