// Host play mode against a real loopback HTTP server: version, manifest update, downloads checked against the
// manifest, time-outs, the fallback address, and cache clearing.
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/PackageDownloader.hpp"
#include "platform/assets/PackageScanner.hpp"
#include "platform/assets/Sha256.hpp"
#include "platform/core/Log.hpp"
#include "platform/http/Http.hpp"
#include "tests/platform/assets/AssetFixture.hpp"
#include "tests/support/LoopbackHost.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace plat;
using ore::test::AssetTempDir;
using ore::test::LoopbackHost;

namespace {

// Addresses are made by plain joining, so both bases must end in a slash.
class Remote final : public IRemoteServices {
public:
    Remote(std::string main, std::string fallback) : main_(std::move(main)), fallback_(std::move(fallback)) {}
    std::string MainUrl(const std::string& file) const override { return main_ + file; }
    std::string FallbackUrl(const std::string& file) const override { return fallback_ + file; }

private:
    std::string main_, fallback_;
};

// Runs frames (HTTP poll, then the manager) until the operation is done or 10 s have passed.
bool RunUntilDone(const AsyncOperation& op) {
    // The limit is in real time and not in frames, because replies arrive from a socket at their
    // own pace. The short sleep in the loop gives them time to come in without spinning. The
    // steady clock is not moved by changes to the system time.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op.IsDone() && std::chrono::steady_clock::now() < end) {
        Http::Poll();
        AssetPackages::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks again instead of returning a loop result, so an operation that finished in the last
    // frame before the limit still counts as done.
    return op.IsDone();
}

// The manifest of version 2 is kept as a member because Cached needs its hashes to tell where a
// downloaded file must lie.
class HostModeTest : public ::testing::Test {
protected:
    ore::test::AssetSystemReset reset_;
    AssetTempDir dir_{"host"};
    LoopbackHost host_;
    PackageManifest v2_;

    // Built in: version 1 of the fixture. The host: version 2, with Readme.txt changed and New.txt added.
    void SetUp() override {
        ore::test::WriteFixturePackage(dir_, "v1/");
        dir_.Write("built/manifest.json", ScanPackageFolder(dir_ / "v1", "Fixture", "1.0.0").ToText());
        ore::test::WriteFixturePackage(dir_, "built/");
        ore::test::WriteFixturePackage(dir_, "v2/");
        dir_.Write("v2/Assets/Game/Text/Readme.txt", "hello v2");
        dir_.Write("v2/Assets/Game/Text/New.txt", "new");
        v2_ = ScanPackageFolder(dir_ / "v2", "Fixture", "2.0.0");
        // The trailing newline is deliberate: the tests expect exactly "2.0.0", so the reply has
        // to be trimmed.
        host_.Serve("version.txt", "2.0.0\n");
        host_.Serve("manifest.json", v2_.ToText());
        // One asset can consist of several files, so the files of each entry are walked, not just
        // the entries. Each is served under the path the manifest gives it, which is the path the
        // package asks for.
        for (const auto& entry : v2_.Entries())
            for (const PackageFileRef* ref : entry.Files())
                host_.Serve(ref->file, dir_.Read("v2/" + ref->file));
    }
    // GoogleTest calls this before the members are destroyed, so the HTTP state is reset while the
    // loopback server still exists.
    void TearDown() override { Http::ResetForTests(); }

    // Each call uses the same cache folder, so calling it again after a reset behaves like a
    // restart on the same machine. Initialising has to succeed whatever the remote addresses are,
    // since some tests pass ones that cannot answer.
    std::shared_ptr<AssetPackage> Package(std::shared_ptr<IRemoteServices> remote,
                                          PlayMode mode = PlayMode::Host) {
        auto package = AssetPackages::CreatePackage("Fixture");
        PackageInitParameters params;
        params.playMode = mode;
        params.root = dir_ / "built";
        params.cacheRoot = dir_ / "cache";
        params.remoteServices = std::move(remote);
        auto init = package->Initialize(params);
        EXPECT_TRUE(RunUntilDone(*init));
        EXPECT_TRUE(init->Succeeded()) << init->Error();
        return package;
    }
    // Cached files are named by their hash and not by their path, so two versions of one asset can
    // lie side by side. The file must be listed in version 2, because the lookup result is used
    // unchecked.
    std::filesystem::path Cached(const std::string& file) {
        return dir_ / "cache/files" / v2_.FindFile(file)->sha256;
    }
};

}  // namespace

