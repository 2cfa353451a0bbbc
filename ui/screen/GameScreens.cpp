/*
 * Puts one shared object behind two service interfaces, so that game logic can open, hide and
 * switch screens without knowing them. Most calls pass straight on to the panel kit, the canvases
 * or the audio. The reward lists carry state: listOpen_ and waiting_ decide whether a list opens
 * now or queues. The queue moves on only through OnRevealListClosed, which has to be called when a
 * list closes; without that call the waiting lists stay where they are.
 */
#include "ui/screen/GameScreens.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/ui/Canvas.hpp"
#include "ui/sceneui/SceneUICanvases.hpp"
#include "ui/screen/HomeView.hpp"
#include "ui/screen/PanelKitExt.hpp"
#include "ui/screen/UIPopperExt.hpp"
#include "ui/screen/UnboxingViews.hpp"
#include "ui/widgets/CameraUtil.hpp"

namespace ore {

namespace {
// Built on first use and empty until Install fills it. It is a shared pointer so that a delayed
// action can hold a weak one.
std::shared_ptr<GameScreens>& Slot() {
    static std::shared_ptr<GameScreens> slot;
    return slot;
}
}  // namespace

void GameScreens::Install() {
    Slot() = std::make_shared<GameScreens>();
    ScreenService::Set(Slot());
    ServiceScreens::Set(Slot());
}

GameScreens* GameScreens::Current() {
    return Slot().get();
}

// A waiting list counts as open too. Between a close and the next frame listOpen_ is already
// false, and a new list must still line up behind those waiting.
bool GameScreens::RevealOpen() const {
    return listOpen_ || !waiting_.empty();
}

void GameScreens::OpenUnboxingList(UnboxingListViewData data) {
    if (RevealOpen()) {
        waiting_.push_back(Reveal{std::move(data), std::nullopt});
        return;
    }
    listOpen_ = true;
    UnboxingListView::Open(std::move(data), plat::PanelLevel::Dialog);
}

void GameScreens::OpenUnboxingOpen(UnboxingOpenViewData data) {
    // The reveal belongs to the list asked for just before it. With list A open and B queued, B's
    // reveal is stored with B; with nothing queued, it opens at once over the list already
    // showing.
    if (!waiting_.empty() && !waiting_.back().open) {
        waiting_.back().open = std::move(data);
        return;
    }
    UnboxingOpenView::Open(std::move(data), plat::PanelLevel::Dialog);
}

void GameScreens::OnRevealListClosed() {
    listOpen_ = false;
    if (waiting_.empty()) return;
    // The closing list is still on its way out this frame; the next pair opens on a fresh frame.
    std::weak_ptr<GameScreens> self = Slot();
    // The weak pointer lets the action do nothing if the instance is gone by the time it runs.
    plat::DelayedActions::Run(0, [self] {
        if (auto screens = self.lock()) screens->OpenNext();
    });
}

void GameScreens::OpenNext() {
    // Checked again because a frame has passed: if two actions were scheduled, the second finds
    // listOpen_ set and leaves the queue alone.
    if (listOpen_ || waiting_.empty()) return;
    Reveal next = std::move(waiting_.front());
    waiting_.pop_front();
    // Set before opening, so a list requested while this one opens is queued.
    listOpen_ = true;
    UnboxingListView::Open(std::move(next.list), plat::PanelLevel::Dialog);
    if (next.open) UnboxingOpenView::Open(std::move(*next.open), plat::PanelLevel::Dialog);
}

void GameScreens::ShowWithBlackLoadingTransition(std::function<void()> onAfterEnter,
                                                 std::function<void()> onAfterExit, float seconds) {
    PanelKitExt::ShowWithBlackLoadingTransition(std::move(onAfterEnter), std::move(onAfterExit), seconds);
}

void GameScreens::SetSceneCanvasesEnabled(bool enabled) {
    if (plat::Canvas* c = CameraUtil::canvasDefault()) c->SetEnabled(enabled);
    if (plat::Canvas* c = CameraUtil::canvas3D()) c->SetEnabled(enabled);
    SceneUICanvases::SetShown(enabled);  // the widgets over units that sit on canvases of their own
}

bool GameScreens::DisplayHome(bool showAll) {
    auto* home = plat::PanelKit::FindPanel<HomeView>();
    if (!home) return false;
    if (showAll)
        home->ShowAll();
    else
        home->HideAllExceptPiggy();
    return true;
}

void GameScreens::PushPopup(const std::string& popupId) {
    UIPopperExt::Instance().Push(popupId);
}

void GameScreens::ShowBackToGameLoadingTransition(std::function<void()> onAfterEnter,
                                                  std::function<void()> onAfterExit, float seconds) {
    PanelKitExt::ShowBackToGameLoadingTransition(std::move(onAfterEnter), std::move(onAfterExit), seconds);
}

void GameScreens::CloseBackToGameLoadingTransition() {
    plat::PanelKit::ClosePanel("BackToGameView");
}

void GameScreens::SetSoundMuted(bool muted) {
    plat::Log::Info("[Sound] muted: {}", muted);
    plat::Audio::SetMuted(muted);
}
void GameScreens::SetHapticsEnabled(bool enabled) {
    plat::Log::Info("[Haptics] on: {}", enabled);
}

}  // namespace ore
