#include "world/buildings/BaseMineshaft.hpp"

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/CurrencyModel.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/PropHandler.hpp"
#include "state/PropModel.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/ScreenService.hpp"
#include "state/commands/UnitCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/EffectsService.hpp"
#include "ui/mineshaft/MineshaftAutomationView.hpp"
#include "ui/sceneui/MineshaftUI.hpp"
#include "ui/screen/AmetrineMineshaftViewData.hpp"
#include "world/IComponentService.hpp"
#include "world/UnitFeedbacks.hpp"

#include <fmt/format.h>

namespace ore {
namespace {

const char* const kAtlasFolder = "Assets/MorvaneAssets/Packages/Arts/Atlas/";

void Show(const plat::Ref<plat::Button>& b, bool on) {
    if (plat::Button* button = b.Get()) button->gameObject()->SetActive(on);
}

void Connect(const plat::Ref<plat::Button>& b, plat::Ref<BaseMineshaft> self, void (BaseMineshaft::*fn)()) {
    if (plat::Button* button = b.Get())
        button->onClick.AddListener([self, fn] {
            if (BaseMineshaft* m = self.Get()) (m->*fn)();
        });
}

}  // namespace

void BaseMineshaft::DescribeFields(plat::FieldList<BaseMineshaft>& f) {
    f.Field("_MineshaftUI", &BaseMineshaft::_MineshaftUI)
        .Field("_Avatar", &BaseMineshaft::_Avatar)
        .Field("NoAutoState", &BaseMineshaft::NoAutoState)
        .Field("AutoState", &BaseMineshaft::AutoState)
        .Field("_OreCompleteFB", &BaseMineshaft::_OreCompleteFB)
        .Field("_OreGetFB", &BaseMineshaft::_OreGetFB)
        .Field("_destoryFB", &BaseMineshaft::_destoryFB)
        .Field("_AutoOreComplteFB", &BaseMineshaft::_AutoOreComplteFB)
        .Field("_AutoClickFB", &BaseMineshaft::_AutoClickFB)
        .Field("_AutoBonusFB", &BaseMineshaft::_AutoBonusFB)
        .Field("RoleFB", &BaseMineshaft::RoleFB);
}

void BaseMineshaft::Awake() {
    if (Updatable* u = GetComponent<Updatable>()) {
        m_Updatable = u;
        u->BindContext(this);
    }
    m_Feedbacks = GetComponent<UnitFeedbacks>();
}

void BaseMineshaft::OnDestroy() {
    if (MineshaftUI* w = _MineshaftUI.Get()) w->DestroyInstance();
}

void BaseMineshaft::UseService(IComponentService* service) {
    auto* component = dynamic_cast<plat::Component*>(service);
    if (component && plat::ComponentRegistry::NameOf(*component) == "Summoner") m_SummonerService = component;
}

void BaseMineshaft::Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) {
    m_GridInfo = std::move(sInfo);
    m_UnitInfo = uInfo;
    m_BuildingMould = Benrow::Tables()->TbBuildingMould()->Get(uInfo.UnitSubId);
    m_HomeModel = &GetModel<HomeModel>();
    m_CurrencyModel = &GetModel<CurrencyModel>();
    m_PropModel = &GetModel<PropModel>();
    const auto& level = Benrow::Tables()->TbLevelUnit()->Get(m_HomeModel->CurrentLv.Value() + 1);
    if (const CardUnit* card = level->Automation.Find(uInfo.UnitId)) m_CardUnit = *card;
    m_Key = m_GridInfo ? m_GridInfo->SKey.value_or(std::string()) : std::string();
    isAuto = Building().IsAuto;
    isComplete = false;
    registrations_[0] =
        m_HomeModel->IncomeAdvertiseTimeTs.Register([this](const int64_t&) { UpdateAdsBonus(); });
    registrations_[0].UnregisterWhenDestroyed(*this);
}

SceneBuildingInfo BaseMineshaft::Building() const {
    if (m_HomeModel)
        if (const SceneBuildingInfo* p = m_HomeModel->SceneBuildings.Find(m_UnitInfo.UnitSubId)) return *p;
    return {};
}