TEST_F(HostModeTest, UpdatesVersionManifestAndDownloadsCheckedFiles) {
    // The main address is a closed port: every request goes to the fallback.
    auto package = Package(std::make_shared<Remote>("http://127.0.0.1:1/", host_.Base()));
    // Starting up uses the built-in manifest, even though the host already offers a newer one.
    EXPECT_EQ(package->Version(), "1.0.0");

    auto version = package->RequestVersion(true, 5);
    ASSERT_TRUE(RunUntilDone(*version));
    ASSERT_TRUE(version->Succeeded()) << version->Error();
    EXPECT_EQ(version->Version(), "2.0.0");
    // Passing true adds a query starting with "t" to the request; with false the plain file name
    // is asked for, as the web-mode test does.
    EXPECT_EQ(host_.Count("/version.txt?t"), 1);

    auto update = package->UpdateManifest("2.0.0", 5);
    ASSERT_TRUE(RunUntilDone(*update));
    ASSERT_TRUE(update->Succeeded()) << update->Error();
    EXPECT_EQ(package->Version(), "2.0.0");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "cache/manifest.json"));

    // Unchanged files come from the built-in package; the new one must be downloaded first.
    EXPECT_TRUE(package->Load("Assets/Game/Sheets/Config_TbItem")->Succeeded());
    // A synchronous load never waits for the network. A file that the new manifest lists but that
    // is neither built in nor cached is an error until a downloader has fetched it.
    auto early = package->Load("Assets/Game/Text/New.txt");
    EXPECT_NE(early->Error().find("has not been downloaded"), std::string::npos) << early->Error();

    auto downloader = package->CreateDownloader(10, 3);
    EXPECT_EQ(downloader->TotalDownloadCount(), 2);
    // "hello v2" has 8 bytes and "new" has 3, which gives 11. The unchanged files are not counted,
    // because the built-in copies still match the new manifest.
    EXPECT_EQ(downloader->TotalDownloadBytes(), 11);
    int progressCalls = 0;
    // The callback comes once per finished file, so twice here, and the totals stay fixed while
    // the current values grow towards them.
    downloader->OnDownloadProgress([&](int total, int current, int64_t totalBytes, int64_t currentBytes) {
        ++progressCalls;
        EXPECT_EQ(total, 2);
        EXPECT_EQ(totalBytes, 11);
        EXPECT_LE(current, total);
        EXPECT_LE(currentBytes, totalBytes);
    });
    downloader->Begin();
    ASSERT_TRUE(RunUntilDone(*downloader));
    EXPECT_TRUE(downloader->Succeeded()) << downloader->Error();
    EXPECT_EQ(progressCalls, 2);
    EXPECT_EQ(package->Load("Assets/Game/Text/New.txt")->Asset()->Text(), "new");
    EXPECT_EQ(package->Load("Assets/Game/Text/Readme")->Asset()->Text(), "hello v2");
    // A new downloader compares the manifest with what is on disk again, so it finds nothing left
    // to fetch.
    EXPECT_EQ(package->CreateDownloader()->TotalDownloadCount(), 0);

    // Clearing the unused cache keeps what the manifest uses.
    dir_.Write("cache/files/0000", "stale");
    auto clear = package->ClearUnusedCache();
    ASSERT_TRUE(RunUntilDone(*clear));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "cache/files/0000"));
    EXPECT_TRUE(std::filesystem::exists(Cached("Assets/Game/Text/New.txt")));

    // The next start finds the cached manifest and files without asking the host.
    AssetPackages::ResetForTests();
    auto restarted = Package(std::make_shared<Remote>("http://127.0.0.1:1/", "http://127.0.0.1:1/"));
    EXPECT_EQ(restarted->Version(), "2.0.0");
    EXPECT_EQ(restarted->Load("Assets/Game/Text/New")->Asset()->Text(), "new");

    auto clearAll = restarted->ClearAllCache();
    ASSERT_TRUE(RunUntilDone(*clearAll));
    EXPECT_FALSE(std::filesystem::exists(Cached("Assets/Game/Text/New.txt")));
    // Clearing the files does not bring back the old manifest: version 2.0.0 stays in use, so its
    // two changed files are due for download again.
    EXPECT_EQ(restarted->CreateDownloader()->TotalDownloadCount(), 2);
}

