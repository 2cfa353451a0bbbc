// The start-up chain from the first hooks to the loading screen: the launcher's variants (main camera, window
// manager, panel root), the package start-up's outcomes (one message per run), and the first panels.
#include "framework/startup/LauncherEnvironment.hpp"
#include "framework/startup/Logo.hpp"
#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "framework/startup/Viewport.hpp"
#include "framework/utils/HotUpdateSettings.hpp"
#include "platform/assets/ContentPaths.hpp"
#include "platform/panels/PanelRoot.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/windows/Localization.hpp"
#include "platform/windows/ServiceContainer.hpp"
#include "tests/framework/startup/LoadingView.hpp"
#include "tests/framework/startup/StartupFixture.hpp"

#include "framework/startup/PackageUIViewLocator.hpp"
#include "framework/utils/AsyncSpriteLoader.hpp"
#include "platform/windows/BindingProxyFactory.hpp"

using namespace ore;
using ore::test::StartupTest;

namespace {

// Runs the start-up hooks against a temporary content folder and checks what they leave in shared
// places: Environment, the panel kit, the viewport containers, the services and the log. A test
// usually writes settings first, then calls RunStartup with a scene builder, and looks at
// FatalError before it touches the objects. Whatever depends on the package outcome needs
// StepUntilAnnounced, because the package starts over several frames. SentByDriver serves the
// failure tests: it accepts a sender only if it holds an object reference equal to the live
// driver, and the null check keeps an empty reference from matching a missing driver.
bool SentByDriver(const MessageSender& s) {
    auto* ref = std::get_if<plat::Ref<plat::Object>>(&s);
    return ref && ref->Get() == Environment::Driver() && Environment::Driver() != nullptr;
}

TEST_F(StartupTest, TheChainRunsFromTheHooksToTheLoadingScreen) {
    // The capture has to exist before RunStartup, since the first expected lines are logged by the
    // earliest hooks.
    plat::LogCapture log;
    RunStartup([] { StandardScene(); });
    ASSERT_TRUE(FatalError().empty()) << FatalError();
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(errors_, 0);

    // The log lines of the chain, in order.
    std::vector<std::string> expected{"Dravik Framework Initialize. ore::Environment",
                                      "Dravik.Framework.Environment initialize !",
                                      "Dravik.Framework Settings: ",
                                      "Dravik Framework AssetPackages Initialize.",
                                      "Dravik Framework Launcher.",
                                      "The task has started.",
                                      "开始游戏",
                                      "LoadingView opened at level System",
                                      "The task has completed.",
                                      "The task has been finished."};
    // Matches an ordered subsequence: other log lines may lie between, but the index moves only on
    // the line it waits for. If the Launcher line came before the AssetPackages line, the index
    // would stop at 4 and the failure would name the Launcher line.
    size_t at = 0;
    auto entries = log.Entries();
    for (const auto& e : entries) {
        if (at < expected.size() && e.message.find(expected[at]) != std::string::npos) ++at;
    }
    EXPECT_EQ(at, expected.size()) << "missing: " << (at < expected.size() ? expected[at] : "");

    // Logo must be gone once LoadingView is up. StepUntilAnnounced runs two more frames after the
    // outcome, so the change of panels has had time to happen.
    EXPECT_EQ(plat::PanelKit::FindPanel("Logo"), nullptr);
    auto* loading = plat::PanelKit::FindPanel<LoadingView>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->level(), plat::PanelLevel::System);
    EXPECT_NE(std::dynamic_pointer_cast<LoadingViewData>(loading->data()), nullptr);
    EXPECT_EQ(LoadingView::OpenCount(), 1);
    // It sits in the System window container, which is the panel kit's System level.
    EXPECT_EQ(loading->gameObject()->parent(), ViewportContainer::System.Get()->gameObject());

