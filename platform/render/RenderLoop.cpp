/*
 * Keeps one process-wide state: the renderer, the clear colour, a sorted drawer list and the id of
 * the frame hook. Install connects DrawFrame to the frame loop's draw hooks, and DrawFrame then
 * runs the drawers between BeginFrame and EndFrame.
 */
#include "platform/render/RenderLoop.hpp"

#include "platform/core/FrameHooks.hpp"

#include <algorithm>
#include <vector>
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

struct Entry {
    int id;
    int order;
    RenderLoop::Drawer drawer;
};

struct LoopState {
    Renderer* renderer = nullptr;
    Color clear = Color::Black();
    std::vector<Entry> drawers;  // kept sorted by order, stable for equal orders
    int lastId = 0;
    int hook = 0;
};

LoopState& State() {
    static LoopState s;
    return s;
}

}  // namespace

void RenderLoop::Install(Renderer* renderer, Color clear) {
    LoopState& s = State();
    s.renderer = renderer;
    s.clear = clear;
    // Dropping the old hook first keeps a second Install from drawing each frame twice.
    if (s.hook) FrameHooks::Remove(s.hook);
    s.hook = FrameHooks::AddDraw([] { DrawFrame(); });
}

Renderer* RenderLoop::Current() {
    return State().renderer;
}

int RenderLoop::AddDrawer(int order, Drawer drawer) {
    LoopState& s = State();
    const int id = ++s.lastId;
    // upper_bound lands after equal orders: adding order 5 to 0, 5, 10 inserts before the 10.
    auto pos = std::upper_bound(s.drawers.begin(), s.drawers.end(), order,
                                [](int o, const Entry& e) { return o < e.order; });
    s.drawers.insert(pos, Entry{id, order, std::move(drawer)});
    return id;
}

void RenderLoop::RemoveDrawer(int id) {
    std::erase_if(State().drawers, [id](const Entry& e) { return e.id == id; });
}

void RenderLoop::DrawFrame() {
    LoopState& s = State();
    Renderer* r = s.renderer;
    if (!r) return;
    // A drawer removed during the frame is still called from this copy, so whatever it captures
    // must live until the frame ends.
    const std::vector<Entry> drawers = s.drawers;  // a drawer may add or remove drawers
    r->BeginFrame(s.clear);
    for (const Entry& e : drawers)
        if (e.drawer) e.drawer(*r);
    r->EndFrame();
}

void RenderLoop::ResetForTests() {
    LoopState& s = State();
    if (s.hook) FrameHooks::Remove(s.hook);
    // Ids restart at 1 too, so ids from before the reset must not be reused.
    s = LoopState{};
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::RenderLoop::ResetForTests);
}  // namespace
