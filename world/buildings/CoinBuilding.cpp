/*
 * Runs the shared side of a building that earns coins in timed rounds and is upgraded with gold.
 * InitializeBuilding binds the cell record, the table row and the models, and the production,
 * saving and upgrade steps work from those, so it has to come first. Rank and level are read
 * through Building() at the moment of use and not cached here, so a refresh after a purchase shows
 * what the model then holds.
 */
#include "world/buildings/CoinBuilding.hpp"

#include "config/Benrow.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/CurrencyModel.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/services/EffectsService.hpp"
#include "ui/sceneui/ForgeUI.hpp"
#include "ui/sceneui/MineshaftUI.hpp"
#include "world/IComponentService.hpp"

namespace ore {

template <typename W>
void CoinBuilding<W>::UseService(IComponentService* service) {
    // A cross-cast: the interface is not itself a component type. A null service or a
    // non-component gives null, and a later call with such a service clears a Summoner kept
    // earlier.
    auto* component = dynamic_cast<plat::Component*>(service);
    summonerService =
        component && plat::ComponentRegistry::NameOf(*component) == "Summoner" ? component : nullptr;
}

template <typename W>
void CoinBuilding<W>::InitializeBuilding(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) {
    m_GridInfo = std::move(sInfo);
    m_UnitInfo = uInfo;
    m_BuildingMould = Benrow::Tables()->TbBuildingMould()->Get(uInfo.UnitSubId);
    m_HomeModel = &this->template GetModel<HomeModel>();
    m_CurrencyModel = &this->template GetModel<CurrencyModel>();
    // Copied once, and empty without a record or a key. SaveAs writes this copy, so a key changed
    // on the record later does not reach the save.
    m_Key = m_GridInfo ? m_GridInfo->SKey.value_or(std::string()) : std::string();
}

template <typename W>
SceneBuildingInfo CoinBuilding<W>::Building() const {
    // Returned by value: changing the result does not change the model.
    if (m_HomeModel)
        if (const SceneBuildingInfo* p = m_HomeModel->SceneBuildings.Find(m_UnitInfo.UnitSubId)) return *p;
    return {};
}

template <typename W>
std::shared_ptr<SceneGridInfo> CoinBuilding<W>::SaveAs(LevelUnitType type) const {
    // Cell and SId are read from the record at the time of saving; without a record they fall back
    // to (0, 0, 0) and 0.
    const glm::ivec3 coords = m_GridInfo ? m_GridInfo->Coords() : glm::ivec3(0);
    const int32_t sid = m_GridInfo ? m_GridInfo->SId : 0;
    return SceneGridInfoComposer::ComposeBuilding(m_Key, m_UnitInfo.UnitId, type, coords, sid);
}

template <typename W>
void CoinBuilding<W>::CloneWidget() {
    // The template is read from the same field the clone is then stored in, so a second call would
    // clone the clone.
    W* tpl = Widget();
    if (!tpl) return;
    W* w = tpl->New(transform());
    WidgetRef() = w;
    const plat::Transform* avatar = _Avatar.Get();
    w->Activate((avatar ? avatar->position() : transform()->position()) + glm::vec3(0, 1, 0));
}

template <typename W>
void CoinBuilding<W>::ComputeProduction() {
    // The result stays in runtimeProduction until the next call, so a new level changes the
    // round's length and yield only once this runs again.
    const SceneBuildingInfo p = Building();
    runtimeProduction = EffectsService::Instance().GetBuildingProduction(
        m_UnitInfo.UnitSubId, p.UnitRank, p.UnitLv, m_HomeModel->CurrentLv.Value());
}

template <typename W>
void CoinBuilding<W>::TakeBankedTime() {
    const int32_t id = m_BuildingMould->Id;
    if (const SceneBuildingSkipInfo* skip = m_HomeModel->SceneBuildingSkips.Find(id)) {
        // Read before Remove, because skip points at the model's entry. With 3 on the round and a
        // Duration of 20 the round stands at 23, and the removal keeps the next tick from adding
        // 20 again.
        productionDelta += skip->Duration;
        m_HomeModel->SceneBuildingSkips.Remove(id);
    }
}

template <typename W>
UpgradePlan CoinBuilding<W>::Plan() const {
    // Prices are looked up by the row's Type, so rows of one type share a list. The gold is read
    // afresh on every call.
    const auto& prices = Benrow::Tables()->TbBuildingLevelUp()->Get(m_BuildingMould->Type);
    return BuildingUpgrade::Plan(*m_BuildingMould, *prices, Building(), m_CurrencyModel->GoldCoins().Value());
}

template <typename W>
void CoinBuilding<W>::UpdateRoundUI() {
    W* w = Widget();
    if (!w) return;
    w->SetProgress(productionDelta, runtimeProduction.RoundDuration);
    w->SetProduction(runtimeProduction.RoundProductionBN());
}

template <typename W>
void CoinBuilding<W>::UpdateLvUpUI(bool initial) {
    W* w = Widget();
    if (!w || !m_BuildingMould) return;
    const UpgradePlan plan = Plan();
    w->SetLv(Building().UnitLv);
    if (plan.AtMax) {
        if (plat::Label* cost = w->CostTxt.Get()) cost->SetText("MAX");
    } else {
        w->SetCost(plan.Cost);
    }
    if (initial)
        w->InitActivated(plan.Affordable);
    else
        w->SetActivated(plan.Affordable);
    w->SetNum(plan.ShownCount);
    w->SetCurrentSlider(plan.CurrentBar);
    w->SetLevelUpSlider(plan.LevelUpBar);
}

template <typename W>
glm::vec3 CoinBuilding<W>::ButtonPosition() const {
    W* w = Widget();
    plat::Button* b = w ? w->BtnAction.Get() : nullptr;
    return b ? b->transform()->position() : transform()->position();
}

template <typename W>
void CoinBuilding<W>::OnBtnUpgradeClick() {
    if (!m_BuildingMould) return;
    // Planned again instead of reusing the displayed plan, since the gold may have changed since
    // the last refresh.
    const UpgradePlan plan = Plan();
    if (plan.Levels > 0) {
        BuildingUpgradeCmd cmd;
        cmd.BuildingId = m_BuildingMould->Id;
        cmd.BuildingType = static_cast<int32_t>(m_BuildingMould->Type);
        cmd.UnitId = m_UnitInfo.UnitId;
        cmd.UnitSubId = m_UnitInfo.UnitSubId;
        cmd.UnitType = static_cast<int32_t>(m_UnitInfo.UnitType);
        cmd.DeltaLv = plan.Levels;
        cmd.Cost = plan.Cost;
        cmd.Position = ButtonPosition();
        // The weak reference covers a building destroyed before the command calls back, and the
        // level count is copied because plan ends with this click.
        cmd.RewardFeedBack = [self = plat::Ref<CoinBuilding>(this), gained = plan.Levels] {
            if (CoinBuilding* b = self.Get()) b->PlayRewardFloatingFeedBack(gained);
        };
        this->SendCommand(cmd);
    }
    UpdateLvUpUI(false);
}

template <typename W>
void CoinBuilding<W>::PlayRewardFloatingFeedBack(int gained) {
    W* w = Widget();
    if (!w || !m_BuildingMould) return;
    // Uses the level held when the callback runs, not the one at the click. A null point means no
    // text is shown.
    const LevelProgressPoint* point =
        BuildingUpgrade::RewardPoint(*m_BuildingMould, Building().UnitLv, gained);
    if (!point) return;
    if (point->ProgressReward) w->PlayRewardFloatingFeedBack(point->ProgressReward->Num.Str());
    w->PlayRateFloatingFeedBack(point->ProductionBonus);
}

// The member bodies live in this source, so a further widget type needs its own line here or its
// users fail to link.
template class CoinBuilding<ForgeUI>;
template class CoinBuilding<MineshaftUI>;

}  // namespace ore