    plat::GameObject* driver = Environment::Driver();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->name(), "[Dravik.Framework.Environment]");
    EXPECT_EQ(driver->scene(), plat::SceneManager::KeptScene());
    EXPECT_TRUE(Environment::IsPlaying());
    EXPECT_NE(Environment::Machine(), nullptr);

    auto& services = plat::ApplicationContext::GetServiceContainer();
    EXPECT_NE(std::dynamic_pointer_cast<PackageUIViewLocator>(services.Resolve<plat::IUIViewLocator>()),
              nullptr);
    // The concrete type and the interface are separate keys in the container. Only the two
    // pointers are compared, so this says that they differ, not what the concrete key holds.
    EXPECT_NE(services.Resolve<PackageUIViewLocator>(), services.Resolve<plat::IUIViewLocator>());
    // Casting the address gives null for another kind of pool, where casting the reference would
    // throw. The test with the panel loader switched off relies on that null.
    EXPECT_NE(dynamic_cast<PackagePanelLoaderPool*>(&plat::PanelKit::LoaderPool()), nullptr);
    EXPECT_EQ(plat::Localization::Current().ProviderCount(), 4u);  // two built in, two over the package

    // The binding accessors registered before the first scene read and write the loader's members.
    const plat::BindingAccessor* path =
        plat::BindingProxyFactory::Find(typeid(AsyncSpriteLoader), "spritePath");
    ASSERT_NE(path, nullptr);
    AsyncSpriteLoader* loader = plat::GameObject::Create("Icon")->AddComponent<AsyncSpriteLoader>();
    // The value is wrapped as a std::string on purpose: std::any keeps the exact type, so a bare
    // literal would be stored as a const char* and an any_cast to std::string would not match it.
    path->set(loader, std::any(std::string("Assets/Icons")));
    EXPECT_EQ(loader->spritePath, "Assets/Icons");
    EXPECT_EQ(std::any_cast<std::string>(path->get(loader)), "Assets/Icons");
    EXPECT_NE(plat::BindingProxyFactory::Find(typeid(AsyncSpriteLoader), "defaultMaterial"), nullptr);
    EXPECT_NE(plat::BindingProxyFactory::Find(typeid(AsyncSpriteLoader), "defaultSprite"), nullptr);
}

// The scene file names the camera's parent Root. Finding that parent under the bracketed launcher
// name shows that the launcher takes over an object of the scene and renames it.
TEST_F(StartupTest, AMainCameraUnderAParentMakesThatParentTheLauncher) {
    RunStartup([] { StandardScene(); });
    ASSERT_TRUE(FatalError().empty()) << FatalError();
    plat::GameObject* root = plat::GameObject::Find("[Dravik.Framework.Launcher]");
    ASSERT_NE(root, nullptr);
    // The launcher template holds a camera with the same tag, so a count of 2 would mean that it
    // had been instantiated beside the scene's own.
    EXPECT_EQ(plat::GameObject::FindGameObjectsWithTag("MainCamera").size(), 1u);  // no template instantiated
    EXPECT_EQ(root->scene(), plat::SceneManager::KeptScene());
    EXPECT_EQ(Environment::MainCamera()->gameObject()->parent(), root);
    EXPECT_EQ(Environment::UICamera(), Environment::MainCamera());  // nothing tagged UICamera
    EXPECT_EQ(Environment::UICanvas()->gameObject()->name(), "UICanvas");
    EXPECT_EQ(Environment::WorldCanvas(), nullptr);
}

// A null builder loads no scene, so nothing is tagged MainCamera and the launcher falls back to
// the template that SetUp writes into the resources folder.
TEST_F(StartupTest, WithoutAMainCameraTheLauncherTemplateIsInstantiated) {
    RunStartup(nullptr);
    ASSERT_TRUE(FatalError().empty()) << FatalError();
    plat::GameObject* root = plat::GameObject::Find("[Dravik.Framework.Launcher]");
    ASSERT_NE(root, nullptr);
    // The template's root is called Launcher in its file; the name must be gone because the
    // instance is renamed like a parent taken from the scene.
    EXPECT_EQ(plat::GameObject::Find("Launcher"), nullptr);
    ASSERT_NE(Environment::MainCamera(), nullptr);
    EXPECT_EQ(Environment::MainCamera()->gameObject()->parent(), root);
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_NE(plat::PanelKit::FindPanel<LoadingView>(), nullptr);
}

// The extra objects are made inside the builder, so they exist before the AfterSceneLoad phase, in
// which the launcher looks for tags.
TEST_F(StartupTest, AUICameraIsTakenWhenTaggedAndOtherCanvasesByTheirTags) {
    RunStartup([] {
        StandardScene();
        plat::GameObject::Create("UI Camera")->SetTag("UICamera");
        plat::GameObject::Find("UI Camera")->AddComponent<plat::Camera>();
        auto* world = plat::GameObject::Create("World");
        world->SetTag("WorldCanvas");
        world->AddComponent<plat::Canvas>();
    });
    ASSERT_TRUE(FatalError().empty()) << FatalError();
    EXPECT_EQ(Environment::UICamera()->gameObject()->name(), "UI Camera");
    EXPECT_EQ(Environment::WorldCanvas()->gameObject()->name(), "World");
    // A canvas without a tagged object stays null even though other canvases exist. The UI camera
    // differs: without its tag it falls back to the main camera.
    EXPECT_EQ(Environment::DefaultCanvas(), nullptr);
}

