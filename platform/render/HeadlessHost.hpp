#pragma once
// The host of a run without a window: reports only the events queued on it (by a test or a script), each
// once, at the next poll. A queued Resized event also changes the reported screen size.
#include "platform/core/PlatformEvent.hpp"

#include <vector>

namespace plat {

class HeadlessHost final : public IPlatformHost {
public:
    explicit HeadlessHost(int width = 1080, int height = 1920) : width_(width), height_(height) {}

    void Queue(const PlatformEvent& event) { queued_.push_back(event); }
    // Shorthands for the common cases.
    void QueueKind(PlatformEvent::Kind kind);
    void QueuePointer(PlatformEvent::Kind kind, float x, float y, int button = 0);
    void QueueKey(PlatformEvent::Kind kind, int key);

    void PollEvents(std::vector<PlatformEvent>& out) override;
    bool IsHeadless() const override { return true; }
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }

private:
    std::vector<PlatformEvent> queued_;
    int width_;
    int height_;
};

}  // namespace plat
