#pragma once
// A headless engine with the launcher's cameras and canvases stored in Environment: a perspective main camera
// looking down onto the ground, a screen-space UI canvas, and helpers to build rects and images under it.
#include "framework/startup/Environment.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ore::test {

class WidgetTest : public ::testing::Test {
protected:
    static constexpr int kScreenW = 400;
    static constexpr int kScreenH = 300;

    WidgetTest() : engine_(std::make_unique<plat::HeadlessHost>(kScreenW, kScreenH)) {}

    void SetUp() override {
        plat::EventSystem::ResetForTests();
        plat::Screen::SetSafeArea(std::nullopt);
        Environment::ResetForTests();
        plat::GameObject* cam = plat::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 10, -10});
        cam->transform()->SetEulerAngles({45, 0, 0});
        mainCamera_ = cam->AddComponent<plat::Camera>();
        Environment::SetMainCamera(mainCamera_);
        Environment::SetUICamera(mainCamera_);
        plat::GameObject* ui = plat::GameObject::CreateUI("UICanvas");
        canvas_ = ui->AddComponent<plat::Canvas>();
        ui->AddComponent<plat::GraphicRaycaster>();
        canvas_->UpdateLayout();
        Environment::SetUICanvas(canvas_);
    }
    void TearDown() override {
        Environment::ResetForTests();
        plat::EventSystem::ResetForTests();
        plat::Screen::SetSafeArea(std::nullopt);
        plat::Screen::SetSizeOverride(std::nullopt);
    }

    // A rect of size (w, h) at (x, y) (its lower-left corner, in the parent's rect) under `parent`.
    static plat::GameObject* Rect(const std::string& name, plat::GameObject* parent, float x, float y,
                                  float w, float h) {
        plat::GameObject* g = plat::GameObject::CreateUI(name, parent);
        plat::RectTransform* rt = g->rectTransform();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return g;
    }

    plat::Engine engine_;
    plat::Camera* mainCamera_ = nullptr;
    plat::Canvas* canvas_ = nullptr;
};

}  // namespace ore::test
