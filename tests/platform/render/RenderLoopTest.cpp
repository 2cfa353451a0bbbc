/*
 * Registers drawers with the render loop, runs frames through the draw hook and by a direct call,
 * and compares the order in which the drawers ran. RenderLoop and FrameHooks are reached through
 * static calls and keep their registrations between them, so the test resets both at its start and
 * again at its end.
 */
#include "platform/core/FrameHooks.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat {
namespace {

TEST(RenderLoop, DrawsDrawersByOrderBetweenBeginAndEnd) {
    FrameHooks::ResetForTests();
    RenderLoop::ResetForTests();
    auto renderer = CreateHeadlessRenderer(16, 16);
    std::vector<std::string> calls;
    RenderLoop::AddDrawer(10, [&](Renderer&) { calls.push_back("ui"); });
    // Order 0 draws before order 10 although it was added later. The two drawers of order 10 keep
    // the order in which they were added.
    const int world = RenderLoop::AddDrawer(0, [&](Renderer&) { calls.push_back("world"); });
    RenderLoop::AddDrawer(10, [&](Renderer& r) {
        calls.push_back("ui2");
        r.FillRect({0, 0, 16, 16}, Color::White());
    });
    FrameHooks::RunDraw();  // nothing installed yet
    EXPECT_TRUE(calls.empty());

    RenderLoop::Install(renderer.get());
    RenderLoop::Install(renderer.get());  // the hook once only
    EXPECT_EQ(RenderLoop::Current(), renderer.get());
    FrameHooks::RunDraw();
    // Had the second Install added another hook, the three names would appear twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "ui", "ui2"}));

    RenderLoop::RemoveDrawer(world);
    calls.clear();
    renderer->SetDrawingEnabled(true);
    // Draws directly, without going through FrameHooks, and must still leave out the removed
    // drawer.
    RenderLoop::DrawFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"ui", "ui2"}));

    RenderLoop::ResetForTests();
    FrameHooks::ResetForTests();
    EXPECT_EQ(RenderLoop::Current(), nullptr);
}

}  // namespace
}  // namespace plat