TEST_F(StartupTest, FatalStartErrorsAreNamed) {
    struct Case {
        const char* name;
        // Called after SetUp, so it can remove or overwrite the files SetUp has just written; null
        // leaves them as they are.
        std::function<void(StartupTest&)> prepare;
        std::function<void()> scene;
        const char* error;
    };
    std::vector<Case> cases{
        {"camera without parent", nullptr, [] { plat::GameObject::Create("Cam")->SetTag("MainCamera"); },
         "has no parent"},
        {"no UI canvas", nullptr,
         [] {
             // The camera gets a parent here so that the parent check passes and the start-up
             // reaches the search for the UI canvas.
             auto* root = plat::GameObject::Create("Root");
             plat::GameObject::Create("Cam", root)->SetTag("MainCamera");
         },
         "no object tagged UICanvas"},
        {"no core settings",
         [](StartupTest& t) { std::filesystem::remove(t.dir_ / "resources/DravikSettings.asset"); },
         [] { StandardScene(); }, "asset not found: Resources:DravikSettings"},
    };
    for (auto& c : cases) {
        // The test framework has already called SetUp once, so each round starts by taking that
        // state down; the framework's own TearDown ends the last round. The folder is a member and
        // outlives the rounds, but SetUp writes the shipped files again, so a file removed by one
        // case is back for the next.
        TearDown();
        SetUp();
        if (c.prepare) c.prepare(*this);
        RunStartup(c.scene);
        EXPECT_NE(FatalError().find(c.error), std::string::npos) << c.name << ": " << FatalError();
    }
}

