/*
 * Stores callbacks in one list per kind and runs a whole list when the frame loop reaches its
 * phase. The lists draw their ids from one counter, which is why an id alone is enough to remove a
 * hook of unknown kind. Each run goes through Call, which works on a copy, checks that an entry is
 * still registered before calling it, and guards the call so that an exception is logged and the
 * next hook still runs.
 */
#include "platform/core/FrameHooks.hpp"

#include "platform/core/Guarded.hpp"

#include <algorithm>
#include <vector>
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

template <typename F>
struct List {
    std::vector<std::pair<int, F>> items;
};

struct Hooks {
    int nextId = 1;
    List<FrameHooks::Hook> endOfFrame, updateTweens, lateTweens, draw, teardown;
    List<std::function<void(LifecycleEvent)>> lifecycle;
    List<std::function<void(const PlatformEvent&)>> events;
};

// Built on first use, so hooks can be added from static initialisers in other source files, whose
// order is not fixed.
Hooks& H() {
    static Hooks h;
    return h;
}

template <typename F>
int Add(List<F>& list, F fn) {
    int id = H().nextId++;
    list.items.emplace_back(id, std::move(fn));
    return id;
}

template <typename F>
void Erase(List<F>& list, int id) {
    auto& v = list.items;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.first == id; }), v.end());
}

// Calls a snapshot, so a hook may add or remove hooks while they run; removed ones are skipped.
template <typename F, typename... Args>
void Call(List<F>& list, const char* where, const Args&... args) {
    // The copied functions also keep a hook's captures alive while it removes itself. With hooks
    // 1, 2 and 3, if 1 removes 2 and adds 4, this pass runs 1 and 3, and 4 waits for the next
    // pass.
    auto snapshot = list.items;
    for (auto& entry : snapshot) {
        const auto& id = entry.first;
        auto& fn = entry.second;
        bool present =
            std::any_of(list.items.begin(), list.items.end(), [&](auto& p) { return p.first == id; });
        if (present) RunGuarded(where, [&] { fn(args...); });
    }
}

}  // namespace

int FrameHooks::AddEndOfFrame(Hook hook) {
    return Add(H().endOfFrame, std::move(hook));
}
int FrameHooks::AddLifecycleListener(std::function<void(LifecycleEvent)> l) {
    return Add(H().lifecycle, std::move(l));
}
int FrameHooks::AddEventListener(std::function<void(const PlatformEvent&)> l) {
    return Add(H().events, std::move(l));
}
int FrameHooks::AddUpdateTweens(Hook hook) {
    return Add(H().updateTweens, std::move(hook));
}
int FrameHooks::AddLateTweens(Hook hook) {
    return Add(H().lateTweens, std::move(hook));
}
int FrameHooks::AddDraw(Hook hook) {
    return Add(H().draw, std::move(hook));
}
int FrameHooks::AddEngineTeardown(Hook hook) {
    return Add(H().teardown, std::move(hook));
}

// An id is in one list at most, so the other erases find nothing, and an unknown id changes
// nothing.
void FrameHooks::Remove(int id) {
    auto& h = H();
    Erase(h.endOfFrame, id);
    Erase(h.updateTweens, id);
    Erase(h.lateTweens, id);
    Erase(h.draw, id);
    Erase(h.teardown, id);
    Erase(h.lifecycle, id);
    Erase(h.events, id);
}

void FrameHooks::RunEndOfFrame() {
    Call(H().endOfFrame, "end-of-frame hook");
}
void FrameHooks::NotifyLifecycle(LifecycleEvent e) {
    Call(H().lifecycle, "lifecycle listener", e);
}
void FrameHooks::NotifyEvent(const PlatformEvent& e) {
    Call(H().events, "platform event listener", e);
}
void FrameHooks::RunUpdateTweens() {
    Call(H().updateTweens, "tween update");
}
void FrameHooks::RunLateTweens() {
    Call(H().lateTweens, "late tween update");
}
void FrameHooks::RunDraw() {
    Call(H().draw, "draw");
}
void FrameHooks::RunEngineTeardown() {
    Call(H().teardown, "engine tear-down hook");
}
void FrameHooks::ResetForTests() {
    // Ids keep counting, so an id kept from before the reset can never remove a hook added after it.
    const int next = H().nextId;
    // Replacing the whole struct empties the lists together but also sets the counter back to 1,
    // so the saved value is put back afterwards.
    H() = Hooks{};
    H().nextId = next;
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::AddFirst(&plat::FrameHooks::ResetForTests);
}  // namespace
