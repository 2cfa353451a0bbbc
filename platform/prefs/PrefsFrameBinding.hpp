#pragma once
// Ties the preferences store to the frame loop, so the writes of each frame are committed together:
// - at the end of every frame (after the frame's removals and scene activation, so writes made in OnDestroy
//   belong to the frame that made them): Prefs::Save;
// - on focus loss, pause and quit, at once (Prefs::SaveDurable), and again durably at the end of that frame,
// so
//   what the game's own focus-loss, pause and quit handlers write in the same frame is safe before the
//   program may be stopped.
// Install once at start-up, after Prefs::Open (idempotent); Uninstall removes the hooks (tests). The program
// closes the store (Prefs::Close) after the frame loop is torn down, which commits anything written then.
// Main thread only. Nothing here runs while the store is closed.
namespace plat {

class PrefsFrameBinding {
public:
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
};

}  // namespace plat
