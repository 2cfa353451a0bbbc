/*
 * Keeps one shared flag and a list of weak canvas references. SetShown stores the flag and applies
 * it to the listed canvases; Track adds a new clone's canvases and brings them into line with the
 * flag.
 */
#include "ui/sceneui/SceneUICanvases.hpp"

#include "platform/core/TestResets.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Canvas.hpp"

#include <vector>

namespace ore {

namespace {

struct State {
    bool shown = true;
    std::vector<plat::Ref<plat::Canvas>> canvases;  // weak: a widget dies with its unit

    void Prune() {
        std::erase_if(canvases, [](const plat::Ref<plat::Canvas>& c) { return !c; });
    }
};

State& S() {
    static State s;
    return s;
}

[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&SceneUICanvases::ResetForTests);

}  // namespace

bool SceneUICanvases::Shown() {
    return S().shown;
}

void SceneUICanvases::SetShown(bool shown) {
    State& s = S();
    s.shown = shown;
    // The loop below dereferences without a check, so dead references must be dropped first.
    s.Prune();
    for (const auto& c : s.canvases) c->SetEnabled(shown);
}

void SceneUICanvases::Track(plat::GameObject* widget) {
    if (!widget) return;
    State& s = S();
    s.Prune();
    for (plat::Canvas* c : widget->GetComponentsInChildren<plat::Canvas>(true)) {
        if (!c->enabled()) continue;  // a canvas its template keeps off is not the settle display's
        // This has to follow the enabled test: a canvas switched off here is still listed, and so
        // comes back with SetShown(true).
        if (!s.shown) c->SetEnabled(false);
        s.canvases.emplace_back(c);
    }
}

// Forgets the tracked canvases without enabling them again.
void SceneUICanvases::ResetForTests() {
    S() = State{};
}

}  // namespace ore