TEST_F(HostModeTest, FileThatDoesNotMatchTheManifestIsRefusedAndNotCached) {
    auto package = Package(std::make_shared<Remote>(host_.Base(), host_.Base()));
    auto update = package->UpdateManifest("2.0.0", 5);
    ASSERT_TRUE(RunUntilDone(*update));
    ASSERT_TRUE(update->Succeeded()) << update->Error();

    // Replaced after the manifest has been accepted, so the package still expects the old hash.
    // Both texts have 3 bytes, so a check of the size alone would let this one through.
    host_.Serve("Assets/Game/Text/New.txt", "bad");  // same size, other bytes
    // The second argument is the number of retries per file: 1 here, which gives the two requests
    // counted below.
    auto downloader = package->CreateDownloader(10, 1);
    std::vector<std::string> errors;
    downloader->OnDownloadError(
        [&](const std::string& file, const std::string& error) { errors.push_back(file + ": " + error); });
    LogCapture log;
    downloader->Begin();
    ASSERT_TRUE(RunUntilDone(*downloader));
    EXPECT_EQ(downloader->Status(), OperationStatus::Failed);
    // One refused file fails the operation as a whole, but the other file is still fetched and
    // kept.
    EXPECT_NE(downloader->Error().find("1 of 2 files could not be downloaded"), std::string::npos);
    // The callback reports a file once, after its last try, and not for each attempt.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/Game/Text/New.txt: GET "), std::string::npos);
    EXPECT_NE(errors[0].find("does not match the manifest's size and sha256; refused"), std::string::npos);
    EXPECT_EQ(host_.Count("/Assets/Game/Text/New.txt"), 2);  // the first try and one retry
    EXPECT_FALSE(std::filesystem::exists(Cached("Assets/Game/Text/New.txt")));
    // A refused download must not leave its temporary file behind either.
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "cache/files"))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Cached("Assets/Game/Text/Readme.txt")));  // the good one was kept
    EXPECT_FALSE(package->Load("Assets/Game/Text/New.txt")->Succeeded());
}

TEST_F(HostModeTest, TimeOutsAndBadRepliesFailTheirStep) {
    ::plat::LogCapture expectedErrors;  // every bad reply is reported
    auto slow = host_.Base() + "slow/";
    // Both addresses are slow, so the fallback cannot rescue the request.
    auto package = Package(std::make_shared<Remote>(slow, slow));
    auto started = std::chrono::steady_clock::now();
    auto version = package->RequestVersion(false, 1);
    ASSERT_TRUE(RunUntilDone(*version));
    EXPECT_EQ(version->Status(), OperationStatus::Failed);
    EXPECT_NE(version->Error().find("Timeout"), std::string::npos) << version->Error();
    // The limit of 5 s leaves room for both addresses to use up their 1 s each, yet stays well
    // below the 10 s after which the helper gives up.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(package->Version(), "1.0.0");
    // Frees the package name for the next package in this test.
    AssetPackages::ResetForTests();

    // A manifest of another version, or a malformed one, is refused and leaves the cache without a manifest.
    auto fast = Package(std::make_shared<Remote>(host_.Base(), host_.Base()));
    // The host still serves version 2.0.0. That manifest is well-formed, but it is not the one
    // asked for, so the versions have to be compared after parsing.
    auto wrong = fast->UpdateManifest("3.0.0", 5);
    ASSERT_TRUE(RunUntilDone(*wrong));
    EXPECT_NE(wrong->Error().find("not Fixture version 3.0.0"), std::string::npos) << wrong->Error();
    host_.Serve(
        "manifest.json",
        R"({"format":1,"package":"Fixture","version":"2.0.0","assets":[{"locations":["/etc/passwd"]}]})");
    auto malformed = fast->UpdateManifest("2.0.0", 5);
    ASSERT_TRUE(RunUntilDone(*malformed));
    EXPECT_NE(malformed->Error().find(
                  "manifest.json: assets[0]: location \"/etc/passwd\" is not a valid asset key"),
              std::string::npos)
        << malformed->Error();
    // The manifest is checked before anything is written, so a refused one never reaches the cache
    // and the next start is not affected by it.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "cache/manifest.json"));
    EXPECT_EQ(fast->Version(), "1.0.0");
}

