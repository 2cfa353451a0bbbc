/*
 * Drives asset packages through initialisation, loads, updates and cache calls in the modes that
 * need no host, and also covers built-in resources, coroutine tasks and the engine's frame loop. A
 * synchronous Load is done when it returns, while other operations are started, stepped by frames
 * through AssetPackages::Update or the engine's Step, and then inspected. The fixture lays out the
 * same assets as a source folder and as a built package, and Initialised opens a package on one of
 * them. Packages are registered by name in state shared by the whole process, so a test that opens
 * "Fixture" twice has to reset the asset system in between.
 */
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/AssetTasks.hpp"
#include "platform/assets/PackageDownloader.hpp"
#include "platform/assets/PackageScanner.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "tests/platform/assets/AssetFixture.hpp"

#include <gtest/gtest.h>

using namespace plat;
using ore::test::AssetTempDir;

namespace {

// Runs frames until the operation is done (at most `frames`); returns the frames it took.
int RunUntilDone(const AsyncOperation& op, int frames = 100) {
    // The update comes before the check, so an operation that was already done still counts as 1
    // frame, never 0.
    for (int i = 1; i <= frames; ++i) {
        AssetPackages::Update();
        if (op.IsDone()) return i;
    }
    // Not done in time. Callers that ignore the result depend on their later checks of the status
    // or error to notice this.
    return -1;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder and
// its own reset guard.
class AssetPackageTest : public ::testing::Test {
protected:
    ore::test::AssetSystemReset reset_;
    AssetTempDir dir_;

    // The fixture package as a source folder ("src") and as a built package ("built": files + manifest.json).
    void SetUp() override {
        ore::test::WriteFixturePackage(dir_, "src/");
        ore::test::WriteFixturePackage(dir_, "built/");
        // The built package has to work from its manifest alone. The scan below reads "src", which
        // keeps its aliases file, so a short name such as "Settings" can reach the built package
        // only through manifest.json.
        std::filesystem::remove(dir_ / "built/aliases.json");
        // The manifest is computed from "src" but describes the files in "built". That holds
        // because both come from the same fixture writer; changing one copy alone would make its
        // sizes and hashes disagree with the manifest.
        auto manifest = ScanPackageFolder(dir_ / "src", "Fixture", "1.0.0");
        dir_.Write("built/manifest.json", manifest.ToText());
    }

    // Registers the name "Fixture", so it can run once per reset; a second call would throw from
    // CreatePackage. The checks are EXPECTs because the ASSERT macros return without a value and
    // cannot be used in a function that returns one.
    std::shared_ptr<AssetPackage> Initialised(PlayMode mode) {
        auto package = AssetPackages::CreatePackage("Fixture");
        PackageInitParameters params;
        params.playMode = mode;
        // Editor simulation works from the plain source folder, which has no manifest.json;
        // offline mode needs the built folder, which has one.
        params.root = dir_ / (mode == PlayMode::EditorSimulation ? "src" : "built");
        auto init = package->Initialize(params);
        // Initialize only starts the work. The status stays Processing until a frame runs, and the
        // next check expects one frame to be enough.
        EXPECT_EQ(init->Status(), OperationStatus::Processing);
        EXPECT_EQ(RunUntilDone(*init), 1);
        EXPECT_TRUE(init->Succeeded()) << init->Error();
        return package;
    }
};

}  // namespace

TEST_F(AssetPackageTest, EditorAndOfflineModesLoadTheSameAssets) {
    for (PlayMode mode : {PlayMode::EditorSimulation, PlayMode::Offline}) {
        // Frees the package name from the previous pass, which CreatePackage would otherwise
        // refuse as a duplicate.
        ore::test::AssetSystemReset::Reset();
        auto package = Initialised(mode);
        SCOPED_TRACE(std::string(PlayModeName(mode)));

        auto sheet = package->Load("Assets/Game/Sheets/Config_TbItem.json");
        ASSERT_TRUE(sheet->Succeeded()) << sheet->Error();
        EXPECT_EQ(sheet->Asset()->Kind(), AssetKind::Sheet);
        EXPECT_EQ(sheet->Asset()->Json()[1]["Name"], "gem");

        // By path without extension, and by alias.
        auto config = package->Load("Settings");
        ASSERT_TRUE(config->Succeeded()) << config->Error();
        EXPECT_EQ(config->Asset()->TypeName(), "NetworkConfig");
        EXPECT_EQ(config->Asset()->Location(), "Assets/Game/Configs/NetworkConfig.asset");
        EXPECT_TRUE(package->HasLocation("HomeView"));
        EXPECT_TRUE(package->HasLocation("Assets/Game/Text/Readme"));
        EXPECT_FALSE(package->HasLocation("Assets/Game/Text/Missing.txt"));

        auto text = package->Load("Assets/Game/Text/Readme.txt");
        EXPECT_EQ(text->Asset()->Text(), "hello");
        // A second load gives the same loaded object.
        EXPECT_EQ(package->Load("Assets/Game/Text/Readme")->Asset(), text->Asset());
    }
}

TEST_F(AssetPackageTest, MissingAndRefusedLocationsAreMissingAssets) {
    auto package = Initialised(PlayMode::Offline);
    // A real file outside the package, reachable if a key were joined onto the folder.
    dir_.Write("secret.json", "[1]");
    // Created after the package is initialised, so it holds only what the loads below report.
    LogCapture log;
    // The visible path has 27 characters; with the zero byte and the "x" behind it that makes 29.
    // Cut at the zero byte, the key would name an asset that exists, so the refusal shows that the
    // whole string is examined.
    const std::string nul("Assets/Game/Text/Readme.txt\0x", 29);
    // The keys cover a plain miss, a step up out of the folder, an absolute path, backslashes, a
    // step up in the middle and an embedded zero byte. The absolute path matters because
    // std::filesystem drops the left side when an absolute path is joined onto it.
    for (const std::string& key :
         {std::string("Assets/Game/Nope.json"), std::string("../secret.json"),
          (dir_ / "secret.json").string(), std::string("Assets\\Game\\Text\\Readme.txt"),
          std::string("Assets/Game/../secret.json"), nul}) {
        auto handle = package->Load(key);
        EXPECT_EQ(handle->Status(), OperationStatus::Failed) << key;
        EXPECT_EQ(handle->Asset(), nullptr);
        EXPECT_EQ(handle->Error().rfind("asset not found: Fixture:", 0), 0u) << handle->Error();
        EXPECT_FALSE(package->HasLocation(key));
        std::string error;
        // The document interface has to refuse the same keys; it reports through an empty result
        // and the error text instead of a handle.
        EXPECT_FALSE(package->LoadDocument(key, error));
        EXPECT_NE(error.find("asset not found"), std::string::npos);
    }
    // The caller gets the same "asset not found" error for a refused key and for a missing one.
    // The log is where the two can be told apart.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused location \"../secret.json\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "asset not found: Fixture:Assets/Game/Nope.json"));
}

TEST_F(AssetPackageTest, LoadsFailBeforeInitialisationAndUnsupportedModesFail) {
    auto package = AssetPackages::CreatePackage("Fixture");
    EXPECT_EQ(package->InitStatus(), OperationStatus::None);
    // Loading too early gives a failed handle with a message, neither null nor an exception, so
    // callers can treat it like any other failed load.
    EXPECT_EQ(package->Load("HomeView")->Error(), "package Fixture is not initialised");

    PackageInitParameters params;
    params.playMode = PlayMode::Custom;
    // The message gives the mode by its number, 4 for Custom. The same package object is
    // initialised again below, so a failed attempt must not block the next one.
    auto init = package->Initialize(params);
    RunUntilDone(*init);
    EXPECT_EQ(init->Status(), OperationStatus::Failed);
    EXPECT_NE(init->Error().find("play mode 4 is not supported"), std::string::npos);

    // Host mode without remote services cannot start either.
    params.playMode = PlayMode::Host;
    params.root = dir_ / "built";
    init = package->Initialize(params);
    RunUntilDone(*init);
    EXPECT_NE(init->Error().find("needs remote services"), std::string::npos);
}

TEST_F(AssetPackageTest, MalformedManifestIsAnInitErrorAndStaysAsItIs) {
    // The entry also has no file, size or hash. Expecting the complaint about the location
    // therefore fixes that locations are checked before those fields.
    const std::string broken =
        R"({"format":1,"package":"Fixture","version":"1","assets":[{"locations":["../x"]}]})";
    dir_.Write("built/manifest.json", broken);
    auto package = AssetPackages::CreatePackage("Fixture");
    PackageInitParameters params;
    params.playMode = PlayMode::Offline;
    params.root = dir_ / "built";
    LogCapture log;
    auto init = package->Initialize(params);
    RunUntilDone(*init);
    EXPECT_EQ(init->Status(), OperationStatus::Failed);
    EXPECT_NE(init->Error().find((dir_ / "built/manifest.json").string() + ": assets[0]: location \"../x\""),
              std::string::npos)
        << init->Error();
    // The failure is logged exactly once, although it is also available from the operation.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // A package's own manifest is left untouched when it cannot be read. This differs from a
    // cached manifest in host mode, which is moved aside so that a new one can take its place.
    EXPECT_EQ(dir_.Read("built/manifest.json"), broken);
    EXPECT_FALSE(package->HasLocation("HomeView"));
}

TEST_F(AssetPackageTest, VersionAndManifestUpdateSucceedOfflineForTheBuiltVersion) {
    auto package = Initialised(PlayMode::Offline);
    // Even offline, where the answer is already known from the manifest, the operation must not
    // finish inside the call, so callers see the same order of events in every mode used here.
    auto version = package->RequestVersion(true, 60);
    EXPECT_FALSE(version->IsDone());
    RunUntilDone(*version);
    ASSERT_TRUE(version->Succeeded());
    EXPECT_EQ(version->Version(), "1.0.0");
    auto update = package->UpdateManifest(version->Version(), 60);
    RunUntilDone(*update);
    EXPECT_TRUE(update->Succeeded()) << update->Error();
    // Offline there is nowhere to fetch another version from, so only the version that was built
    // in can be asked for.
    auto other = package->UpdateManifest("2.0.0", 60);
    RunUntilDone(*other);
    EXPECT_EQ(other->Status(), OperationStatus::Failed);

    // Nothing to download or clear without a host.
    auto downloader = package->CreateDownloader(10, 3);
    EXPECT_EQ(downloader->TotalDownloadCount(), 0);
    // A downloader with no files still has to be begun, and finishes on the next frame like other
    // operations.
    downloader->Begin();
    EXPECT_EQ(RunUntilDone(*downloader), 1);
    EXPECT_TRUE(downloader->Succeeded());
    auto clear = package->ClearAllCache();
    RunUntilDone(*clear);
    EXPECT_TRUE(clear->Succeeded());
    // Neither the failed update nor the cache clearing may disturb the manifest in use or the
    // built-in files.
    EXPECT_TRUE(package->Load("HomeView")->Succeeded());
}

TEST_F(AssetPackageTest, AsyncLoadsCompleteOverLaterFramesWithinTheSlice) {
    auto package = Initialised(PlayMode::Offline);
    // Every look at the clock costs 10 ms: a 30 ms slice holds three loads per frame.
    int64_t now = 0;
    // The clock counts in microseconds, so 10'000 is 10 ms. It holds a reference to the local
    // variable, so no frame may run with this clock once the test body has ended.
    AssetPackages::SetSliceClock([&now] { return now += 10'000; });
    AssetPackages::SetFrameSlice(std::chrono::milliseconds(30));
    const std::vector<std::string> locations = {"Assets/Game/Sheets/Config_TbItem.json",
                                                "Assets/Game/Sheets/Config_TbLevel.json",
                                                "Settings",
                                                "HomeView",
                                                "Assets/Game/Scenes/Game.scene",
                                                "Assets/Game/Text/Readme.txt",
                                                "Assets/Game/Data/blob.bin"};
    std::vector<AssetHandlePtr> handles;
    int callbacks = 0;
    for (const auto& location : locations) {
        handles.push_back(package->LoadAsync(location));
        // Registering after the load has started is in time, because the load cannot complete
        // before the next frame.
        handles.back()->OnCompleted([&callbacks] { ++callbacks; });
    }
    for (const auto& h : handles) EXPECT_FALSE(h->IsDone());  // nothing completes inside the call
    std::vector<int> donePerFrame;
    // The counts are running totals: 3 loads in each of the first two frames, then the last 1,
    // which gives 3, 6, 7. The two further frames show that finished loads are not run again and
    // that each callback fires once.
    for (int frame = 0; frame < 5; ++frame) {
        AssetPackages::Update();
        int done = 0;
        for (const auto& h : handles) done += h->IsDone();
        donePerFrame.push_back(done);
    }
    EXPECT_EQ(donePerFrame, (std::vector<int>{3, 6, 7, 7, 7}));
    EXPECT_EQ(callbacks, 7);
    for (const auto& h : handles) EXPECT_TRUE(h->Succeeded()) << h->Location() << ": " << h->Error();
    // Finished operations have to leave the running list, even while the test still holds their
    // handles.
    EXPECT_EQ(AssetPackages::RunningCount(), 0u);
}

TEST_F(AssetPackageTest, HigherPriorityLoadsRunFirst) {
    auto package = Initialised(PlayMode::Offline);
    int64_t now = 0;
    AssetPackages::SetSliceClock([&now] { return now += 10'000; });
    AssetPackages::SetFrameSlice(std::chrono::milliseconds(10));  // one load per frame
    // The low-priority load is started first on purpose: if loads ran in the order they were
    // started, it would take the only place in the first frame.
    auto low = package->LoadAsync("Assets/Game/Text/Readme.txt", 0);
    auto scene = package->LoadSceneAsync("Assets/Game/Scenes/Game", 100);
    AssetPackages::Update();
    EXPECT_TRUE(scene->Succeeded()) << scene->Error();
    EXPECT_FALSE(low->IsDone());
    EXPECT_EQ(scene->Asset()->Json()["name"], "Game");
    AssetPackages::Update();
    EXPECT_TRUE(low->Succeeded());
    // A scene load of something that is no scene fails.
    auto notScene = package->LoadSceneAsync("HomeView");
    RunUntilDone(*notScene);
    EXPECT_NE(notScene->Error().find("not a scene"), std::string::npos);
}

TEST_F(AssetPackageTest, LoadAllGivesTheLocationsGroupAndSpansFrames) {
    auto package = Initialised(PlayMode::Offline);
    // AllAssets() holds the whole group in location order, while Asset() is the one that was asked
    // for. Here that is Config_TbLevel, although Config_TbItem comes first in the list.
    auto all = package->LoadAll("Assets/Game/Sheets/Config_TbLevel.json");
    ASSERT_TRUE(all->Succeeded());
    ASSERT_EQ(all->AllAssets().size(), 2u);
    EXPECT_EQ(all->AllAssets()[0]->Location(), "Assets/Game/Sheets/Config_TbItem.json");
    EXPECT_EQ(all->Asset()->Location(), "Assets/Game/Sheets/Config_TbLevel.json");

    int64_t now = 0;
    AssetPackages::SetSliceClock([&now] { return now += 10'000; });
    AssetPackages::SetFrameSlice(std::chrono::milliseconds(10));
    // With a 10 ms slice and 10 ms per look at the clock, one of the two assets is loaded per
    // frame, so progress is 1/2 = 0.5 after the first frame and the operation is done after the
    // second.
    auto async = package->LoadAllAsync("Assets/Game/Sheets/Config_TbItem");
    AssetPackages::Update();
    EXPECT_FALSE(async->IsDone());
    EXPECT_FLOAT_EQ(async->Progress(), 0.5f);
    AssetPackages::Update();
    ASSERT_TRUE(async->Succeeded());
    EXPECT_EQ(async->AllAssets().size(), 2u);
    EXPECT_EQ(package->LoadAll("Assets/Game/Sheets/Nope")->Status(), OperationStatus::Failed);
}

TEST_F(AssetPackageTest, AtlasSpritesAreSubAssetsByName) {
    auto package = Initialised(PlayMode::Offline);
    auto atlas = package->LoadSubAssets("Assets/Game/Atlas/IconAtlas.png");
    ASSERT_TRUE(atlas->Succeeded()) << atlas->Error();
    auto gem = atlas->SubAsset("gem");
    ASSERT_TRUE(gem);
    // Each sprite keeps a link to its atlas, so code that holds only the sprite can still reach
    // the texture bytes.
    EXPECT_EQ(gem->rect, (SpriteRect{16, 0, 16, 8}));
    EXPECT_EQ(gem->atlas->TextureBytes().size(), 15u);
    // An unknown sprite name gives an empty result and leaves the atlas handle as it was.
    EXPECT_FALSE(atlas->SubAsset("ruby"));
    EXPECT_EQ(atlas->SubAssets().size(), 2u);

    // An atlas without pixels still gives its sprites.
    std::filesystem::remove(dir_ / "src/Assets/Game/Atlas/IconAtlas.png");
    ore::test::AssetSystemReset::Reset();
    auto editor = Initialised(PlayMode::EditorSimulation);
    auto bare = editor->LoadSubAssetsAsync("Assets/Game/Atlas/IconAtlas.png");
    RunUntilDone(*bare);
    ASSERT_TRUE(bare->Succeeded()) << bare->Error();
    EXPECT_TRUE(bare->SubAsset("gold"));
    EXPECT_TRUE(bare->Asset()->TextureBytes().empty());
    // Non-atlas assets have no sub-assets.
    EXPECT_FALSE(editor->LoadSubAssets("HomeView")->SubAsset("gold"));
}

TEST_F(AssetPackageTest, PackageIsTheSceneModulesDocumentSource) {
    auto package = Initialised(PlayMode::Offline);
    // Used through the interface, as scene code would, with no need to know about AssetPackage.
    // The reference does not own the package, so the shared pointer has to stay alive beside it.
    IDocumentSource& source = *package;
    std::string error;
    auto doc = source.LoadDocument("HomeView", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ((*doc)["name"], "HomeView");
    // The asset exists and Load would succeed; it is refused here because plain text has no JSON
    // to hand out.
    EXPECT_FALSE(source.LoadDocument("Assets/Game/Text/Readme.txt", error));
    EXPECT_NE(error.find("is not a document"), std::string::npos);
}

TEST_F(AssetPackageTest, FileChangedAfterTheManifestIsALoadError) {
    auto package = Initialised(PlayMode::Offline);
    // The file is changed before its first load, because a package hands out the same object again
    // once an asset is loaded. The text grows from 5 to 12 bytes, so its size already differs from
    // the manifest.
    dir_.Write("built/Assets/Game/Text/Readme.txt", "hello, world");
    auto handle = package->Load("Assets/Game/Text/Readme.txt");
    EXPECT_EQ(handle->Status(), OperationStatus::Failed);
    EXPECT_NE(handle->Error().find("does not match the manifest"), std::string::npos);
}

TEST_F(AssetPackageTest, PackagesByNameAndDefault) {
    auto package = AssetPackages::CreatePackage("Fixture");
    // A duplicate or malformed name is treated as a programming error and throws, while a failed
    // lookup below returns null and logs an error.
    EXPECT_THROW(AssetPackages::CreatePackage("Fixture"), std::invalid_argument);
    EXPECT_THROW(AssetPackages::CreatePackage("../x"), std::invalid_argument);
    AssetPackages::SetDefaultPackage(package);
    EXPECT_EQ(AssetPackages::DefaultPackage(), package);
    EXPECT_EQ(AssetPackages::FindPackage("Fixture"), package);
    LogCapture log;
    EXPECT_EQ(AssetPackages::FindPackage("Other"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no package named \"Other\""));
}

TEST(Resources, LoadsBuiltInResourcesByPathWithoutExtension) {
    // This test has no fixture class, so it needs its own guard for the shared state it changes.
    ore::test::AssetSystemReset reset;
    AssetTempDir dir;
    dir.Write("DravikSettings.asset", R"({"$type":"SettingsData","panelLoaderEnabled":true})");
    dir.Write("UI/Launcher/Launcher.template", R"({"name":"Launcher"})");
    Resources::SetRoot(dir.Path());
    auto settings = Resources::Load("DravikSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->TypeName(), "SettingsData");
    EXPECT_EQ(Resources::Load("UI/Launcher/Launcher")->Json()["name"], "Launcher");
    EXPECT_TRUE(Resources::Exists("UI/Launcher/Launcher.template"));
    EXPECT_EQ(Resources::Load("DravikAssetSettings"), nullptr);
    // The file one folder up does not decide the result: a key that steps upwards is refused, and
    // a refusal looks the same as a missing resource.
    EXPECT_EQ(Resources::Load("../DravikSettings"), nullptr);

    // By default the resources come from the content folder.
    Resources::ResetForTests();
    ContentPaths::SetContentDir(dir.Path().parent_path() / "nowhere");
    EXPECT_EQ(ContentPaths::ResourcesDir(), dir.Path().parent_path() / "nowhere" / "resources");
    EXPECT_EQ(Resources::Load("DravikSettings"), nullptr);
}

namespace {

// The package is taken by value, so the coroutine keeps it alive while suspended. The other
// parameters are references that the coroutine uses after it resumes, so the caller's variables
// must outlive the task.
Task<> LoadThenRead(std::shared_ptr<AssetPackage> package, std::string& text, int& frameSeen,
                    const int& frame) {
    // The awaited task yields the same handle whether the load succeeded or failed. That is why
    // the second, missing asset needs no try block and the task as a whole still completes
    // successfully.
    AssetHandlePtr handle = co_await AsTask(package->LoadAsync("Assets/Game/Text/Readme"));
    frameSeen = frame;
    if (handle->Succeeded()) text = std::string(handle->Asset()->Text());
    auto missing = co_await AsTask(package->LoadAsync("Assets/Game/Text/Nope"));
    if (!missing->Succeeded()) text += " / " + missing->Error();
}

}  // namespace

TEST_F(AssetPackageTest, CoroutinesAwaitLoadsAsTasks) {
    auto package = Initialised(PlayMode::Offline);
    std::string text;
    // The -1 marks that the coroutine has not resumed yet, since a real frame number here starts
    // at 1.
    int frame = 0, frameSeen = -1;
    Task<> task = LoadThenRead(package, text, frameSeen, frame);
    EXPECT_FALSE(task.IsCompleted());
    // The loop variable is the one the coroutine reads by reference, so it must be set before
    // Update runs. A value of 1 in frameSeen then proves that the coroutine resumed inside the
    // same update that finished its load.
    for (frame = 1; frame <= 3 && !task.IsCompleted(); ++frame) AssetPackages::Update();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(frameSeen, 1);
    EXPECT_EQ(text, "hello / asset not found: Fixture:Assets/Game/Text/Nope");
    // An operation that is already done gives a completed task.
    EXPECT_TRUE(AsTask(package->Load("HomeView")).IsCompleted());
}

TEST_F(AssetPackageTest, TheFrameLoopStepsStartedLoads) {
    auto package = Initialised(PlayMode::Offline);
    plat::Engine engine(std::make_unique<plat::HeadlessHost>());
    auto handle = package->LoadAsync("Assets/Game/Text/Readme.txt");
    // Update is not called by the test, so success shows that one engine step also advances the
    // loads.
    engine.Step();
    EXPECT_TRUE(handle->Succeeded()) << handle->Error();
}
