#pragma once
// A start-up in a temporary content folder: built-in resources (settings, launcher template), a source
// package "DefaultPackage" with the first panels (editor-simulation mode by default), a fresh engine, the
// start-up hooks registered, and counters of the package messages on the messenger and the event bus.
#include "framework/startup/AssetPackageEnvironment.hpp"
#include "framework/startup/Environment.hpp"
#include "framework/startup/StartupHooks.hpp"
#include "framework/startup/StartupMessages.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/http/Http.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Startup.hpp"
#include "tests/framework/startup/LoadingView.hpp"
#include "tests/platform/assets/AssetFixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <thread>

namespace ore::test {

inline void ResetEverything() {
    plat::Startup::ResetForTests();
    plat::EventBus::ResetForTests();
    plat::PanelKit::ResetForTests();
    ResetStartupForTests();
    LoadingView::ResetForTests();
    AssetSystemReset::Reset();
    plat::Http::ResetForTests();
}

class StartupTest : public ::testing::Test {
public:
    // Start-up faults are logged as errors, and a chain still running when a test ends is cancelled.
    plat::LogCapture expectedErrors_;
    AssetTempDir dir_{"startup"};
    std::unique_ptr<plat::Engine> engine_;
    int successes_ = 0;
    int errors_ = 0;     // on the messenger
    int busErrors_ = 0;  // on the typed event bus
    std::vector<MessageSender> errorSenders_;

    void SetUp() override {
        ResetEverything();
        WriteCoreSettings({});
        WriteAssetSettings({});
        WritePackage(dir_, "src/DefaultPackage/");
        dir_.Write("resources/UI/Launcher/Launcher.template",
                   nlohmann::json{{"name", "Launcher"}, {"children", {CameraObject(), UICanvasObject(true)}}}
                       .dump());
        for (bool manager : {true, false}) {
            auto doc = nlohmann::json{
                {"$type", "Scene"},
                {"name", "First"},
                {"objects", {{{"name", "Root"}, {"children", {CameraObject(), UICanvasObject(manager)}}}}}};
            dir_.Write(manager ? "resources/Scenes/First.scene" : "resources/Scenes/NoManager.scene",
                       doc.dump());
        }
        plat::ContentPaths::SetContentDir(dir_ / "content");
        plat::ContentPaths::SetSourcePackagesDir(dir_ / "src");
        plat::ContentPaths::SetCacheDir(dir_ / "cache");
        plat::Resources::SetRoot(dir_ / "resources");
        engine_ = std::make_unique<plat::Engine>();
        plat::SceneManager::SetDocumentSource(std::make_shared<ContentDocumentSource>());
        RegisterStartupComponents();
        LoadingView::Register();
        RegisterStartupHooks();
        Environment::Messenger().Subscribe<InitializePackageSuccessMessage>(
            [this](const InitializePackageSuccessMessage&) { ++successes_; });
        Environment::Messenger().Subscribe<InitializePackageErrorMessage>(
            [this](const InitializePackageErrorMessage& m) {
                ++errors_;
                errorSenders_.push_back(m.Sender);
            });
        plat::EventBus::Register<InitializePackageErrorMessage>(
            [this](const InitializePackageErrorMessage&) { ++busErrors_; });
    }
    void TearDown() override {
        engine_.reset();
        ResetEverything();
    }

    static nlohmann::json CameraObject(const std::string& tag = "MainCamera") {
        return {{"name", "Main Camera"}, {"tag", tag}, {"components", {{{"$type", "Camera"}}}}};
    }
    static nlohmann::json UICanvasObject(bool manager) {
        nlohmann::json comps = {
            {{"$type", "Canvas"}}, {{"$type", "CanvasScaler"}}, {{"$type", "GraphicRaycaster"}}};
        if (manager) comps.push_back({{"$type", "GlobalWindowManager"}});
        return {{"name", "UICanvas"},
                {"tag", "UICanvas"},
                {"rectTransform", nlohmann::json::object()},
                {"components", comps}};
    }
    static void WritePackage(const AssetTempDir& dir, const std::string& root) {
        dir.Write(root + "Assets/GUI/Logo.template", R"({"name":"Logo","components":[{"$type":"Logo"}]})");
        dir.Write(root + "Assets/GUI/LoadingView.template",
                  R"({"name":"LoadingView","components":[{"$type":"LoadingView"}]})");
        dir.Write(root + "aliases.json",
                  R"({"Logo":"Assets/GUI/Logo.template","LoadingView":"Assets/GUI/LoadingView.template"})");
    }
    void WriteCoreSettings(const nlohmann::json& overrides) {
        nlohmann::json s = {{"$type", "SettingsData"}};
        if (overrides.is_object()) s.update(overrides);
        dir_.Write("resources/DravikSettings.asset", s.dump());
    }
    void WriteAssetSettings(const nlohmann::json& overrides) {
        nlohmann::json s = {{"$type", "AssetPackageSettingsData"},
                            {"playMode", 0},
                            {"releasesPlayMode", 0},
                            {"defaultPackageName", "DefaultPackage"},
                            {"localizationDataPath", "Assets/Loc"}};
        if (overrides.is_object()) s.update(overrides);
        dir_.Write("resources/DravikAssetSettings.asset", s.dump());
    }

    // The scene of a test, built in code: the first two phases run before, the launcher after.
    void RunStartup(const std::function<void()>& buildScene) {
        plat::Startup::Run(plat::StartupPhase::AfterCodeLoad);
        plat::Startup::Run(plat::StartupPhase::BeforeSceneLoad);
        if (buildScene) buildScene();
        plat::Startup::Run(plat::StartupPhase::AfterSceneLoad);
    }
    // A scene like the shipped one: a main camera under a parent, the UI canvas with the window manager.
    static void StandardScene(bool manager = true) {
        plat::SceneManager::LoadScene(manager ? "Scenes/First" : "Scenes/NoManager");
    }
    // Frames (with real time for loopback requests) until the package start-up has announced its outcome.
    bool StepUntilAnnounced(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && successes_ + errors_ == 0; ++i) {
            engine_->Step();
            if (i > 5) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine_->StepFrames(2);
        return successes_ + errors_ > 0;
    }
};

}  // namespace ore::test