TEST_F(HostModeTest, WebModeIsServedLikeHostMode) {
    auto package = Package(std::make_shared<Remote>(host_.Base(), host_.Base()), PlayMode::Web);
    auto version = package->RequestVersion(false, 5);
    ASSERT_TRUE(RunUntilDone(*version));
    EXPECT_EQ(version->Version(), "2.0.0");
    EXPECT_EQ(host_.Count("/version.txt"), 1);
    auto update = package->UpdateManifest(version->Version(), 5);
    ASSERT_TRUE(RunUntilDone(*update));
    EXPECT_TRUE(update->Succeeded()) << update->Error();
    // Web mode uses the cache and the built-in files as host mode does: only the changed and the
    // new file are missing.
    EXPECT_EQ(package->CreateDownloader()->TotalDownloadCount(), 2);
}

// Plain HTTP works in the other tests because their server is on the loopback address. Names under
// .invalid are reserved and never resolve, so expecting "Refused" rather than a lookup failure
// shows that the scheme and host are judged first.
TEST_F(HostModeTest, PlainHttpToARemoteHostIsRefused) {
    auto package = Package(std::make_shared<Remote>("http://assets.invalid/", "http://assets.invalid/"));
    auto version = package->RequestVersion(true, 5);
    ASSERT_TRUE(RunUntilDone(*version));
    EXPECT_EQ(version->Status(), OperationStatus::Failed);
    EXPECT_NE(version->Error().find("Refused"), std::string::npos) << version->Error();
}

TEST_F(HostModeTest, ACorruptCachedManifestIsKeptAsideAndFetchedAgainFromTheHost) {
    // A cached manifest that does not read: a number past its range, and one nested far too deep.
    for (const std::string& broken :
         {std::string(R"({"format":1e999})"), std::string(100'000, '[') + std::string(100'000, ']')}) {
        // Only the first 20 characters go into the trace, because the nested text is 200,000
        // characters long.
        SCOPED_TRACE(broken.substr(0, 20));
        AssetPackages::ResetForTests();
        // The first pass leaves a good manifest and a file set aside in the cache. Without this
        // removal the second pass would count two such files instead of one.
        std::filesystem::remove_all(dir_ / "cache");
        dir_.Write("cache/manifest.json", broken);
        // Has to exist before the package is opened, because the cached manifest is read during
        // initialisation.
        LogCapture log;
        auto package = Package(std::make_shared<Remote>(host_.Base(), host_.Base()));
        EXPECT_EQ(package->Version(), "1.0.0");  // started from the shipped manifest
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the cached manifest cannot be read"));
        int aside = 0;
        for (const auto& file : std::filesystem::directory_iterator(dir_ / "cache")) {
            // Only the start of the name is compared, since a further part follows it that the
            // test does not fix.
            if (file.path().filename().string().rfind("manifest.json.corrupt.", 0) != 0) continue;
            ++aside;
            // The content must be kept byte for byte, so the broken manifest can still be examined
            // later.
            EXPECT_EQ(dir_.Read("cache/" + file.path().filename().string()), broken);
        }
        EXPECT_EQ(aside, 1);

        auto update = package->UpdateManifest("2.0.0", 5);
        ASSERT_TRUE(RunUntilDone(*update));
        ASSERT_TRUE(update->Succeeded()) << update->Error();
        EXPECT_EQ(package->Version(), "2.0.0");
        // Reads the file back from disk, which shows that a good manifest was stored in the old
        // place and not just taken into use in memory.
        EXPECT_EQ(PackageManifest::Load((dir_ / "cache/manifest.json").string()).Version(), "2.0.0");
    }
}
