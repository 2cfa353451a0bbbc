/*
 * Builds a complete tutorial environment for each test and takes it down again. A test calls
 * MakeManager, initializes the manager with its configurations, and then drives it with triggers,
 * flags, clicks and cover taps, calling Frames so that the engine can act on them. The scripted
 * binding stands between the two: a running step opens a dialog through it, and a recorded tap
 * makes the step's ClickDialog condition true. Much of the state involved is global to the
 * process, so it is reset both before and after a test.
 */
#pragma once
// A headless game for the tutorial: the saved-state test bed, an engine, the UI canvas with its "Screen"
// layer and a "View" layer under it, the shipped built-in resources and the shipped "DefaultPackage" (read
// from the source folder), and a manager object carrying GuidanceManager, a scripted UI binding and the real
// saver. Frames advance 1/60 s each.
#include "tests/state/StateFixture.hpp"

#include "framework/startup/ResourceLoader.hpp"
#include "guide/GuidanceConfigJson.hpp"
#include "guide/GuidanceManager.hpp"
#include "guide/GuideComponents.hpp"
#include "guide/GuideInteraction.hpp"
#include "guide/GuideStartup.hpp"
#include "guide/SimpleGuideSaver.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/ContentPaths.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UIComponents.hpp"
#include "platform/ui/UIDraw.hpp"

#include <filesystem>

namespace ore::test {

// The UI binding of the tests: records dialog lines and answers ClickDialog from taps the test makes.
class ScriptedGuideUI final : public plat::Component, public Lintor::IGuideUI {
public:
    // Must be set before the manager asks for it; MakeManager does so.
    plat::Canvas* canvas = nullptr;
    std::vector<int> lines;
    bool dialogOpen = false;
    // The group and step that were current at the last tap. No step has index -1, so ClickDialog
    // answers false until there has been a tap.
    std::pair<std::string, int> tapped{"", -1};

    plat::Canvas* UICanvas() const override { return canvas; }
    plat::Camera* UICamera() const override { return nullptr; }
    plat::Camera* WorldCamera() const override { return nullptr; }
    Lintor::Result ShowDialog(const Lintor::Params& p) override {
        lines.push_back(Lintor::IntArg(p, 0));
        dialogOpen = true;
        auto* m = Lintor::GuidanceManager::Instance();
        // Registered anew for each dialog, replacing the previous function. The lambda holds
        // `this`, so it may be called only while this component exists.
        m->FunctionResolver->RegisterFunction(
            "ClickDialog", [this](const Lintor::Params& q) -> Lintor::Result {
                // The group arrives as an integer but is remembered as text, hence the conversion.
                // After a tap at step 2 of group 1001, ClickDialog(1001, 2) is true and
                // ClickDialog(1001, 3) stays false until the next tap, so an old tap cannot
                // complete a later step.
                return std::to_string(Lintor::IntArg(q, 0)) == tapped.first &&
                       Lintor::IntArg(q, 1) == tapped.second;
            });
        return true;
    }
    Lintor::Result CloseDialog(const Lintor::Params&) override {
        dialogOpen = false;
        return true;
    }
    Lintor::Result ShowUI(const Lintor::Params&) override { return true; }
    Lintor::Result CloseUI(const Lintor::Params&) override { return true; }
    // Ignores which panel is asked for and reports on the dialog alone.
    Lintor::Result IsUIActive(const Lintor::Params&) override { return dialogOpen; }
    // Answers at once, so no test spends frames on a wait.
    Lintor::Result WaitForSeconds(const Lintor::Params&) override { return true; }
    // A tap on the dialog's cover while the group is where it is now.
    void TapCover() {
        auto* m = Lintor::GuidanceManager::Instance();
        // The position is copied at the moment of the tap. With no current group the previous tap
        // is kept.
        if (m->CurrentGroup) tapped = {m->CurrentGroup->GroupId, m->CurrentGroup->CurrentStepIndex};
    }
};

// Package operations advance only through Update. The limit of 1000 rounds keeps a stuck operation
// from hanging the test, so callers must check the outcome themselves.
inline void RunUntilDone(const plat::AsyncOperation& op) {
    for (int i = 0; i < 1000 && op.Status() == plat::OperationStatus::Processing; ++i)
        plat::AssetPackages::Update();
}

class GuideTest : public StateTest {
protected:
    static constexpr int kWidth = 1080, kHeight = 1920;

