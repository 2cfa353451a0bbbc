/*
 * Supplies the game-specific functions that tutorial strings can call, and raises a trigger when
 * gold makes the first building upgradable. RegisterFunctions puts lambdas on the manager's
 * registry that read the home model, the saved progress of groups and the temporary flags, or send
 * events to the world. It then hooks the gold value, so FirstBuildingTest runs on gold changes
 * while no group is current. Both routes to CanUpgrade catch what it throws: the registry for
 * strings, the hook for gold.
 */
#include "guide/SimpleCustomResolver.hpp"

#include "config/Benrow.hpp"
#include "guide/GuidanceManager.hpp"
#include "guide/LogUtil.hpp"
#include "platform/arch/EventBus.hpp"
#include "state/CurrencyModel.hpp"
#include "state/GuideHandler.hpp"
#include "state/Messages.hpp"
#include "state/home/HomeModel.hpp"

#include <fmt/format.h>

namespace ore::Lintor {

// Joins two sources: the step count comes from the manager's group and the saved index from
// GuideHandler. If the manager or the group is missing, loaded stays false and the numbers mean
// nothing, so callers test loaded first.
SimpleCustomResolver::Progress SimpleCustomResolver::GroupProgress(const std::string& groupId) const {
    Progress p;
    GuidanceManager* m = manager_.Get();
    Group* group = m ? m->FindGroup(groupId) : nullptr;
    if (!group) return p;
    p.loaded = true;
    p.saved = GuideHandler::Instance().GetData(groupId).StepIndex;
    p.steps = static_cast<int32_t>(group->Steps.size());
    return p;
}

bool SimpleCustomResolver::CanUpgrade(int32_t subId) {
    auto& home = GetModel<HomeModel>();
    if (!home.SceneBuildings.ContainsKey(subId)) return false;
    const SceneBuildingInfo& building = home.SceneBuildings.At(subId);
    const auto& mould = Benrow::Tables()->TbBuildingMould()->Get(building.SubId);
    const auto& levels = Benrow::Tables()->TbBuildingLevelUp()->Get(mould->Type)->LevelInfo;
    // The current level is the index of the next level's price: level 0 pays entry 0, and with 5
    // entries level 5 has nothing left to buy and throws.
    if (building.UnitLv < 0 || building.UnitLv >= static_cast<int32_t>(levels.size()))
        throw ArgumentError(fmt::format("building {} has no price for level {}", subId, building.UnitLv));
    const BNumber cost = BNumber::Parse(levels[static_cast<size_t>(building.UnitLv)].CoinCost.Str());
    return GetModel<CurrencyModel>().GoldCoins().Value() >= cost;
}

// Each check rules out one reason not to start, and the price comes last. A group that isn't
// loaded doesn't block: only a loaded "1001" with steps left, or a loaded "1002" already begun,
// answers false.
bool SimpleCustomResolver::FirstBuildingTest() {
    auto& home = GetModel<HomeModel>();
    if (!home.SceneBuildings.ContainsKey(1001)) return false;
    const Progress first = GroupProgress("1001");
    if (first.loaded && first.saved < first.steps) return false;
    const Progress second = GroupProgress("1002");
    if (second.loaded && second.saved > 0) return false;
    if (home.SceneBuildings.At(1001).UnitLv > 0) return false;
    return CanUpgrade(1001);
}

void SimpleCustomResolver::RegisterFunctions() {
    GuidanceManager* m = manager_.Get();
    if (!m) return;
    auto& home = GetModel<HomeModel>();
    auto& currency = GetModel<CurrencyModel>();
    IFunctionResolver& r = *m->FunctionResolver;
    // The flag functions capture this shared pointer by value, which keeps the storage alive as
    // long as they stay registered.
    std::shared_ptr<ITempStorage> flags = m->TempStorage;

    r.RegisterFunction("HasSummoned",
                       [&home](const Params& p) -> Result { return home.SummonCnt.Value() >= IntArg(p, 0); });
    r.RegisterFunction("CanUpgradeBuilding",
                       [this](const Params& p) -> Result { return CanUpgrade(IntArg(p, 0)); });
    r.RegisterFunction("StepComplete", [](const Params& p) -> Result {
        // Called only for its check: it rejects a missing or non-text first argument, and the text
        // itself isn't used.
        TextArg(p, 0);
        if (p.size() < 2) throw ArgumentError("argument 2 is missing");
        return true;
    });
    r.RegisterFunction("GuideNotComplete", [this](const Params& p) -> Result {
        // Strings carry the id as an integer while groups are keyed by text, so 1001 becomes
        // "1001".
        const Progress g = GroupProgress(std::to_string(IntArg(p, 0)));
        return g.loaded && g.saved < g.steps;
    });
    r.RegisterFunction("GuideNotStartedAndNotComplete", [this](const Params& p) -> Result {
        const Progress g = GroupProgress(std::to_string(IntArg(p, 0)));
        return g.loaded && g.saved <= 0;
    });
    r.RegisterFunction("GuideStartedAndNotComplete", [this](const Params& p) -> Result {
        const Progress g = GroupProgress(std::to_string(IntArg(p, 0)));
        return g.loaded && g.saved > 0 && g.saved < g.steps;
    });
    r.RegisterFunction("GetTempBool", [flags](const Params& p) { return flags->GetTempBool(p); });
    r.RegisterFunction("SetCameraDragging", [](const Params& p) -> Result {
        plat::EventBus::Send(Messages::ToggleDraggingCameraMsg{BoolArg(p, 0)});
        return true;
    });
    r.RegisterFunction("SetSelectDragging", [](const Params& p) -> Result {
        plat::EventBus::Send(Messages::ToggleDraggingSelectMsg{BoolArg(p, 0)});
        return true;
    });
    r.RegisterFunction("ResetCameraToSegment", [](const Params&) -> Result {
        plat::EventBus::Send<Messages::ResetCameraToSegmentMsg>();
        return true;
    });
    r.RegisterFunction("SetTempBool", [flags](const Params& p) { return flags->SetTempBool(p); });

    // Dropping the earlier hook first keeps a repeated registration from testing twice per gold
    // change. The new one captures this, which is why the destructor unregisters it.
    goldHook_.Unregister();
    goldHook_ = currency.GoldCoins().Register([this](const BNumber&) {
        GuidanceManager* manager = manager_.Get();
        // A trigger is not raised over a running group; a later gold change tests again.
        if (!manager || manager->CurrentGroup) return;
        bool holds = false;
        // An exception, such as a building without a price, is logged here and counts as not
        // holding, so it doesn't escape into the code that changed the gold.
        try {
            holds = FirstBuildingTest();
        } catch (const std::exception& e) {
            LogUtil::LogError(std::string("CanUpgradeFirstBuilding: ") + e.what());
        }
        if (holds) manager->TriggerEvent("CanUpgradeFirstBuilding()");
    });
}

}  // namespace ore::Lintor
