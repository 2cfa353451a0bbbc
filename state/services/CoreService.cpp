/*
 * Connects table rows to game events at start-up and passes the stored sound and vibration
 * settings to the screens. Initialize registers a listener for each promotion and piggy-bank row;
 * ownership, unlock state and position are read when an event is raised, not at registration.
 * Popups leave through ServiceScreens and rewards through a command sent to RuntimeApp.
 */
#include "state/services/CoreService.hpp"

#include "config/Benrow.hpp"
#include "state/CommonRepo.hpp"
#include "state/RuntimeApp.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/OfflineService.hpp"
#include "state/services/ServiceScreens.hpp"

namespace ore {

namespace {

HomeModel& Home() {
    return RuntimeApp::Instance().GetModel<HomeModel>();
}

// Whether the player already owns the offer a promotion row advertises.
bool Owned(const std::string& id) {
    if (id == "TurnOffAds") return Home().IsAdsFree.Value();
    if (id == "PiggyBank") return Home().IsPiggyGemsBuy.Value();
    if (id == "DoubleProfitCard") return Home().IsDoubleProfitCard.Value();
    return false;
}

}  // namespace

void CoreService::Initialize() {
    auto tables = Benrow::Tables();
    DataFuncService& funcs = DataFuncService::Instance();
    for (const auto& row : tables->TbFunctionPublicity()->DataList()) {
        // Copied into the closure, because the listener runs long after this loop and its row
        // reference are gone.
        const std::string id = row->Id.Str();
        funcs.AddListener(DataFunc(row->ShowChance.Str()), [id](FuncContext&) {
            if (id == "OffLineProfit") {
                OfflineService::Instance().AttemptOpenWhenEnterGame("LoadingView");
            } else if (!Owned(id)) {
                ServiceScreens::Current().PushPopup(id);
            }
        });
    }
    for (const auto& row : tables->TbPiggyBank()->DataList()) {
        auto piggy = row;
        funcs.AddListener(DataFunc(row->TriggerCond.Str()), [piggy](FuncContext& context) {
            // A FunOpenId of zero or below means the row has no unlock gate, so the reward is
            // collected on every raise.
            const int32_t feature = static_cast<int32_t>(piggy->FunOpenId);
            if (feature > 0) {
                // The condition is evaluated on each raise, so a feature unlocked later starts
                // paying without registering again.
                const std::string cond = Benrow::Tables()->TbFunctionOpen()->Get(feature)->UnlockedCond.Str();
                if (!DataFuncService::Instance().Invoke<bool>(cond)) return;
            }
            CollectResourceCmd cmd;
            cmd.Type = static_cast<ResourceItem>(piggy->AddGem.Type);
            cmd.SubType = piggy->AddGem.Subtype;
            cmd.Num = piggy->AddGem.Num.Str();
            cmd.StartPos = context.PassInPosition();
            cmd.UseScreenPos = context.PassInIsScreen();
            RuntimeApp::Instance().SendCommand(cmd);
        });
    }
    SetSound();
    SetVibration();
}

void CoreService::SetSound() {
    // The setting says "on" while the screens expect "muted", hence the negation.
    ServiceScreens::Current().SetSoundMuted(!CommonRepo::SettingsSoundOn());
}

void CoreService::SetVibration() {
    ServiceScreens::Current().SetHapticsEnabled(CommonRepo::SettingsVibrationOn());
}

}  // namespace ore
