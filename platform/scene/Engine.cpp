/*
 * Drives the program one frame at a time and holds the shared state that a run needs. Constructing
 * the engine clears the static clock, scheduler and scene state and leaves an active scene; the
 * destructor clears them again. Step takes a time delta, feeds it to Time, then passes control
 * through events, fixed steps, updates, waits, drawing and removal in a fixed order. Run and the
 * StepFrames and StepSeconds helpers only decide how often Step is called.
 */
#include "platform/scene/Engine.hpp"

#include "platform/core/DelayedActions.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/Scheduler.hpp"
#include "platform/core/Task.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/SceneAccess.hpp"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace plat {
namespace {

// Set by the constructor and cleared by the destructor; a non-null value blocks a second engine.
Engine* g_current = nullptr;

// Seconds on a monotonic clock with an arbitrary start, so only differences between two readings
// mean anything.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void ResetFrameState() {
    detail::DestroyAllRoutines();
    Scheduler::ResetForTests();
    DelayedActions::ResetForTests();
    Time::ResetForTests();
}

}  // namespace

// Appends to whatever the caller has collected, then empties the queue so that an event is
// delivered once.
void HeadlessHost::PollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

Engine::Engine(std::unique_ptr<IPlatformHost> host) : host_(std::move(host)) {
    // Checked before any shared state is touched. A constructor that throws runs no destructor, so
    // the existing engine keeps its scenes and stays current.
    if (g_current) throw std::logic_error("only one Engine may exist at a time");
    if (!host_) host_ = std::make_unique<HeadlessHost>();
    g_current = this;
    ResetFrameState();
    SceneAccess::Reset();
    auto& w = SceneAccess::W();
    w.kept = std::make_unique<Scene>("DontDestroyOnLoad");
    // An object counts as active in the hierarchy only in a loaded scene, so the scene for kept
    // objects is marked loaded from the start.
    SceneAccess::SetLoaded(*w.kept, true);
    SceneManager::CreateScene("Untitled");
    w.engineAlive = true;
    realStart_ = SteadySeconds();
    lastFrameReal_ = realStart_;
}

Engine::~Engine() {
    // Routines and waits go before the scenes they may refer to. The scene teardown can wake or
    // start more of them, which is why the same reset runs again after it.
    ResetFrameState();
    SceneAccess::Reset();
    ResetFrameState();  // routines woken by the teardown
    FrameHooks::RunEngineTeardown();
    SceneAccess::W().engineAlive = false;
    SceneAccess::W().source.reset();
    g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

// Headless, the step is returned without reading the clock, so runs are repeatable. With a window,
// it sleeps out the rest of the frame: at 50 fps, 12 ms after the last frame, it sleeps about 8
// ms. A target of zero or less means no sleep.
double Engine::NextDelta() {
    if (host_->IsHeadless()) return headlessStep_;
    int fps = Time::targetFrameRate();
    if (fps > 0) {
        double next = lastFrameReal_ + 1.0 / fps;
        double now = SteadySeconds();
        if (now < next) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
    }
    // Read again after the sleep, so the delta covers the waiting time and any oversleep.
    double now = SteadySeconds();
    double delta = now - lastFrameReal_;
    lastFrameReal_ = now;
    return delta;
}

void Engine::DispatchEvents() {
    std::vector<PlatformEvent> events;
    host_->PollEvents(events);
    events.insert(events.end(), injected_.begin(), injected_.end());
    // Cleared before the listeners run: an event that a listener injects stays queued for the next
    // frame instead of being lost.
    injected_.clear();
    for (const PlatformEvent& e : events) {
        switch (e.kind) {
            case PlatformEvent::Kind::FocusGained:
                FrameHooks::NotifyLifecycle(LifecycleEvent::FocusGained);
                break;
            case PlatformEvent::Kind::FocusLost:
                FrameHooks::NotifyLifecycle(LifecycleEvent::FocusLost);
                break;
            case PlatformEvent::Kind::Pause:
                FrameHooks::NotifyLifecycle(LifecycleEvent::Pause);
                break;
            case PlatformEvent::Kind::Resume:
                FrameHooks::NotifyLifecycle(LifecycleEvent::Resume);
                break;
            case PlatformEvent::Kind::Quit:
                // Set before the listeners are told, so they already see QuitRequested() as true.
                // The rest of the frame still runs.
                quit_ = true;
                FrameHooks::NotifyLifecycle(LifecycleEvent::Quit);
                break;
            default:
                break;
        }
        // Every event reaches the general listeners too, after the lifecycle ones.
        FrameHooks::NotifyEvent(e);
    }
}

void Engine::Step() {
    if (stepping_) throw std::logic_error("Engine::Step called from inside a frame");
    // Clears the flag on every way out, including an exception from a callback; otherwise each
    // later Step would throw.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(stepping_);
    double delta = NextDelta();
    // Headless real time is the previous value plus the delta, so it never depends on how fast the
    // machine runs.
    double realNow = host_->IsHeadless() ? Time::RealtimeExact() + delta : SteadySeconds() - realStart_;
    Time::BeginFrame(delta, realNow);

    // 1. platform events; then the Starts of components enabled since the last frame.
    DispatchEvents();
    SceneAccess::RunStarts();

    // 2. fixed steps over the accumulated scaled time.
    fixedAccumulator_ += double(Time::deltaTime());
    const double step = Time::fixedDeltaTime();
    // With a step of 0.02 and frames of 1/60 s, the first frame runs no fixed step, the second
    // reaches 0.0333, runs one and carries 0.0133 over. The 1e-9 lets a sum that rounding left
    // just short of a step still count. The step length is read once, so a change made in
    // FixedUpdate applies from the next frame.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::SetInFixedStep(true);
        SceneAccess::RunFixedUpdate();
        Time::SetInFixedStep(false);
    }

    // 3. Update.
    SceneAccess::RunUpdate();

    // 4. routines and delayed actions whose wait ended; update-mode tweens.
    Scheduler::RunFrameWaits();
    DelayedActions::RunDue();
    FrameHooks::RunUpdateTweens();

    // 5. LateUpdate; late tweens.
    SceneAccess::RunLateUpdate();
    FrameHooks::RunLateTweens();

    // 6. draw.
    if (!host_->IsHeadless()) FrameHooks::RunDraw();

    // 7. end of frame.
    Scheduler::RunEndOfFrameWaits();
    SceneAccess::ProcessDestroyQueue();
    SceneAccess::DropUnloadedScenes();
    SceneAccess::ActivatePendingScenes();
    SceneAccess::CompactTicking();
    FrameHooks::RunEndOfFrame();
}

// Does not look at the quit flag; zero or a negative count runs nothing.
void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
    // At 1/60 s, 0.11 s is 6.6 frames and becomes 7. The small subtraction keeps an exact multiple
    // such as 0.1 s from rounding up to 7 instead of 6.
    long frames = long(std::ceil(seconds / headlessStep_ - 1e-9));
    for (long i = 0; i < frames; ++i) Step();
}

// Limits are tested before each frame, so maxFrames of 0 returns 0. Seconds count from the start
// of this call, not of the engine. Nothing resets the quit flag, so a Run after Quit returns 0 at
// once.
long Engine::Run(long maxFrames, double maxSeconds) {
    long frames = 0;
    double start = Time::RealtimeExact();
    while (!quit_) {
        if (maxFrames >= 0 && frames >= maxFrames) break;
        if (maxSeconds >= 0 && Time::RealtimeExact() - start + 1e-9 >= maxSeconds) break;
        Step();
        ++frames;
    }
    return frames;
}

}  // namespace plat
