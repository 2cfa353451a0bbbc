/*
 * Hooks Prefs into FrameHooks with two callbacks, an end-of-frame commit and a lifecycle listener,
 * which share one static Binding. The end-of-frame id doubles as the installed mark, so the code
 * relies on hook ids being non-zero.
 */
#include "platform/prefs/PrefsFrameBinding.hpp"

#include "platform/core/FrameHooks.hpp"
#include "platform/prefs/Prefs.hpp"

namespace plat {
namespace {

struct Binding {
    int endOfFrame = 0;
    int lifecycle = 0;
    bool durableAtEnd = false;  // a focus loss, pause or quit happened this frame
};

Binding& B() {
    static Binding b;
    return b;
}

}  // namespace

void PrefsFrameBinding::Install() {
    Binding& b = B();
    if (b.endOfFrame != 0) return;
    b.endOfFrame = FrameHooks::AddEndOfFrame([] {
        Binding& s = B();
        // Returning before the flag is read keeps a durable request waiting until a frame ends
        // with the store open.
        if (!Prefs::IsOpen()) return;
        if (s.durableAtEnd) {
            s.durableAtEnd = false;
            Prefs::SaveDurable();
        } else {
            Prefs::Save();
        }
    });
    b.lifecycle = FrameHooks::AddLifecycleListener([](LifecycleEvent e) {
        if (e != LifecycleEvent::FocusLost && e != LifecycleEvent::Pause && e != LifecycleEvent::Quit) return;
        if (!Prefs::IsOpen()) return;
        B().durableAtEnd = true;
        Prefs::SaveDurable();
    });
}

void PrefsFrameBinding::Uninstall() {
    Binding& b = B();
    if (b.endOfFrame == 0) return;
    FrameHooks::Remove(b.endOfFrame);
    FrameHooks::Remove(b.lifecycle);
    // Also drops a durable request still waiting, so a later Install starts clean.
    b = Binding{};
}

bool PrefsFrameBinding::IsInstalled() {
    return B().endOfFrame != 0;
}

}  // namespace plat
