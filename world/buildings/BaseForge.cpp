#include "world/buildings/BaseForge.hpp"

#include "config/Benrow.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/CurrencyModel.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "state/commands/UnitCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/services/EffectsService.hpp"
#include "ui/sceneui/ForgeUI.hpp"
#include "world/IComponentService.hpp"
#include "world/UnitAnimEvent.hpp"

namespace ore {

void BaseForge::DescribeFields(plat::FieldList<BaseForge>& f) {
    f.Field("_ForgeUI", &BaseForge::_ForgeUI)
        .Field("_Animator", &BaseForge::_Animator)
        .Field("_Avatar", &BaseForge::_Avatar)
        .Field("_ProductFB", &BaseForge::_ProductFB)
        .Field("_ClickUpgradeFB", &BaseForge::_ClickUpgradeFB)
        .Field("_Feedbacks", &BaseForge::_Feedbacks);
}

void BaseForge::Awake() {
    if (Updatable* u = GetComponent<Updatable>()) {
        m_Updatable = u;
        u->BindContext(this);
    }
    if (UnitAnimEvent* relay = _Animator.Get()) {
        animRegistration_ = relay->OnAnimCall.Add([this](const std::string& name) { OnAnimCall(name); });
        animRegistration_.UnregisterWhenDestroyed(*this);
    }
}

void BaseForge::OnDestroy() {
    if (ForgeUI* w = _ForgeUI.Get()) w->DestroyInstance();
}

void BaseForge::UseService(IComponentService* service) {
    auto* component = dynamic_cast<plat::Component*>(service);
    summonerService =
        component && plat::ComponentRegistry::NameOf(*component) == "Summoner" ? component : nullptr;
}

void BaseForge::Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) {
    m_GridInfo = std::move(sInfo);
    m_UnitInfo = uInfo;
    m_BuildingMould = Benrow::Tables()->TbBuildingMould()->Get(uInfo.UnitSubId);
    m_HomeModel = &GetModel<HomeModel>();
    m_CurrencyModel = &GetModel<CurrencyModel>();
    m_Key = m_GridInfo ? m_GridInfo->SKey.value_or(std::string()) : std::string();
}

SceneBuildingInfo BaseForge::Building() const {
    if (m_HomeModel && m_BuildingMould)
        if (const SceneBuildingInfo* p = m_HomeModel->SceneBuildings.Find(m_UnitInfo.UnitSubId)) return *p;
    return {};
}

void BaseForge::ComputeProduction() {
    const SceneBuildingInfo p = Building();
    runtimeProduction = EffectsService::Instance().GetBuildingProduction(
        m_UnitInfo.UnitSubId, p.UnitRank, p.UnitLv, m_HomeModel->CurrentLv.Value());
}

void BaseForge::OnStart() {
    if (!m_BuildingMould) return;  // never initialised: a template shown on its own
    if (ForgeUI* tpl = _ForgeUI.Get()) {
        ForgeUI* w = tpl->New(transform());
        _ForgeUI = w;
        if (plat::Transform* avatar = _Avatar.Get()) w->Activate(avatar->position() + glm::vec3(0, 1, 0));
        if (plat::Button* b = w->BtnAction.Get())
            b->onClick.AddListener([self = plat::Ref<BaseForge>(this)] {
                if (BaseForge* f = self.Get()) f->OnBtnUpgradeClick();
            });
    }
    ComputeProduction();
    UpdateLvUpUI(true);
    UpdateRoundUI();
    goldRegistration_ =
        m_CurrencyModel->GoldCoins().Register([this](const BNumber&) { UpdateLvUpUI(false); });
    goldRegistration_.UnregisterWhenDestroyed(*this);
}

void BaseForge::OnUpdate(float dt) {
    if (!m_BuildingMould) return;
    ComputeProduction();
    if (const SceneBuildingSkipInfo* skip = m_HomeModel->SceneBuildingSkips.Find(m_BuildingMould->Id)) {
        productionDelta += skip->Duration;
        m_HomeModel->SceneBuildingSkips.Remove(m_BuildingMould->Id);
    }
    productionDelta += dt;
    UpdateRoundUI();
    if (runtimeProduction.RoundDuration > 0 && productionDelta >= runtimeProduction.RoundDuration) {
        productionDelta = 0;
        PlayFeedbacks(_ProductFB);
        ProductCoinsCmd cmd;
        cmd.Value = runtimeProduction.RoundProductionBN();
        SendCommand(cmd);
    }
}

