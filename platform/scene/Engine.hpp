#pragma once
// Engine: the frame loop. One Engine exists at a time (the program's, or a test's); constructing it resets
// the frame clock and creates an empty active scene, destroying it tears every scene, routine, wait and
// delayed action down (frame hooks belong to the modules that added them and stay).
//
// One frame, in this order:
//   1. platform events from the host (and injected ones): lifecycle listeners, event listeners; Quit ends the
//      run after this frame;
//      then Start of every component enabled since the last frame and not yet started;
//   2. fixed steps: FixedUpdate of every live component, one 0.02 s step for each whole step of accumulated
//      scaled time;
//   3. Update of every live component, in creation order (components enabled during the pass wait a frame);
//   4. routines and delayed actions whose wait ended, then tweens in update mode;
//   5. LateUpdate; then tweens in late mode;
//   6. draw (skipped headless);
//   7. end-of-frame waits; then removal of everything destroyed this frame; then activation of a scene load
//      that finished; then the end-of-frame hooks (so they see every write of the frame, OnDestroy included).
// Headless, each frame advances exactly HeadlessStep() (1/60 s unless a test sets it) and the loop runs as
// fast as it can; with a window it paces itself to Time::targetFrameRate() and measures real time.
#include "platform/core/PlatformEvent.hpp"

#include <memory>
#include <vector>

namespace plat {

// A host without a window: events come only from Inject (tests), the screen size is settable.
class HeadlessHost final : public IPlatformHost {
public:
    explicit HeadlessHost(int width = 1080, int height = 1920) : width_(width), height_(height) {}
    void PollEvents(std::vector<PlatformEvent>& out) override;
    bool IsHeadless() const override { return true; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void Inject(const PlatformEvent& e) { queue_.push_back(e); }
    void SetScreenSize(int w, int h) { width_ = w, height_ = h; }

private:
    int width_, height_;
    std::vector<PlatformEvent> queue_;
};

class Engine {
public:
    // Without a host the engine runs headless on its own HeadlessHost.
    explicit Engine(std::unique_ptr<IPlatformHost> host = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    IPlatformHost& Host() { return *host_; }
    bool IsHeadless() const { return host_->IsHeadless(); }

    // Runs one frame. Not re-entrant: calling it from inside a frame is a logic_error.
    void Step();
    void StepFrames(int frames);
    // Frames until `seconds` of headless time have passed (rounded up to whole frames).
    void StepSeconds(double seconds);
    // Runs until Quit, or `maxFrames` frames (< 0: no limit), or `maxSeconds` of frame time (< 0: no limit).
    // Returns the number of frames run.
    long Run(long maxFrames = -1, double maxSeconds = -1);

    // The duration of a headless frame.
    void SetHeadlessStep(double seconds) { headlessStep_ = seconds; }
    double HeadlessStep() const { return headlessStep_; }
    // Delivered in the platform-event phase of the next frame, after the host's own events.
    void InjectEvent(const PlatformEvent& event) { injected_.push_back(event); }
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

private:
    void DispatchEvents();
    double NextDelta();

    std::unique_ptr<IPlatformHost> host_;
    double headlessStep_ = 1.0 / 60.0;
    double fixedAccumulator_ = 0;
    double realStart_ = 0;
    double lastFrameReal_ = 0;
    bool quit_ = false;
    bool stepping_ = false;
    std::vector<PlatformEvent> injected_;
};

}  // namespace plat