std::shared_ptr<SceneGridInfo> BaseMineshaft::Save() {
    const glm::ivec3 coords = m_GridInfo ? m_GridInfo->Coords() : glm::ivec3(0);
    const int32_t sid = m_GridInfo ? m_GridInfo->SId : 0;
    return SceneGridInfoComposer::ComposeBuilding(m_Key, m_UnitInfo.UnitId, LevelUnitType::Mineshaft, coords,
                                                  sid);
}

glm::vec3 BaseMineshaft::WidgetPosition() const {
    MineshaftUI* w = _MineshaftUI.Get();
    return w ? w->transform()->position() : transform()->position();
}

void BaseMineshaft::ComputeProduction() {
    const SceneBuildingInfo p = Building();
    runtimeProduction = EffectsService::Instance().GetBuildingProduction(
        m_UnitInfo.UnitSubId, p.UnitRank, p.UnitLv, m_HomeModel->CurrentLv.Value());
}

void BaseMineshaft::OnStart() {
    if (!m_BuildingMould) return;
    if (MineshaftUI* tpl = _MineshaftUI.Get()) {
        MineshaftUI* w = tpl->New(transform());
        _MineshaftUI = w;
        if (plat::Transform* avatar = _Avatar.Get()) w->Activate(avatar->position() + glm::vec3(0, 1, 0));
        plat::Ref<BaseMineshaft> self(this);
        Connect(w->BtnLaunch, self, &BaseMineshaft::OnBtnLaunchClick);
        Connect(w->BtnAction, self, &BaseMineshaft::OnBtnUpgradeClick);
        Connect(w->GoldCollectBtn, self, &BaseMineshaft::OnGoldCollectClick);
        Connect(w->BtnTouch, self, &BaseMineshaft::OnBtnTouchClick);
        for (const auto* b :
             {&w->BtnAutoCardNotReachedLv, &w->BtnAutoCardCanMount, &w->BtnAutoCardCanUpgrade})
            Connect(*b, self, &BaseMineshaft::OnBtnAutoCardClick);
        Show(w->GoldCollectBtn, false);
    }
    ComputeProduction();
    if (plat::GameObject* g = AutoState.Get()) g->SetActive(isAuto);
    if (plat::GameObject* g = NoAutoState.Get()) g->SetActive(!isAuto);
    UpdateRoundUI();
    UpdateLaunchState();
    UpdateLvUpUI(true);
    UpdateAdsBonus();
    UpdateAutoBtnState();
    registrations_[1] =
        m_CurrencyModel->GoldCoins().Register([this](const BNumber&) { UpdateLvUpUI(false); });
    registrations_[1].UnregisterWhenDestroyed(*this);
    registrations_[2] =
        m_PropModel->ElexirGreenItem().Register([this](const int64_t&) { UpdateAutoBtnState(); });
    registrations_[2].UnregisterWhenDestroyed(*this);
}

void BaseMineshaft::OnUpdate(float dt) {
    if (!m_BuildingMould) return;
    ComputeProduction();
    if (const SceneBuildingSkipInfo* skip = m_HomeModel->SceneBuildingSkips.Find(m_BuildingMould->Id)) {
        productionDelta += skip->Duration;
        m_HomeModel->SceneBuildingSkips.Remove(m_BuildingMould->Id);
    }
    if (!isAuto && isComplete) return;  // the round waits for its collection
    productionDelta += dt;
    UpdateRoundUI();
    if (runtimeProduction.RoundDuration > 0 && productionDelta >= runtimeProduction.RoundDuration) {
        productionDelta = 0;
        UpdateRoundUI();
        Produce();
    }
}

void BaseMineshaft::Produce() {
    if (isAuto) {
        PlayFB(_AutoOreComplteFB);
        ProductCoinsCmd cmd;
        cmd.Value = runtimeProduction.RoundProductionBN();
        SendCommand(cmd);
        return;
    }
    if (MineshaftUI* w = _MineshaftUI.Get()) Show(w->GoldCollectBtn, true);
    PlayFB(_OreCompleteFB);
    isComplete = true;
}

void BaseMineshaft::UpdateRoundUI() {
    MineshaftUI* w = _MineshaftUI.Get();
    if (!w) return;
    w->SetProgress(productionDelta, runtimeProduction.RoundDuration);
    w->SetProduction(runtimeProduction.RoundProductionBN());
}