void BaseForge::UpdateRoundUI() {
    ForgeUI* w = _ForgeUI.Get();
    if (!w) return;
    w->SetProgress(productionDelta, runtimeProduction.RoundDuration);
    w->SetProduction(runtimeProduction.RoundProductionBN());
}

void BaseForge::UpdateLvUpUI(bool initial) {
    ForgeUI* w = _ForgeUI.Get();
    if (!w || !m_BuildingMould) return;
    const SceneBuildingInfo p = Building();
    const auto& prices = Benrow::Tables()->TbBuildingLevelUp()->Get(m_BuildingMould->Type);
    const UpgradePlan plan =
        BuildingUpgrade::Plan(*m_BuildingMould, *prices, p, m_CurrencyModel->GoldCoins().Value());
    w->SetLv(p.UnitLv, 0, 0);
    w->SetCost(plan.Cost);
    if (initial)
        w->InitActivated(plan.Affordable);
    else
        w->SetActivated(plan.Affordable);
    w->SetNum(plan.ShownCount);
    w->SetCurrentSlider(plan.CurrentBar);
    w->SetLevelUpSlider(plan.LevelUpBar);
    // At the end of the price list there is nothing to buy: the widget shows its maximum.
    if (plan.AtMax)
        if (plat::Label* cost = w->CostTxt.Get()) cost->SetText("MAX");
}

void BaseForge::OnBtnUpgradeClick() {
    if (!m_BuildingMould) return;
    const SceneBuildingInfo p = Building();
    const auto& prices = Benrow::Tables()->TbBuildingLevelUp()->Get(m_BuildingMould->Type);
    const UpgradePlan plan =
        BuildingUpgrade::Plan(*m_BuildingMould, *prices, p, m_CurrencyModel->GoldCoins().Value());
    // A click that buys no level changes nothing: no command (it would report an upgrade that did not
    // happen).
    if (plan.Levels > 0) {
        BuildingUpgradeCmd cmd;
        cmd.BuildingId = m_BuildingMould->Id;
        cmd.BuildingType = static_cast<int32_t>(m_BuildingMould->Type);
        cmd.UnitId = m_UnitInfo.UnitId;
        cmd.UnitSubId = m_UnitInfo.UnitSubId;
        cmd.UnitType = static_cast<int32_t>(m_UnitInfo.UnitType);
        cmd.DeltaLv = plan.Levels;
        cmd.Cost = plan.Cost;
        ForgeUI* w = _ForgeUI.Get();
        plat::Button* b = w ? w->BtnAction.Get() : nullptr;
        cmd.Position = b ? b->transform()->position() : transform()->position();
        const int gained = plan.Levels;
        cmd.RewardFeedBack = [self = plat::Ref<BaseForge>(this), gained] {
            if (BaseForge* f = self.Get()) f->PlayRewardFloatingFeedBack(gained);
        };
        SendCommand(cmd);
    }
    UpdateLvUpUI(false);
}

void BaseForge::PlayRewardFloatingFeedBack(int gained) {
    ForgeUI* w = _ForgeUI.Get();
    if (!w || !m_BuildingMould) return;
    const SceneBuildingInfo p = Building();
    const LevelProgressPoint* point = BuildingUpgrade::RewardPoint(*m_BuildingMould, p.UnitLv, gained);
    if (!point) return;
    if (point->ProgressReward) w->PlayRewardFloatingFeedBack(point->ProgressReward->Num.Str());
    w->PlayRateFloatingFeedBack(point->ProductionBonus);
}

void BaseForge::Relocate(const glm::vec3&, const glm::ivec3& newCoords) {
    if (ForgeUI* w = _ForgeUI.Get())
        if (plat::Transform* avatar = _Avatar.Get()) w->Activate(avatar->position() + glm::vec3(0, 1, 0));
    if (m_GridInfo) m_GridInfo->SetCoords(newCoords);
}

std::shared_ptr<SceneGridInfo> BaseForge::Save() {
    const glm::ivec3 coords = m_GridInfo ? m_GridInfo->Coords() : glm::ivec3(0);
    const int32_t sid = m_GridInfo ? m_GridInfo->SId : 0;
    return SceneGridInfoComposer::ComposeBuilding(m_Key, m_UnitInfo.UnitId, LevelUnitType::Foundry, coords,
                                                  sid);
}

void BaseForge::OnAnimCall(const std::string& name) {
    PlayFeedbacks(name);
}

void BaseForge::PlayFeedbacks(const std::string& name) {
    for (const auto& ref : _Feedbacks)
        if (plat::FeedbackPlayer* p = ref.Get(); p && p->gameObject()->name() == name) p->Play();
}

}  // namespace ore
