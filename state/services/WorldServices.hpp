#pragma once
// What the rules rely on of the game world. The world implements these when its scene loads; tests use fakes.
//
// - The scene autosave (ISceneSaver) saves the grid on focus loss and on quit and marks the leave time
// through
//   the offline service; SceneSaverFocus is the order of those calls, which the world's saver runs from its
//   platform events: focus loss saves, then stamps; focus return runs the return flow; pause only stamps;
//   quit saves unless the last focus loss already saved, then stamps.
// - The summoner answers CalculateAvailablePosCntMsg by clamping the barrels banked by a time skip to its
// free
//   barrel cells (ClampBankedBarrels): the normal barrels to what the golden ones leave, then the golden ones
//   to the free cells; a count never drops below 0.
// Main thread only.
#include <cstdint>

namespace ore {

class HomeModel;

class ISceneSaver {
public:
    virtual ~ISceneSaver() = default;
    // Stores every grid cell's content into HomeModel::SceneGrids and saves the grid repository at once.
    virtual void SaveScene() = 0;
};

class SceneSaverFocus {
public:
    static void FocusLost(ISceneSaver& saver);
    static void FocusReturned();
    static void Paused();
    static void Quit(ISceneSaver& saver, bool savedAtLastFocusLoss);
};

void ClampBankedBarrels(HomeModel& home, int32_t freeBarrelCells);

}  // namespace ore
