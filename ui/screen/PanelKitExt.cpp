/*
 * Wraps the opening of System-level panels so that callers need not build records or name view
 * types. The curtain shortcuts all go through ShowCurtain, which fills the record, opens the panel
 * and may schedule its closing. The tip shortcuts fill a record and leave the closing to others.
 * No state is kept here between calls; whether a panel is open is known only to PanelKit.
 */
#include "ui/screen/PanelKitExt.hpp"

#include "platform/core/DelayedActions.hpp"
#include "platform/panels/PanelKit.hpp"
#include "ui/screen/CurtainViews.hpp"
#include "ui/screen/TipViews.hpp"

namespace ore {
namespace {

// TView selects both the panel to open and, through Data_t, the record to create, so a new curtain
// type needs a record with OnAfterEnter and OnAfterExit. A null host means that the timer depends
// on no component.
template <typename TView>
void ShowCurtain(PanelKitExt::Callback enter, PanelKitExt::Callback exit, float after,
                 const plat::Component* host) {
    auto data = std::make_shared<typename TView::Data_t>();
    data->OnAfterEnter = std::move(enter);
    data->OnAfterExit = std::move(exit);
    plat::PanelKit::OpenPanel<TView>(plat::PanelLevel::System, data);
    // Zero passes this test, so a curtain with a delay of 0 is still given a closing timer; only a
    // negative delay leaves it open.
    if (after < 0) return;
    // Captures no pointer to the panel, so the timer can fire after the curtain has been closed by
    // other means without touching a destroyed view.
    auto close = [] { plat::PanelKit::ClosePanel<TView>(); };
    if (host) {
        plat::DelayedActions::Run(after, host->GetHandle(), close);
    } else {
        plat::DelayedActions::Run(after, close);
    }
}

}  // namespace

void PanelKitExt::ShowNetworkLoading() {
    plat::PanelKit::OpenPanel<NetworkLoadingView>(plat::PanelLevel::System);
}

void PanelKitExt::HideNetworkLoading() {
    plat::PanelKit::ClosePanel<NetworkLoadingView>();
}

void PanelKitExt::ShowWithBlackLoadingTransition(Callback onAfterEnter, Callback onAfterExit,
                                                 float transitionAfter) {
    ShowCurtain<BlackLoadingView>(std::move(onAfterEnter), std::move(onAfterExit), transitionAfter, nullptr);
}

// Takes the host by reference, so the pointer handed on is never null and the timer is always the
// one tied to a component.
void PanelKitExt::ShowWithBlackLoadingTransition(plat::Component& host, Callback onAfterEnter,
                                                 Callback onAfterExit, float transitionAfter) {
    ShowCurtain<BlackLoadingView>(std::move(onAfterEnter), std::move(onAfterExit), transitionAfter, &host);
}

void PanelKitExt::ShowWithSceneLoadingTransition(Callback onAfterEnter, Callback onAfterExit,
                                                 float transitionAfter) {
    ShowCurtain<TransitionLoadingView>(std::move(onAfterEnter), std::move(onAfterExit), transitionAfter,
                                       nullptr);
}

void PanelKitExt::ShowBackToGameLoadingTransition(Callback onAfterEnter, Callback onAfterExit,
                                                  float transitionAfter) {
    ShowCurtain<BackToGameView>(std::move(onAfterEnter), std::move(onAfterExit), transitionAfter, nullptr);
}

// The texts and callbacks are taken by value and moved into the record, so the panel doesn't
// depend on the caller's variables after this returns.
void PanelKitExt::ShowConfirmTips(std::string title, std::string message, Callback onConfirm,
                                  Callback onCancel) {
    auto data = std::make_shared<ConfirmTipsViewData>();
    data->Title = std::move(title);
    data->Message = std::move(message);
    data->OnConfirm = std::move(onConfirm);
    data->OnCancel = std::move(onCancel);
    plat::PanelKit::OpenPanel<ConfirmTipsView>(plat::PanelLevel::System, data);
}

// Unlike the confirm tip, its record is given a single callback, so a caller that must tell
// refusal from consent needs ShowConfirmTips.
void PanelKitExt::ShowInfoTips(std::string title, std::string message, Callback onConfirm) {
    auto data = std::make_shared<InfoTipsViewData>();
    data->Title = std::move(title);
    data->Message = std::move(message);
    data->OnConfirm = std::move(onConfirm);
    plat::PanelKit::OpenPanel<InfoTipsView>(plat::PanelLevel::System, data);
}

void PanelKitExt::ShowMechanicUnlocked(FunOpenItem target) {
    auto data = std::make_shared<NewMechanicUnlockedViewData>();
    data->Target = target;
    plat::PanelKit::OpenPanel<NewMechanicUnlockedView>(plat::PanelLevel::System, data);
}

}  // namespace ore