TEST_F(StartupTest, BrokenShippedFilesAreNamedFatalErrorsNotExceptions) {
    struct Case {
        const char* name;
        std::function<void(StartupTest&)> prepare;
        // For a settings fault these are the asset and the key, so the error must lead to the
        // exact value and not just to the file.
        std::vector<const char*> named;  // all in the error
    };
    const std::vector<Case> cases{
        {"first scene not JSON",
         [](StartupTest& t) { t.dir_.Write("resources/Scenes/First.scene", "{ \"objects\": [ "); },
         {"First"}},
        {"first scene missing",
         [](StartupTest& t) { std::filesystem::remove(t.dir_ / "resources/Scenes/First.scene"); },
         {"Scenes/First"}},
        {"settings value of the wrong type",
         [](StartupTest& t) {
             // A string stands where a boolean is expected. The override is merged over a valid
             // document, so this key is the only fault in the file.
             t.WriteCoreSettings({{"mvvmEnabled", "yes"}});
         },
         {"DravikSettings", "mvvmEnabled"}},
        {"package settings value of the wrong type",
         [](StartupTest& t) {
             t.WriteAssetSettings({{"defaultPackageName", 7}});
         },
         {"DravikAssetSettings", "defaultPackageName"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.prepare(*this);
        plat::LogCapture log;
        // Starts as true so that the check below passes only if the call really returned false; an
        // exception would leave it true and fail both checks.
        bool ok = true;
        // The qualified name is needed because the fixture's own RunStartup hides the free
        // function. This one takes the name of the first scene and has to turn a fault into a
        // false result.
        EXPECT_NO_THROW(ok = ore::RunStartup("Scenes/First"));
        EXPECT_FALSE(ok);
        for (const char* part : c.named)
            EXPECT_NE(FatalError().find(part), std::string::npos) << FatalError();
        EXPECT_TRUE(log.Contains("fatal start-up error"));
    }
}

TEST_F(StartupTest, TheHotUpdateRunsAsTheProgramRuns) {
    // Current() hands out one shared object by reference. It is put back to defaults before the
    // run and again at the end, so values cannot leak between tests.
    HotUpdateSettings::Current() = HotUpdateSettings{};
    // Only the release mode is overridden; playMode keeps the fixture's 0. Host in the checks
    // below therefore comes from the 2 given here, which shows which of the two settings decides
    // in this program.
    WriteAssetSettings(
        {{"releasesPlayMode", 2}, {"updatePackageName", "DefaultPackage"}, {"updateFinishWindow", "Home"}});
    RunStartup([] { StandardScene(); });
    const HotUpdateSettings& update = HotUpdateSettings::Current();
    EXPECT_EQ(update.updatePackageName, "DefaultPackage");
    EXPECT_EQ(update.playMode, plat::PlayMode::Host);
    EXPECT_EQ(update.initParameters.playMode, plat::PlayMode::Host);
    EXPECT_NE(update.initParameters.remoteServices, nullptr) << "a host update needs the remote host";
    EXPECT_EQ(update.updateFinishWindow, "Home");
    EXPECT_EQ(update.persistentDataPath, plat::ContentPaths::CacheDir())
        << "downloads go to the package cache";
    HotUpdateSettings::Current() = HotUpdateSettings{};
}

// For a given layer name, the container, the viewport entry and the panel root's level must lead
// to the same rectangle. Otherwise windows and panels of one level would sit under different
// parents.
TEST_F(StartupTest, WithAWindowManagerTheNineContainersAreThePanelLevels) {
    RunStartup([] { StandardScene(true); });
    ASSERT_TRUE(FatalError().empty()) << FatalError();
    plat::Canvas* canvas = Environment::UICanvas();
    auto* root = canvas->GetComponent<plat::PanelRoot>();
    ASSERT_NE(root, nullptr);
    for (std::string_view layer : plat::kWindowLayerNames) {
        plat::WindowContainer* container = ViewportContainer::Get(layer);
        ASSERT_NE(container, nullptr) << layer;
        EXPECT_EQ(container->gameObject()->name(), layer);
        EXPECT_EQ(container->gameObject()->parent(),
                  canvas->gameObject());  // the manager is on the UI canvas
        EXPECT_EQ(Viewport::Get(layer), container->gameObject()->rectTransform());
        // The level is dereferenced unchecked, so every window layer name must also be the name of
        // a panel level.
        EXPECT_EQ(root->LevelParent(*plat::PanelLevelFromName(layer)), Viewport::Get(layer));
    }
    // SceneOverlay is a panel level without a window layer of its own, so it has no parent here.
    EXPECT_EQ(root->LevelParent(plat::PanelLevel::SceneOverlay), nullptr);
    EXPECT_NE(canvas->gameObject()->transform()->Find("UIManager"), nullptr);
    EXPECT_NE(canvas->gameObject()->transform()->Find("Screen"), nullptr);

    // Shown on the next frame; input comes 100 ms (real time) after activation.
    plat::WindowContainer* view = ViewportContainer::View.Get();
    engine_->Step();
    EXPECT_TRUE(view->Activated());
    EXPECT_FALSE(view->Interactable());
    engine_->StepFrames(3);  // 50 ms
    EXPECT_FALSE(view->Interactable());
    // The delay runs on the real clock, so the test must really wait: 120 ms is past the 100 ms,
    // and the six frames after it give the engine turns in which to switch input on.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    engine_->StepFrames(6);
    EXPECT_TRUE(view->Interactable());
    auto* group = view->GetComponent<plat::CanvasGroup>();
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(group->ignoreParentGroups);
}

// A missing window manager is a warning and not a fatal error. Container lookups then give null
// while Viewport still answers, so code that needs only a parent rectangle works in both set-ups.
TEST_F(StartupTest, WithoutAWindowManagerThePanelKitBuildsItsOwnStretchedLayers) {
    plat::LogCapture log;
    RunStartup([] { StandardScene(false); });
    ASSERT_TRUE(FatalError().empty()) << FatalError();
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "Not found the GlobalWindowManager."));
    auto* root = Environment::UICanvas()->GetComponent<plat::PanelRoot>();
    ASSERT_NE(root, nullptr);
    for (std::string_view layer : plat::kWindowLayerNames) {
        EXPECT_EQ(ViewportContainer::Get(layer), nullptr);
        plat::RectTransform* rt = Viewport::Get(layer);
        ASSERT_NE(rt, nullptr) << layer;
        EXPECT_EQ(rt->gameObject()->name(), layer);
        EXPECT_EQ(rt->gameObject()->parent(), Environment::UICanvas()->gameObject());
        // Anchors from (0,0) to (1,1) with zero offsets make the layer cover its parent at any
        // size: on a 1920 by 1080 canvas the layer is 1920 by 1080 too.
        EXPECT_EQ(rt->anchorMin(), glm::vec2(0, 0));
        EXPECT_EQ(rt->anchorMax(), glm::vec2(1, 1));
        EXPECT_EQ(rt->offsetMin(), glm::vec2(0, 0));
        EXPECT_EQ(rt->offsetMax(), glm::vec2(0, 0));
        EXPECT_EQ(root->LevelParent(*plat::PanelLevelFromName(layer)), rt);
    }
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_EQ(plat::PanelKit::FindPanel<LoadingView>()->gameObject()->parent()->name(), "System");
}

