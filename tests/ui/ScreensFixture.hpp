#pragma once
// The screens over the built DefaultPackage (build tree, art included): a headless 1080x1920 engine, a UI
// canvas with the panel root and one layer per level, the package's panel loader and sprites, the shipped
// design tables, and helpers that tap a button through the pointer path (down and up at its centre).
#include "config/Benrow.hpp"
#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "framework/startup/StartupHooks.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/ContentPaths.hpp"
#include "platform/assets/PackageControllers.hpp"
#include "platform/assets/PackageFiles.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/panels/PanelRoot.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Template.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PackageSprites.hpp"
#include "platform/ui/RectTransformUtility.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UIDraw.hpp"
#include "ui/screen/ScreenComponents.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace ore::test {

inline std::filesystem::path BuiltPackageDir() {
    return std::filesystem::path(ORE_BINARY_DIR) / "content/packages/DefaultPackage";
}

// The package's panel loader, with templates made in code for the screens other work has not shipped yet.
class StandInPool : public plat::PanelLoaderPool {
public:
    static std::map<std::string, std::function<plat::TemplatePtr()>>& StandIns() {
        static std::map<std::string, std::function<plat::TemplatePtr()>> s;
        return s;
    }

protected:
    struct Loader : plat::IPanelLoader {
        ResourcesPanelLoader inner;
        plat::TemplatePtr LoadPanel(plat::PanelSearch& s) override {
            auto it = StandIns().find(plat::PanelLocation(s));
            return it != StandIns().end() ? it->second() : inner.LoadPanel(s);
        }
        void LoadPanelAsync(plat::PanelSearch& s, std::function<void(plat::TemplatePtr)> done) override {
            done(LoadPanel(s));
        }
        void Unload() override { inner.Unload(); }
    };
    std::unique_ptr<plat::IPanelLoader> CreatePanelLoader() override { return std::make_unique<Loader>(); }
};

class ScreensTest : public ::testing::Test {
protected:
    std::unique_ptr<plat::Engine> engine_;
    std::shared_ptr<plat::AssetPackage> package_;
    plat::Canvas* canvas_ = nullptr;

    void SetUp() override {
        Reset();
        engine_ = std::make_unique<plat::Engine>(std::make_unique<plat::HeadlessHost>(1080, 1920));
        Benrow::SetLoader(DirectorySheetLoader(BuiltPackageDir() / "Assets/MorvaneAssets/Packages/Sheets"));
        Benrow::Load();
        package_ = plat::AssetPackages::CreatePackage("DefaultPackage");
        plat::PackageInitParameters params;
        params.playMode = plat::PlayMode::Offline;
        params.root = BuiltPackageDir();
        auto init = package_->Initialize(params);
        for (int i = 0; i < 100 && !init->IsDone(); ++i) plat::AssetPackages::Update();
        ASSERT_TRUE(init->Succeeded()) << init->Error();
        plat::AssetPackages::SetDefaultPackage(package_);
        RegisterStartupComponents();
        RegisterScreenComponents();
        PackagePanelLoaderPool::InitializeLoader(package_);
        plat::Image::SetSpriteResolver(plat::PackageSpriteResolver(package_));
        plat::Audio::SetClipSource(plat::PackageFiles(package_));
        plat::Animator::SetControllerResolver(plat::PackageControllers(package_));
        BuildCanvas();
    }
    void TearDown() override {
        engine_.reset();
        Reset();
    }
    // Opens of `name` get an empty, inactive template of that name.
    static void StandIn(const std::string& name) {
        StandInPool::StandIns()[name] = [name] {
            auto t = plat::Template::Create(name, true);
            t->Root()->SetActive(false);
            return t;
        };
        plat::PanelKit::SetLoaderPool(std::make_unique<StandInPool>());
    }
    static void Reset() {
        StandInPool::StandIns().clear();
        plat::PanelKit::ResetForTests();
        plat::EventBus::ResetForTests();
        plat::EventSystem::ResetForTests();
        plat::DelayedActions::ResetForTests();
        plat::Screen::SetSafeArea(std::nullopt);
        PackagePanelLoaderPool::ResetForTests();
        plat::AssetPackages::ResetForTests();
        plat::Image::SetSpriteResolver(nullptr);
        plat::Audio::ResetForTests();
        plat::Animator::SetControllerResolver(nullptr);
        Benrow::ResetForTests();
    }

    void BuildCanvas() {
        plat::GameObject* g = plat::GameObject::CreateUI("UICanvas");
        canvas_ = g->AddComponent<plat::Canvas>();
        auto* scaler = g->AddComponent<plat::CanvasScaler>();
        g->AddComponent<plat::GraphicRaycaster>();
        auto* root = g->AddComponent<plat::PanelRoot>();
        root->canvas = canvas_;
        root->canvasScaler = scaler;
        for (int i = 0; i < plat::kPanelLevelCount; ++i) {
            plat::GameObject* layer = plat::GameObject::CreateUI(std::string(plat::kPanelLevelNames[i]), g);
            layer->AddComponent<plat::CanvasGroup>();
            plat::RectTransform* rt = layer->rectTransform();
            rt->SetAnchorMin({0, 0});
            rt->SetAnchorMax({1, 1});
            rt->SetSizeDelta({0, 0});
            root->SetLevelParent(static_cast<plat::PanelLevel>(i), rt);
        }
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    // Frames of 1/60 s until `seconds` of frame time have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    static plat::PlatformEvent PointerEvent(plat::PlatformEvent::Kind kind, glm::vec2 p) {
        plat::PlatformEvent e;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        return e;
    }
    // The screen point at the centre of an object's rectangle.
    static glm::vec2 CentreOf(plat::GameObject* g) {
        plat::UIDraw::UpdateLayout();
        auto c = g->rectTransform()->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A tap as a player makes it: pointer move, down and up at the centre of the object, injected into the
    // engine and delivered by the next frame's platform-event phase (the frame runs).
    void Tap(plat::GameObject* g) { TapAt(CentreOf(g)); }
    void TapAt(glm::vec2 p) {
        using K = plat::PlatformEvent::Kind;
        for (K k : {K::PointerMove, K::PointerDown, K::PointerUp}) engine_->InjectEvent(PointerEvent(k, p));
        Step();
    }
    // The same tap handed to the UI's pointer at once, outside any frame.
    static void TapNow(plat::GameObject* g) {
        using K = plat::PlatformEvent::Kind;
        const glm::vec2 p = CentreOf(g);
        for (K k : {K::PointerMove, K::PointerDown, K::PointerUp})
            plat::EventSystem::Process(PointerEvent(k, p));
    }
    template <typename T>
    void Tap(const plat::Ref<T>& c) {
        ASSERT_TRUE(c);
        Tap(c->gameObject());
    }
};

}  // namespace ore::test
