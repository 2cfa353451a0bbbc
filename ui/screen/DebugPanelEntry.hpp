#pragma once
// DebugPanelEntry: the ways from the game to the testers' debug panel (GMView): the hub's debug button, and
// key G released in any frame while the hub is open (the hub checks it every frame). The panel's code is in a
// library of its own that only builds made for testing link; that library installs its opener here when it
// registers (RegisterDebugPanel), so these screens never depend on it. Until an opener is installed, and so
// always in the release game, the button stays hidden and the key does nothing. Main thread only.
#include <functional>

namespace ore {

class DebugPanelEntry {
public:
    // The debug library's opener (opens the panel at level View); an empty one removes the way again.
    static void Install(std::function<void()> open);
    static bool Installed();
    // Opens the panel where an opener is installed; does nothing elsewhere.
    static void Open();
    // Key G released this frame opens the panel (where installed). Called once a frame by the hub.
    static void CheckKey();
    static void ResetForTests();
};

}  // namespace ore