TEST_F(StartupTest, APanelRootAlreadyPresentIsLeftAsItIs) {
    RunStartup([] {
        StandardScene(false);
        // The root is added before the launcher runs and stands outside the UI canvas. The
        // launcher must then build neither a UIManager nor a second root, and the viewport entries
        // stay empty.
        plat::GameObject::Create("ExistingRoot")->AddComponent<plat::PanelRoot>();
    });
    ASSERT_TRUE(FatalError().empty()) << FatalError();
    EXPECT_EQ(plat::GameObject::Find("UIManager"), nullptr);
    EXPECT_EQ(Environment::UICanvas()->GetComponent<plat::PanelRoot>(), nullptr);
    EXPECT_EQ(Viewport::Scene.Get(), nullptr);
}

TEST_F(StartupTest, SecondCallsChangeNothing) {
    plat::LogCapture log;
    RunStartup([] { StandardScene(); });
    plat::GameObject* driver = Environment::Driver();
    Environment::Initialize();
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "Dravik Framework 'Environment' is initialized !"));
    EXPECT_EQ(Environment::Driver(), driver);
    LauncherEnvironment::InitializeLauncher();  // silent
    EXPECT_EQ(plat::GameObject::FindObjectsOfType<plat::PanelManager>().size(), 1u);

    // A second launch message is not handled: one task, one outcome.
    Environment::Messenger().Publish(LaunchCompleteMessage{plat::Ref<plat::Object>(driver)});
    ASSERT_TRUE(StepUntilAnnounced());
    // StepUntilAnnounced stops soon after the first outcome. These frames give a second task, if
    // one had started, time to announce itself and raise the count.
    engine_->StepFrames(5);
    EXPECT_EQ(successes_, 1);
    int started = 0;
    for (const auto& e : log.Entries()) started += e.message == "The task has started.";
    EXPECT_EQ(started, 1);
    EXPECT_EQ(LoadingView::OpenCount(), 1);
    EXPECT_EQ(plat::EventBus::HandlerCount<InitializePackageSuccessMessage>(), 1u);  // the Logo handler, kept
}

TEST_F(StartupTest, TheSettingsAreCorrectedOnFirstLoadAndLoggedWithSecretsMasked) {
    WriteCoreSettings({{"serverAddress", "https://example.test/"}, {"apiKey", "s3cr3t"}});
    // Two values need correcting: the empty package name becomes DefaultPackage, and playMode 3
    // becomes EditorSimulation.
    WriteAssetSettings({{"defaultPackageName", ""}, {"playMode", 3}, {"releasesPlayMode", 0}});
    plat::LogCapture log;
    RunStartup([] { StandardScene(); });
    EXPECT_EQ(AssetPackageEnvironment::Settings().defaultPackageName, "DefaultPackage");
    EXPECT_EQ(AssetPackageEnvironment::Settings().playMode, plat::PlayMode::EditorSimulation);
    EXPECT_TRUE(plat::AssetPackages::HasPackage("DefaultPackage"));
    EXPECT_EQ(plat::AssetPackages::DefaultPackage()->Name(), "DefaultPackage");
    EXPECT_FALSE(log.Contains("s3cr3t"));
    // Masking goes by key and reaches objects inside objects and inside arrays; a capital letter
    // in the key does not prevent it, and a key such as url keeps its value.
    nlohmann::json masked = MaskSecrets(
        {{"apiKey", "a"}, {"nested", {{"Password", "b"}}}, {"list", {{{"token", "c"}}}}, {"url", "d"}});
    // The JSON library keeps object keys sorted, which is why list comes before nested here
    // although it was written after it.
    EXPECT_EQ(masked.dump(),
              R"({"apiKey":"***","list":[{"token":"***"}],"nested":{"Password":"***"},"url":"d"})");
}

