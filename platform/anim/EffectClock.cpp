/*
 * Steps the joined components from a single per-frame hook. Join and Leave edit one shared list of
 * pointers that it does not own, and Run walks that list in joining order. Leaving during the walk
 * only blanks the slot, and Run removes the blanks afterwards.
 */
#include "platform/anim/EffectClock.hpp"

#include "platform/core/FrameHooks.hpp"
#include "platform/core/TestResets.hpp"
#include "platform/core/Time.hpp"

#include <algorithm>
#include <vector>

namespace plat {
namespace {

struct Clock {
    std::vector<Clocked*> members;  // nullptr: left
    int hook = 0;
    bool running = false;

    void Hook() {
        FrameHooks::Remove(hook);
        hook = FrameHooks::AddUpdateTweens([this] { Run(); });
    }

    void Run() {
        running = true;
        const double dt = Time::deltaTime();
        const size_t n = members.size();
        // Indexing, unlike iterators, stays valid when a member joining mid-pass makes the vector
        // grow.
        for (size_t i = 0; i < n; ++i) {
            if (Clocked* c = members[i]) c->ClockStep(dt);
        }
        running = false;
        std::erase(members, nullptr);
    }
};

Clock& C() {
    static Clock* clock = [] {
        auto* c = new Clock;  // never destroyed: components may leave during static destruction
        c->Hook();
        return c;
    }();
    return *clock;
}

}  // namespace

Clocked::~Clocked() {
    EffectClock::Leave(this);
}

void EffectClock::Join(Clocked* c) {
    auto& m = C().members;
    if (std::find(m.begin(), m.end(), c) == m.end()) m.push_back(c);
}

void EffectClock::Leave(Clocked* c) {
    auto& m = C().members;
    auto it = std::find(m.begin(), m.end(), c);
    if (it == m.end()) return;
    // Erasing mid-pass would shift later members down, and the loop in Run would miss one.
    if (C().running)
        *it = nullptr;
    else
        m.erase(it);
}

void EffectClock::ResetForTests() {
    C().members.clear();
    C().Hook();
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::EffectClock::ResetForTests);
}  // namespace