void BaseMineshaft::UpdateLaunchState() {
    MineshaftUI* w = _MineshaftUI.Get();
    if (!w) return;
    if (Building().IsUnlocked)
        w->SetUnlocked();
    else
        w->SetReady();
}

void BaseMineshaft::UpdateLvUpUI(bool initial) {
    MineshaftUI* w = _MineshaftUI.Get();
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
    const IconResource& icon = m_BuildingMould->BuildingIcon;
    w->SetProductIcon(ResourceLoader::LoadAtlasSprite(
        "DefaultPackage", kAtlasFolder + icon.IconAtlas.Str() + ".png", icon.IconName.Str()));
}

void BaseMineshaft::OnBtnUpgradeClick() {
    if (!m_BuildingMould) return;
    const SceneBuildingInfo p = Building();
    const auto& prices = Benrow::Tables()->TbBuildingLevelUp()->Get(m_BuildingMould->Type);
    const UpgradePlan plan =
        BuildingUpgrade::Plan(*m_BuildingMould, *prices, p, m_CurrencyModel->GoldCoins().Value());
    if (plan.Levels > 0) {  // a click that buys nothing sends nothing
        BuildingUpgradeCmd cmd;
        cmd.BuildingId = m_BuildingMould->Id;
        cmd.BuildingType = static_cast<int32_t>(m_BuildingMould->Type);
        cmd.UnitId = m_UnitInfo.UnitId;
        cmd.UnitSubId = m_UnitInfo.UnitSubId;
        cmd.UnitType = static_cast<int32_t>(m_UnitInfo.UnitType);
        cmd.DeltaLv = plan.Levels;
        cmd.Cost = plan.Cost;
        MineshaftUI* w = _MineshaftUI.Get();
        plat::Button* b = w ? w->BtnAction.Get() : nullptr;
        cmd.Position = b ? b->transform()->position() : transform()->position();
        const int gained = plan.Levels;
        cmd.RewardFeedBack = [self = plat::Ref<BaseMineshaft>(this), gained] {
            if (BaseMineshaft* m = self.Get()) m->PlayRewardFloatingFeedBack(gained);
        };
        SendCommand(cmd);
    }
    UpdateLvUpUI(false);
}

void BaseMineshaft::PlayRewardFloatingFeedBack(int gained) {
    MineshaftUI* w = _MineshaftUI.Get();
    if (!w || !m_BuildingMould) return;
    const LevelProgressPoint* point =
        BuildingUpgrade::RewardPoint(*m_BuildingMould, Building().UnitLv, gained);
    if (!point) return;
    if (point->ProgressReward) w->PlayRewardFloatingFeedBack(point->ProgressReward->Num.Str());
    w->PlayRateFloatingFeedBack(point->ProductionBonus);
}

void BaseMineshaft::OnGoldCollectClick() {
    MineshaftUI* w = _MineshaftUI.Get();
    if (w) Show(w->GoldCollectBtn, false);
    PlayFB(_OreGetFB);
    const SceneBuildingInfo p = Building();
    const RuntimeProduction now = EffectsService::Instance().GetBuildingProduction(
        m_UnitInfo.UnitSubId, p.UnitRank, p.UnitLv, m_HomeModel->CurrentLv.Value());
    PickLootCmd cmd;
    cmd.Type = LevelUnitType::Coin;
    cmd.Num = now.RoundProductionBN().ToString();
    plat::Button* b = w ? w->GoldCollectBtn.Get() : nullptr;
    cmd.StartPos = b ? b->transform()->position() : transform()->position();
    SendCommand(cmd);
    isComplete = false;
}

void BaseMineshaft::OnBtnTouchClick() {
    plat::FeedbackPlayer* role = RoleFB.Get();
    if (!role || !role->IsPlaying()) PlayFB(_AutoClickFB);
}

void BaseMineshaft::OnBtnLaunchClick() {
    auto data = std::make_shared<AmetrineMineshaftViewData>();
    data->IsLaunch = true;
    data->UnitId = m_UnitInfo.UnitId;
    data->UnitInfo = std::make_shared<LevelUnitInfo>(m_UnitInfo);
    data->UnitSubId = m_BuildingMould ? m_BuildingMould->Id : m_UnitInfo.UnitSubId;
    data->BuildMould = m_BuildingMould;
    data->OnComplete = [self = plat::Ref<BaseMineshaft>(this)] {
        if (BaseMineshaft* m = self.Get()) m->OnLaunchCompleted();
    };
    plat::PanelKit::OpenPanel("AmetrineMineshaftView", plat::PanelLevel::View, data);
}

