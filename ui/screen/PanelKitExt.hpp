#pragma once
// PanelKitExt: shortcuts that open the game's System-level panels: the network wait indicator, the three
// curtains and the tips.
//
// A curtain shortcut opens its panel with a record holding the two callbacks, then, when transitionAfter >=
// 0, starts a timer on the frame clock that closes that panel by type transitionAfter seconds later (its
// OnAfterExit runs then); a negative value keeps it until someone closes it by type. The host overload binds
// the timer to a component: when that component is gone by then, the curtain stays. Closing a curtain or the
// wait indicator that is not open does nothing. The wait indicator is shared: one open, the first Hide closes
// it. Main thread only.
#include "config/ConfigEnums.hpp"
#include "platform/scene/Component.hpp"

#include <functional>
#include <string>

namespace ore {

class PanelKitExt {
public:
    using Callback = std::function<void()>;

    static void ShowNetworkLoading();
    static void HideNetworkLoading();

    static void ShowWithBlackLoadingTransition(Callback onAfterEnter, Callback onAfterExit,
                                               float transitionAfter);
    static void ShowWithBlackLoadingTransition(plat::Component& host, Callback onAfterEnter,
                                               Callback onAfterExit, float transitionAfter);
    static void ShowWithSceneLoadingTransition(Callback onAfterEnter, Callback onAfterExit,
                                               float transitionAfter);
    static void ShowBackToGameLoadingTransition(Callback onAfterEnter, Callback onAfterExit,
                                                float transitionAfter);

    static void ShowConfirmTips(std::string title, std::string message, Callback onConfirm,
                                Callback onCancel);
    static void ShowInfoTips(std::string title, std::string message, Callback onConfirm);
    static void ShowMechanicUnlocked(FunOpenItem target);

    // The small loading-indicator object: Show and Hide are the two wait shortcuts.
    struct NetworkLoadingIndicator {
        void Show() const { ShowNetworkLoading(); }
        void Hide() const { HideNetworkLoading(); }
    };
    static constexpr NetworkLoadingIndicator NetworkLoading{};
};

}  // namespace ore
