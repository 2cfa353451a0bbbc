#pragma once
// What the services need of the screens: the queue of automatic popups, the back-to-game curtain, and the
// game's sound and haptic switches. The user interface registers its implementation when it starts.
//
// - PushPopup appends a popup id (a key of TbFunctionPublicity, such as "OffLineProfit") to the queue; a
// duplicate
//   stays in the list.
// - ShowBackToGameLoadingTransition opens the back-to-game curtain; onAfterEnter runs once it covers the
// screen,
//   onAfterExit when it has closed. With seconds >= 0 a timer closes it; the offline service passes -1 and
//   closes it itself with CloseBackToGameLoadingTransition.
// - SetSoundMuted mutes or unmutes all sound of the game; SetHapticsEnabled switches haptic feedback.
// Without screens (tests, headless runs before the first screen) a push is dropped with an info line and the
// curtain runs onAfterEnter at once and onAfterExit when it is closed, so the return flow still finishes.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace ore {

class IServiceScreens {
public:
    virtual ~IServiceScreens() = default;
    virtual void PushPopup(const std::string& popupId) = 0;
    virtual void ShowBackToGameLoadingTransition(std::function<void()> onAfterEnter,
                                                 std::function<void()> onAfterExit, float seconds) = 0;
    virtual void CloseBackToGameLoadingTransition() = 0;
    virtual void SetSoundMuted(bool muted) = 0;
    virtual void SetHapticsEnabled(bool enabled) = 0;
};

class ServiceScreens {
public:
    // The registered screens, or the stand-in described above.
    static IServiceScreens& Current();
    static void Set(std::shared_ptr<IServiceScreens> screens);
    static void ResetForTests() { Set(nullptr); }
};

}  // namespace ore
