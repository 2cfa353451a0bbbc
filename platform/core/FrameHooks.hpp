#pragma once
// Where platform modules plug into the frame loop without the loop knowing them:
// - end-of-frame hooks run last in every frame, after destruction and scene activation (the preferences store
//   commits the frame's writes there);
// - lifecycle listeners hear focus lost/gained, pause/resume and quit, in the platform-event phase;
// - event listeners get every platform event (pointer, keys, resize) in that phase (the input module);
// - update and late tween hooks run after the routine phase and after LateUpdate (the tween module);
// - the draw hook runs in the draw phase, which a headless run skips;
// - engine tear-down hooks run when the frame loop is destroyed, after its scenes (modules that keep work
//   across frames drop it there, so nothing of one engine runs in the next one, e.g. in the next test).
// Hooks run in registration order. Registration returns an id for removal. Main thread only.
#include "platform/core/PlatformEvent.hpp"

#include <functional>

namespace plat {

enum class LifecycleEvent { FocusGained, FocusLost, Pause, Resume, Quit };

class FrameHooks {
public:
    using Hook = std::function<void()>;

    static int AddEndOfFrame(Hook hook);
    static int AddLifecycleListener(std::function<void(LifecycleEvent)> listener);
    static int AddEventListener(std::function<void(const PlatformEvent&)> listener);
    static int AddUpdateTweens(Hook hook);
    static int AddLateTweens(Hook hook);
    static int AddDraw(Hook hook);
    static int AddEngineTeardown(Hook hook);
    // Removes a hook of any kind by its id.
    static void Remove(int id);

    // --- frame loop ---
    static void RunEndOfFrame();
    static void NotifyLifecycle(LifecycleEvent event);
    static void NotifyEvent(const PlatformEvent& event);
    static void RunUpdateTweens();
    static void RunLateTweens();
    static void RunDraw();
    static void RunEngineTeardown();
    static void ResetForTests();
};

}  // namespace plat
