/*
 * Lets UI tests place widgets by pixel and drive them with made-up pointer events. The engine is
 * built with the fixture, but canvas_ stays null until SetUp runs, so a derived fixture that
 * overrides SetUp must call this one before it adds widgets. Events go straight to the
 * EventSystem, whose state is shared between tests and is therefore reset both before and after
 * each one.
 */
#pragma once
// A headless engine with one screen-space UI canvas (raycaster on) and helpers to build widgets on it.
#include "platform/scene/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"

#include <gtest/gtest.h>

namespace plat::test {

class UiTest : public ::testing::Test {
protected:
    UiTest() : engine_(std::make_unique<HeadlessHost>(400, 300)) {}
    void SetUp() override {
        EventSystem::ResetForTests();
        Screen::SetSafeArea(std::nullopt);
        canvas_ = MakeCanvas("UICanvas", 0);
    }
    void TearDown() override { EventSystem::ResetForTests(); }

    static Canvas* MakeCanvas(const std::string& name, int order, bool raycaster = true) {
        GameObject* g = GameObject::CreateUI(name);
        auto* c = g->AddComponent<Canvas>();
        c->sortingOrder = order;
        if (raycaster) g->AddComponent<GraphicRaycaster>();
        return c;
    }
    // An image at (x, y) (bottom-left, screen pixels) of size (w, h) under `parent`.
    static Image* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* g = GameObject::CreateUI(name, parent);
        RectTransform* rt = g->rectTransform();
        // With both anchors and the pivot at the parent's bottom-left corner, the size delta is
        // the size itself and the position counts from that corner. A box at (120, 30) in a panel
        // at (20, 20) therefore starts at (140, 50) on screen.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return g->AddComponent<Image>();
    }
    void Pointer(PlatformEvent::Kind kind, float x, float y, int button = 0) {
        PlatformEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = button;
        EventSystem::Process(e);
    }
    void Down(float x, float y) { Pointer(PlatformEvent::Kind::PointerDown, x, y); }
    void Up(float x, float y) { Pointer(PlatformEvent::Kind::PointerUp, x, y); }
    void MoveTo(float x, float y) { Pointer(PlatformEvent::Kind::PointerMove, x, y); }

    Engine engine_;
    Canvas* canvas_ = nullptr;
};

}  // namespace plat::test