TEST_F(StartupTest, AnUnsupportedPlayModeAnnouncesOneErrorFromTheDriver) {
    // The fixture's playMode 0 is left alone, so the error shows again that the release mode is
    // the one used.
    WriteAssetSettings({{"releasesPlayMode", 4}});
    plat::LogCapture log;
    RunStartup([] { StandardScene(); });
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_EQ(errors_, 1);
    // One failure is sent once on the messenger and once on the event bus, so each counter must
    // read exactly 1.
    EXPECT_EQ(busErrors_, 1);
    EXPECT_EQ(successes_, 0);
    EXPECT_TRUE(SentByDriver(errorSenders_.at(0)));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "The play mode 4 is not supported"));
    EXPECT_TRUE(log.Contains("The task has been finished."));
    EXPECT_TRUE(plat::PanelKit::OpenPanels().empty());
    EXPECT_NE(FatalError().find("the asset package DefaultPackage cannot start"), std::string::npos)
        << FatalError();
}

TEST_F(StartupTest, AFailedInitialisationAnnouncesOneErrorAndNoPanelOpens) {
    // SetUp writes the package only under the source folder, while the content folder is a
    // different path with nothing in it, so offline mode finds no manifest.
    WriteAssetSettings({{"releasesPlayMode", 1}});  // offline, but no built package in the content folder
    plat::LogCapture log;
    RunStartup([] { StandardScene(); });
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(busErrors_, 1);
    EXPECT_EQ(successes_, 0);
    EXPECT_TRUE(SentByDriver(errorSenders_.at(0)));
    EXPECT_EQ(log.Count(plat::LogLevel::Warning) > 0, true);
    EXPECT_TRUE(log.Contains("The task has completed."));
    EXPECT_TRUE(plat::PanelKit::OpenPanels().empty());
    EXPECT_EQ(LoadingView::OpenCount(), 0);
    // A package that cannot start stops the program with one named fatal error (the cause: the missing file).
    EXPECT_NE(FatalError().find("the asset package DefaultPackage cannot start: "), std::string::npos)
        << FatalError();
    EXPECT_NE(FatalError().find("manifest.json"), std::string::npos) << FatalError();
    EXPECT_TRUE(
        log.Contains(plat::LogLevel::Error, "fatal start-up error: the asset package DefaultPackage"));
}

TEST_F(StartupTest, PackageSettingsAreReReadAndABlankLocalizationPathAddsNoProvider) {
    // This copy lies in the package and not in the resources folder, so it can be read only once
    // the package works. Its localization path is two spaces, which must count as blank.
    dir_.Write(
        "src/DefaultPackage/DravikAssetSettings.asset",
        R"({"$type":"AssetPackageSettingsData","playMode":0,"localizationDataPath":"  ","updateFinishWindow":"Home"})");
    plat::LogCapture log;
    RunStartup([] { StandardScene(); });
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_EQ(successes_, 1);
    EXPECT_TRUE(log.Contains("Re-read the asset settings from the package: Succeed"));
    // The settings in the resources folder do not set this value, so it can only have come from
    // the package's copy.
    EXPECT_EQ(AssetPackageEnvironment::Settings().updateFinishWindow, "Home");
    EXPECT_EQ(plat::Localization::Current().ProviderCount(), 2u);  // only the built-in ones
    EXPECT_NE(plat::PanelKit::FindPanel<LoadingView>(), nullptr);
}

// The fixture's package holds panels and aliases but no settings asset, so the values from the
// resources folder must stay in force.
TEST_F(StartupTest, WithoutSettingsInThePackageNothingIsReRead) {
    plat::LogCapture log;
    RunStartup([] { StandardScene(); });
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_FALSE(log.Contains("Re-read the asset settings"));
    EXPECT_EQ(AssetPackageEnvironment::Settings().localizationDataPath, "Assets/Loc");
}

TEST_F(StartupTest, WithThePanelLoaderSwitchedOffLogoOpensThroughTheKitsOwnLoader) {
    // Only the loader pool changes: the package still starts and the panels must still open, now
    // through the pool the kit brings along.
    WriteCoreSettings({{"panelLoaderEnabled", false}});
    RunStartup([] { StandardScene(); });
    ASSERT_TRUE(StepUntilAnnounced());
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(dynamic_cast<PackagePanelLoaderPool*>(&plat::PanelKit::LoaderPool()), nullptr);
    EXPECT_NE(plat::PanelKit::FindPanel<LoadingView>(), nullptr);
}

}  // namespace
