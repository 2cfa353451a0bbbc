/*
 * Measures the absence from the stored OfflineTs and turns it into a login, a simulated skip and
 * an earnings popup. CheckOfflineTs writes the stamp, AttemptBackGame or AttemptOpenWhenEnterGame
 * consumes it, and both end in TryOpenOfflineView. OfflineTs and lastServiceDiff belong together:
 * the offset must be the one in force for the stamp, or the later correction shifts it wrongly.
 */
#include "state/services/OfflineService.hpp"

#include <algorithm>
#include <memory>

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "platform/core/Log.hpp"
#include "state/DictRepositories.hpp"
#include "state/NetworkServices.hpp"
#include "state/RuntimeApp.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/ServiceScreens.hpp"
#include "state/services/TimeSkipCommands.hpp"

namespace ore {

namespace {

constexpr int32_t kFunOffLine = 9;
constexpr const char* kOfflinePopup = "OffLineProfit";

const DataConfig& Config() {
    return *Benrow::Tables()->TbDataConfig()->Data();
}

}  // namespace

int64_t OfflineService::Away() {
    return GT::Now() - InGameRepo::Main().OfflineTs;
}

void OfflineService::CheckOfflineTs() {
    if (isUnfocus || !isColdStarted) return;
    InGameData main = InGameRepo::Main();
    main.OfflineTs = GT::Now();
    main.CannonDelta = RuntimeApp::Instance().GetModel<HomeModel>().CannonDelta.Value();
    lastServiceDiff = GT::ServerTimeOffset();
    InGameRepo::Instance().SetAndSave("Main", main);
    shouldOpenOfflineView = 0;
}

void OfflineService::ResetOfflineTs() {
    const int64_t offset = GT::ServerTimeOffset();
    InGameData main = InGameRepo::Main();
    // If the offset was 5 at the stamp and is 12 after the login, the stamp moves forward by 7.
    // Storing the new offset next makes a repeated call shift by 0.
    main.OfflineTs += offset - lastServiceDiff;
    lastServiceDiff = offset;
    InGameRepo::Instance().SetAndSave("Main", main);
}

void OfflineService::SendOfflineSkip() {
    RuntimeApp::Instance().SendCommand(OfflineSkipCmd{});
}

void OfflineService::AttemptBackGame() {
    // The mark covers a single return: it is consumed here, and the next focus return takes the
    // full path.
    if (isUnfocus) {
        isUnfocus = false;
        return;
    }
    if (!isColdStarted) return;
    // Taken once and captured by both callbacks, so the login and the skip rest on the same
    // absence even though the stamp may shift in between.
    const int64_t away = Away();
    const int64_t relogin = Config().OfflineReloginCd;
    IServiceScreens& screens = ServiceScreens::Current();
    auto onCovered = [this, away, relogin] {
        if (away <= relogin) {
            ServiceScreens::Current().CloseBackToGameLoadingTransition();
            return;
        }
        // The request is kept until the next return replaces it: its callbacks run later, from the request.
        login_ = NetworkServices::NewLogin();
        auto finish = [this] {
            ResetOfflineTs();
            ServiceScreens::Current().CloseBackToGameLoadingTransition();
        };
        login_->OnSuccess = [finish](const LoginReply&) { finish(); };
        login_->OnError = [finish](const std::string&) { finish(); };
        login_->Send();
    };
    auto onGone = [this, away, relogin] {
        // The skip waits for the curtain to close, by which time a login has already corrected the
        // stamp. It goes out before the panel is queued.
        if (away > relogin) SendOfflineSkip();
        TryOpenOfflineView();
    };
    screens.ShowBackToGameLoadingTransition(onCovered, onGone, -1.0f);
}

bool OfflineService::AttemptOpenWhenEnterGame(const std::string& /*caller*/) {
    if (Away() > Config().OfflineReloginCd) SendOfflineSkip();
    return TryOpenOfflineView();
}

bool OfflineService::TryOpenOfflineView() {
    if (!IsOfflineViewEnable() || !CanOpenLastOpenOfflineView()) return false;
    lastOpenTs = GT::Now();
    ServiceScreens::Current().PushPopup(kOfflinePopup);
    return true;
}

int64_t OfflineService::GetOfflineDuration() const {
    const int64_t away = Away();
    // With a minimum of 60 and a limit of 3600, an absence of 59 gives 0 and one of 5000 gives
    // 3600.
    if (away < Config().OfflineTimeMin) return 0;
    return std::min(Config().OfflineTimeLimit, away);
}

bool OfflineService::IsOfflineRewardActive() const {
    return GetOfflineDuration() >= Config().OfflineTimeMin;
}

bool OfflineService::IsOfflineViewEnable() {
    // Only a "no" is reused; a stored "yes" is evaluated again on each call.
    if (shouldOpenOfflineView == 1) return false;
    const std::string cond = Benrow::Tables()->TbFunctionOpen()->Get(kFunOffLine)->UnlockedCond.Str();
    const bool unlocked = DataFuncService::Instance().Invoke<bool>(cond);
    shouldOpenOfflineView = unlocked && IsOfflineRewardActive() ? 2 : 1;
    return shouldOpenOfflineView != 1;
}

bool OfflineService::CanOpenLastOpenOfflineView() const {
    // Opening the panel sets lastOpenTs later than the current stamp, which blocks a second
    // opening. After an opening at 1000 with a minimum of 60, the next stamp must be at least
    // 1060.
    return InGameRepo::Main().OfflineTs - lastOpenTs >= Config().OfflineTimeMin;
}

}  // namespace ore