    void SetUp() override {
        StateTest::SetUp();
        // Clears whatever an earlier test in the same process left behind, before anything is
        // registered or loaded.
        ResetGuide();
        Lintor::RegisterGuideComponents();
        plat::RegisterUIComponents();
        plat::Resources::SetRoot(std::filesystem::path(ORE_SOURCE_DIR) / "content/resources");
        auto package = plat::AssetPackages::CreatePackage("DefaultPackage");
        plat::PackageInitParameters params;
        params.playMode = plat::PlayMode::EditorSimulation;
        params.root = std::filesystem::path(ORE_SOURCE_DIR) / "content/packages/DefaultPackage";
        auto init = package->Initialize(params);
        RunUntilDone(*init);
        // Fatal: without the package the rest of the set-up has nothing to load from. `engine_` is
        // then still null, which TearDown tolerates.
        ASSERT_TRUE(init->Succeeded()) << init->Error();
        plat::AssetPackages::SetDefaultPackage(package);

        engine_ = std::make_unique<plat::Engine>(std::make_unique<plat::HeadlessHost>(kWidth, kHeight));
        plat::GameObject* canvasObject = plat::GameObject::CreateUI("UICanvas");
        canvas_ = canvasObject->AddComponent<plat::Canvas>();
        canvasObject->AddComponent<plat::GraphicRaycaster>();
        // View is created before Screen and is therefore the earlier sibling, which puts the
        // Screen layer on top of it.
        view_ = Layer("View");
        screen_ = Layer("Screen");
        // Computes the rectangles now, so positions are usable before the first frame.
        canvas_->UpdateLayout();
    }
    // Undoes SetUp in reverse: the engine goes while the static services still hold their state,
    // then those are reset, and the saved-state base comes last.
    void TearDown() override {
        engine_.reset();
        ResetGuide();
        StateTest::TearDown();
    }
    static void ResetGuide() {
        Lintor::GuidanceManager::ResetForTests();
        plat::EventSystem::ResetForTests();
        plat::UIDraw::ResetForTests();
        plat::RenderLoop::ResetForTests();
        plat::DelayedActions::ResetForTests();
        plat::AssetPackages::ResetForTests();
        plat::Resources::ResetForTests();
        plat::ContentPaths::ResetForTests();
    }

    plat::GameObject* Layer(const std::string& name) {
        plat::GameObject* g = plat::GameObject::CreateUI(name, canvas_->gameObject());
        Stretch(g->rectTransform());
        return g;
    }
    // Anchors on the parent's corners with zero offsets fill the parent at any size.
    static void Stretch(plat::RectTransform* rt) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    // A button of the View layer centred at (x, y) screen pixels.
    plat::Button* MakeButton(const std::string& name, float x, float y, float w, float h, int* clicks) {
        plat::GameObject* g = plat::GameObject::CreateUI(name, view_);
        auto* rt = g->rectTransform();
        // Both anchors sit at the parent's origin, so the position counts from there. A 220 by 220
        // button at (430, 200) covers 320 to 540 across and 90 to 310 upwards.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        g->AddComponent<plat::Image>()->color = plat::Color::Bytes(60, 150, 90);
        auto* button = g->AddComponent<plat::Button>();
        // `clicks` is kept as a pointer and must outlive the button.
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // The manager object as the game supplies it.
    Lintor::GuidanceManager* MakeManager() {
        // The manager is added last, when the binding and the saver are already on its object. The
        // caller still has to call Initialize.
        plat::GameObject* g = plat::GameObject::Create("GuidanceManager");
        ui_ = g->AddComponent<ScriptedGuideUI>();
        ui_->canvas = canvas_;
        g->AddComponent<Lintor::SimpleGuideSaver>();
        return g->AddComponent<Lintor::GuidanceManager>();
    }
    static std::vector<Lintor::GuidanceConfig> ShippedConfigs() {
        return Lintor::LoadGuidanceConfigs().value();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    void Click(float x, float y) {
        // Press and release at the same point with no frame between them, so the whole click has
        // been processed on return.
        for (auto kind : {plat::PlatformEvent::Kind::PointerDown, plat::PlatformEvent::Kind::PointerUp}) {
            plat::PlatformEvent e;
            e.kind = kind;
            e.x = x;
            e.y = y;
            plat::EventSystem::Process(e);
        }
    }
    // Reads the stored progress, not the manager's current group, so it also works after the group
    // has ended or before it is restored.
    int SavedStep(const std::string& group) { return GuideHandler::Instance().GetData(group).StepIndex; }

    std::unique_ptr<plat::Engine> engine_;
    plat::Canvas* canvas_ = nullptr;
    plat::GameObject* view_ = nullptr;
    plat::GameObject* screen_ = nullptr;
    ScriptedGuideUI* ui_ = nullptr;
};

}  // namespace ore::test
