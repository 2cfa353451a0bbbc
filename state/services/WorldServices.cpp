/*
 * Ties the scene saver's focus, pause and quit events to the offline service, and trims banked
 * barrels to the free cells.
 */
#include "state/services/WorldServices.hpp"

#include <algorithm>

#include "state/home/HomeModel.hpp"
#include "state/services/OfflineService.hpp"

namespace ore {

void SceneSaverFocus::FocusLost(ISceneSaver& saver) {
    saver.SaveScene();
    OfflineService::Instance().CheckOfflineTs();
}

void SceneSaverFocus::FocusReturned() {
    OfflineService::Instance().AttemptBackGame();
}

void SceneSaverFocus::Paused() {
    OfflineService::Instance().CheckOfflineTs();
}

void SceneSaverFocus::Quit(ISceneSaver& saver, bool savedAtLastFocusLoss) {
    if (!savedAtLastFocusLoss) saver.SaveScene();
    OfflineService::Instance().CheckOfflineTs();
}

void ClampBankedBarrels(HomeModel& home, int32_t freeBarrelCells) {
    const int32_t free = std::max(0, freeBarrelCells);
    const int32_t golden = std::max(0, home.SceneGoldenBarrelSkips.Value());
    // Golden barrels take precedence. With 5 free cells, 3 golden and 4 normal, 2 normal and 3
    // golden remain; with 2 free, none and 2.
    home.SceneNormalBarrelSkips.Set(
        std::max(0, std::min(home.SceneNormalBarrelSkips.Value(), free - golden)));
    home.SceneGoldenBarrelSkips.Set(std::min(free, golden));
}

}  // namespace ore