void BaseMineshaft::OnLaunchCompleted() {
    std::vector<RuntimeReward> rewards;
    if (const auto& chest = Benrow::Tables()->TbChestMould()->GetOrDefault(m_UnitInfo.Reward.Subtype))
        rewards = DrawRewardsHandler::Instance().DrawSceneRewardsByMap(chest->DropId);
    auto revealed = [self = plat::Ref<BaseMineshaft>(this), unitId = m_UnitInfo.UnitId,
                     subId = m_BuildingMould ? m_BuildingMould->Id : 0,
                     coords = m_GridInfo ? m_GridInfo->Coords() : glm::ivec3(0)] {
        if (BaseMineshaft* m = self.Get()) {
            m->OnLaunchRevealed();
            return;
        }
        // The shaft is gone (the scene moved on) but the launch was paid for: still unlock it.
        BuildingUnlockCmd unlock;
        unlock.UnitId = unitId;
        unlock.UnitSubId = subId;
        unlock.Coords = coords;
        RuntimeApp::Instance().SendCommand(unlock);
    };
    if (std::shared_ptr<IScreenService> screens = ScreenService::Current()) {
        UnboxingListViewData list;
        list.Rewards = rewards;
        list.OnComplete = revealed;
        screens->OpenUnboxingList(std::move(list));
        UnboxingOpenViewData open;
        open.Rewards = std::move(rewards);
        screens->OpenUnboxingOpen(std::move(open));
        return;
    }
    // No reveal screens: the rewards are granted at once.
    ApplyRewardCmd apply;
    apply.Rewards = std::move(rewards);
    SendCommand(apply);
    revealed();
}

void BaseMineshaft::OnLaunchRevealed() {
    DataFuncService& funcs = DataFuncService::Instance();
    funcs.Invoke<bool>(fmt::format("FinishMineshaft({0})", m_UnitInfo.UnitId));
    funcs.Invoke<bool>(std::string("ActivateMineshafts()"), {std::any(WidgetPosition()), std::any(false)});
    SettleDisplayCmd display;
    display.DisplayHome = true;
    display.DisplaySceneUI = true;
    display.DisplayHomeWithPiggy = true;
    SendCommand(display);
    BuildingUnlockCmd unlock;
    unlock.UnitId = m_UnitInfo.UnitId;
    unlock.UnitSubId = m_BuildingMould ? m_BuildingMould->Id : m_UnitInfo.UnitSubId;
    unlock.Coords = m_GridInfo ? m_GridInfo->Coords() : glm::ivec3(0);
    SendCommand(unlock);
    UpdateLaunchState();
    UpdateLvUpUI(true);
}

void BaseMineshaft::OnBtnAutoCardClick() {
    auto data = std::make_shared<MineshaftAutomationViewData>();
    data->m_CardUnit = m_CardUnit;
    data->CardInfoData = CardHandler::Instance().GetCard(m_CardUnit.CardId);
    data->BuildMould = m_BuildingMould;
    data->IsAuto = isAuto;
    data->OnUpgradeComplete = [self = plat::Ref<BaseMineshaft>(this)] {
        if (BaseMineshaft* m = self.Get()) m->UpdateAutoBtnState();
    };
    data->OnMateComplete = [self = plat::Ref<BaseMineshaft>(this)] {
        if (BaseMineshaft* m = self.Get()) m->OnCardMounted();
    };
    plat::PanelKit::OpenPanel("MineshaftAutomationView", plat::PanelLevel::View, data);
}

