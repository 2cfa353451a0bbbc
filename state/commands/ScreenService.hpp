#pragma once
// What the commands need of the screens: the two unboxing screens, the black curtain, the world canvases and
// the home screen. The user interface registers its implementation when it starts; until then (and in tests
// without screens) there is none, and the commands that need screens settle without them (see the commands).
//
// - OpenUnboxingList opens the reward list on the dialog level. When it hides it sends ApplyRewardCmd with
// its
//   rewards if ApplyRewardsOnComplete, then runs OnComplete. It takes its rewards from ShowUnboxingListMsg.
// - OpenUnboxingOpen opens the reward reveal on the dialog level; when it hides it sends ShowUnboxingListMsg.
// - ShowWithBlackLoadingTransition opens the black curtain; onAfterEnter runs once it covers the screen,
//   onAfterExit when it has closed; seconds >= 0 closes it that long after it opened.
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "state/RuntimeRecords.hpp"

namespace ore {

struct UnboxingListViewData {
    std::vector<RuntimeReward> Rewards;
    bool ApplyRewardsOnComplete = true;
    std::function<void()> OnComplete;
};

struct UnboxingOpenViewData {
    std::vector<RuntimeReward> Rewards;
    int32_t RewardIndex = 0;
};

class IScreenService {
public:
    virtual ~IScreenService() = default;
    virtual void OpenUnboxingList(UnboxingListViewData data) = 0;
    virtual void OpenUnboxingOpen(UnboxingOpenViewData data) = 0;
    virtual void ShowWithBlackLoadingTransition(std::function<void()> onAfterEnter,
                                                std::function<void()> onAfterExit, float seconds) = 0;
    // The default canvas and the 3D canvas of the world on or off.
    virtual void SetSceneCanvasesEnabled(bool enabled) = 0;
    // The open home screen: all parts shown, or all but the piggy-bank button hidden. False when it is not
    // open.
    virtual bool DisplayHome(bool showAll) = 0;
};

class ScreenService {
public:
    static std::shared_ptr<IScreenService> Current();
    static void Set(std::shared_ptr<IScreenService> screens);
    static void ResetForTests() { Set(nullptr); }
};

}  // namespace ore
