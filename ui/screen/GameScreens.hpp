#pragma once
// GameScreens: the screens' side of the game state. The commands (IScreenService) and the services
// (IServiceScreens) reach the screens only through it; Install registers it for both at start-up.
//
// Reward reveals queue: the openers open the reward list first and the reveal second. When a reveal is asked
// for while another one's list is still open (or others wait), the pair waits, with its own rewards and
// completion, and opens once the lists before it have closed (and run their completions), on the next frame.
// So a chest picked during a level-end reveal never takes over that reveal's rewards or its completion.
// Reveals open at the dialog level.
//
// The rest forwards: the black and back-to-game curtains (PanelKitExt), the popup queue (UIPopperExt), the
// world's canvases (CameraUtil's default and 3D canvases, and with them the canvases of the widgets over
// units, SceneUICanvases) and the open home hub (HomeView). The sound setting mutes or unmutes the game's
// audio (plat::Audio); haptics are only logged: there is no vibration motor. Main thread only.
#include "state/commands/ScreenService.hpp"
#include "state/services/ServiceScreens.hpp"

#include <deque>
#include <memory>
#include <optional>

namespace ore {

class GameScreens final : public IScreenService, public IServiceScreens {
public:
    static void Install();
    // The installed instance (nullptr before Install).
    static GameScreens* Current();

    void OpenUnboxingList(UnboxingListViewData data) override;
    void OpenUnboxingOpen(UnboxingOpenViewData data) override;
    void ShowWithBlackLoadingTransition(std::function<void()> onAfterEnter, std::function<void()> onAfterExit,
                                        float seconds) override;
    void SetSceneCanvasesEnabled(bool enabled) override;
    bool DisplayHome(bool showAll) override;

    void PushPopup(const std::string& popupId) override;
    void ShowBackToGameLoadingTransition(std::function<void()> onAfterEnter,
                                         std::function<void()> onAfterExit, float seconds) override;
    void CloseBackToGameLoadingTransition() override;
    void SetSoundMuted(bool muted) override;
    void SetHapticsEnabled(bool enabled) override;

    // The reward list has closed (its rewards applied, its completion run): the next waiting reveal may open.
    void OnRevealListClosed();
    size_t WaitingReveals() const { return waiting_.size(); }

private:
    struct Reveal {
        UnboxingListViewData list;
        std::optional<UnboxingOpenViewData> open;
    };
    bool RevealOpen() const;
    void OpenNext();

    std::deque<Reveal> waiting_;
    bool listOpen_ = false;
};

}  // namespace ore