void BaseMineshaft::OnCardMounted() {
    if (isComplete && m_BuildingMould) {
        isComplete = false;
        if (MineshaftUI* w = _MineshaftUI.Get()) Show(w->GoldCollectBtn, false);
        const SceneBuildingInfo p = Building();
        const LevelProgressPoint* point = BuildingUpgrade::PointAt(*m_BuildingMould, p.UnitRank);
        const BNumber bonus = point ? BNumber::Parse(point->BonusAll.Str()) : BNumber(1.0);
        ProductCoinsCmd pay;
        pay.Value = bonus * BNumber::Parse(m_BuildingMould->BasicProduction.Str()) * BNumber(p.UnitLv + 1);
        SendCommand(pay);
    }
    BuildingSetCardCmd card;
    card.UnitId = m_UnitInfo.UnitId;
    card.UnitSubId = m_BuildingMould ? m_BuildingMould->Id : m_UnitInfo.UnitSubId;
    SendCommand(card);
    isAuto = Building().IsAuto;
    PlayFB(_destoryFB);
    UpdateAutoBtnState();
}

void BaseMineshaft::InitMineshaftUI() {
    UpdateLvUpUI(true);
    UpdateAdsBonus();
}

void BaseMineshaft::UpdateAdsBonus() {
    MineshaftUI* w = _MineshaftUI.Get();
    if (!w || !m_HomeModel) return;
    if (plat::GameObject* mark = w->AdsBonus.Get())
        mark->SetActive(m_HomeModel->IncomeAdvertiseTimeTs.Value() >= GT::Now());
}

MineshaftCardButton BaseMineshaft::CardButtonFor(const CardData& card, const CardLevelUp* costs,
                                                 int64_t owned, bool unlocked, bool automated, int needLv) {
    int i = card.DisplayLv();
    bool affordable = false;
    if (costs && !costs->LevelInfo.empty() &&
        card.DisplayLv() - 1 < static_cast<int>(costs->LevelInfo.size())) {
        const CardLevelCost* cost = &costs->LevelInfo[static_cast<size_t>(card.DisplayLv() - 1)];
        const int64_t e = BNumber::Parse(cost->ItemCost.Num.Str()).ToInt();
        int64_t x = card.Exp;
        while (i < static_cast<int>(costs->LevelInfo.size()) && x >= cost->CardCost && owned >= e) {
            x -= cost->CardCost;
            owned -= e;
            cost = &costs->LevelInfo[static_cast<size_t>(i)];
            ++i;
            affordable = true;
        }
    }
    const bool notReached = i < needLv ? true : !card.IsFound();
    if (!unlocked) return MineshaftCardButton::Locked;
    if (automated) return affordable ? MineshaftCardButton::CanUpgrade : MineshaftCardButton::Touch;
    return notReached ? MineshaftCardButton::NotReachedLv : MineshaftCardButton::CanMount;
}

void BaseMineshaft::UpdateAutoBtnState() {
    MineshaftUI* w = _MineshaftUI.Get();
    if (!w) return;
    const CardData card = CardHandler::Instance().GetCard(m_CardUnit.CardId);
    const auto& costs = Benrow::Tables()->TbCardLevelUp()->GetOrDefault(m_CardUnit.CardId);
    int64_t owned = 0;
    if (costs && card.DisplayLv() - 1 < static_cast<int>(costs->LevelInfo.size()))
        owned = PropHandler::Instance()
                    .GetProp(costs->LevelInfo[static_cast<size_t>(card.DisplayLv() - 1)].ItemCost.Subtype)
                    ->Num;
    bool unlocked = false;
    if (const auto& row = Benrow::Tables()->TbFunctionOpen()->GetOrDefault(AutoUnlockId))
        unlocked = DataFuncService::Instance().Invoke<bool>(row->UnlockedCond.Str());
    const MineshaftCardButton which =
        CardButtonFor(card, costs.get(), owned, unlocked, isAuto, m_CardUnit.CardLv);
    Show(w->BtnAutoCardCanMount, which == MineshaftCardButton::CanMount);
    Show(w->BtnAutoCardCanUpgrade, which == MineshaftCardButton::CanUpgrade);
    Show(w->BtnTouch, which == MineshaftCardButton::Touch);
    Show(w->BtnAutoCardLocked, which == MineshaftCardButton::Locked);
    Show(w->BtnAutoCardNotReachedLv, which == MineshaftCardButton::NotReachedLv);
}

void BaseMineshaft::PlayFB(const std::string& name) {
    if (UnitFeedbacks* fb = m_Feedbacks.Get()) fb->CallFB(name);
}

}  // namespace ore
