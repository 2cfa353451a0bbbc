/*
 * Builds events, stores them in one queue and hands them over in order at the next poll. A resize
 * reaches the reported screen size only at that poll, not when it is queued.
 */
#include "platform/render/HeadlessHost.hpp"

namespace plat {

void HeadlessHost::QueueKind(PlatformEvent::Kind kind) {
    PlatformEvent e;
    e.kind = kind;
    Queue(e);
}

void HeadlessHost::QueuePointer(PlatformEvent::Kind kind, float x, float y, int button) {
    PlatformEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    Queue(e);
}

void HeadlessHost::QueueKey(PlatformEvent::Kind kind, int key) {
    PlatformEvent e;
    e.kind = kind;
    e.key = key;
    Queue(e);
}

void HeadlessHost::PollEvents(std::vector<PlatformEvent>& out) {
    for (const auto& e : queued_) {
        if (e.kind == PlatformEvent::Kind::Resized) {
            width_ = e.width;
            height_ = e.height;
        }
        out.push_back(e);
    }
    // Without this, the next poll would deliver the same events again.
    queued_.clear();
}

}  // namespace plat
