/*
 * Runs a mineshaft's coin rounds, its launch and its automation by a card. Without automation a
 * finished round stops the clock and waits for the collect button; with it, the round is paid at
 * once and the next begins. Two fields steer this: isAuto mirrors the saved building state, and
 * isComplete marks a round that waits. Launch and card mounting open panels and continue in
 * callbacks, which may come after the shaft is gone, so these hold a Ref. Initialize must run
 * before OnStart, which returns without m_BuildingMould.
 */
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
#include "state/rules/DataFunc.hpp"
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

// Accepts an empty reference, so a widget that lacks one of the buttons is no special case for the
// callers.
void Show(const plat::Ref<plat::Button>& b, bool on) {
    if (plat::Button* button = b.Get()) button->gameObject()->SetActive(on);
}

// Ties a click to a member function through a Ref that is checked at the moment of the click, so a
// button that outlives the shaft does nothing.
void Connect(const plat::Ref<plat::Button>& b, plat::Ref<BaseMineshaft> self, void (BaseMineshaft::*fn)()) {
    if (plat::Button* button = b.Get())
        button->onClick.AddListener([self, fn] {
            if (BaseMineshaft* m = self.Get()) (m->*fn)();
        });
}

}  // namespace

// The quoted names are the keys of the template fields, unusual spellings included, so changing
// one also means changing the templates. _Avatar needs its cast because it is inherited: its
// member pointer has the base class's type, which does not match BaseMineshaft by itself.
void BaseMineshaft::DescribeFields(plat::FieldList<BaseMineshaft>& f) {
    f.Field("_MineshaftUI", &BaseMineshaft::_MineshaftUI)
        .Field("_Avatar", static_cast<plat::Ref<plat::Transform> BaseMineshaft::*>(&BaseMineshaft::_Avatar))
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
    // Unlike the cannon, the shaft does not add a missing Updatable; its template has to bring
    // one.
    if (Updatable* u = GetComponent<Updatable>()) {
        m_Updatable = u;
        u->BindContext(this);
    }
    m_Feedbacks = GetComponent<UnitFeedbacks>();
}

void BaseMineshaft::OnDestroy() {
    if (MineshaftUI* w = _MineshaftUI.Get()) w->DestroyInstance();
}

void BaseMineshaft::Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) {
    InitializeBuilding(std::move(sInfo), uInfo);
    m_PropModel = &GetModel<PropModel>();
    const auto& level = Benrow::Tables()->TbLevelUnit()->GetOrDefault(m_HomeModel->CurrentLv.Value() + 1);
    // The level's row says which card automates this unit and the card level it asks for. Without
    // a row or an entry, m_CardUnit keeps its default values.
    if (const CardUnit* card = level ? level->Automation.Find(uInfo.UnitId) : nullptr) m_CardUnit = *card;
    isAuto = Building().IsAuto;
    // A round that was waiting for collection is not restored; the shaft starts with a running
    // one.
    isComplete = false;
    registrations_[0] =
        m_HomeModel->IncomeAdvertiseTimeTs.Register([this](const int64_t&) { UpdateAdsBonus(); });
    registrations_[0].UnregisterWhenDestroyed(*this);
}

// Falls back to the shaft's own position when there is no widget.
glm::vec3 BaseMineshaft::WidgetPosition() const {
    MineshaftUI* w = _MineshaftUI.Get();
    return w ? w->transform()->position() : transform()->position();
}

void BaseMineshaft::OnStart() {
    if (!m_BuildingMould) return;
    // Comes first because everything below connects to or writes into the clone.
    CloneWidget();
    if (MineshaftUI* w = _MineshaftUI.Get()) {
        plat::Ref<BaseMineshaft> self(this);
        Connect(w->BtnLaunch, self, &BaseMineshaft::OnBtnLaunchClick);
        Connect(w->BtnAction, self, &BaseMineshaft::OnBtnUpgradeClick);
        Connect(w->GoldCollectBtn, self, &BaseMineshaft::OnGoldCollectClick);
        Connect(w->BtnTouch, self, &BaseMineshaft::OnBtnTouchClick);
        // These three states open the same automation panel. The locked button is left without a
        // listener here.
        for (const auto* b :
             {&w->BtnAutoCardNotReachedLv, &w->BtnAutoCardCanMount, &w->BtnAutoCardCanUpgrade})
            Connect(*b, self, &BaseMineshaft::OnBtnAutoCardClick);
        Show(w->GoldCollectBtn, false);
    }
    // The round has to be known before UpdateRoundUI shows it.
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
    // The owned amount of this item decides whether an upgrade is affordable, so the card button
    // is chosen again on each change.
    registrations_[2] =
        m_PropModel->ElexirGreenItem().Register([this](const int64_t&) { UpdateAutoBtnState(); });
    registrations_[2].UnregisterWhenDestroyed(*this);
}

void BaseMineshaft::OnUpdate(float dt) {
    if (!m_BuildingMould) return;
    ComputeProduction();
    // Stands before the waiting check, so banked time is taken even while a finished round waits
    // to be collected.
    TakeBankedTime();
    if (!isAuto && isComplete) return;  // the round waits for its collection
    productionDelta += dt;
    UpdateRoundUI();
    if (runtimeProduction.RoundDuration > 0 && productionDelta >= runtimeProduction.RoundDuration) {
        // Reset before the display is updated, so the widget shows the new round at its start. A
        // 30 second round that reaches 30.1 restarts at 0, and the excess is dropped.
        productionDelta = 0;
        UpdateRoundUI();
        Produce();
    }
}

// Ends a round in one of two ways: an automated shaft pays the coins directly, a manual one shows
// the collect button and pays later in OnGoldCollectClick.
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
    // Holds OnUpdate back until the coins are collected or a card is mounted.
    isComplete = true;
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
    // The shared upgrade display comes first; the product icon is this class's addition and is set
    // again at every call, so also at each change of gold.
    CoinBuilding::UpdateLvUpUI(initial);
    MineshaftUI* w = _MineshaftUI.Get();
    if (!w || !m_BuildingMould) return;
    const IconResource& icon = m_BuildingMould->BuildingIcon;
    w->SetProductIcon(ResourceLoader::LoadAtlasSprite(
        "DefaultPackage", kAtlasFolder + icon.IconAtlas.Str() + ".png", icon.IconName.Str()));
}

void BaseMineshaft::OnGoldCollectClick() {
    if (!isComplete) return;  // only a finished round is collected
    MineshaftUI* w = _MineshaftUI.Get();
    if (w) Show(w->GoldCollectBtn, false);
    PlayFB(_OreGetFB);
    const SceneBuildingInfo p = Building();
    // The amount is worked out at the click, not when the round ended, so a level, rank or bonus
    // gained while it waited counts.
    const RuntimeProduction now = EffectsService::Instance().GetBuildingProduction(
        m_UnitInfo.UnitSubId, p.UnitRank, p.UnitLv, m_HomeModel->CurrentLv.Value());
    PickLootCmd cmd;
    cmd.Type = LevelUnitType::Coin;
    cmd.Num = now.RoundProductionBN().ToStorageString();  // the exact amount, not its rounded display
    plat::Button* b = w ? w->GoldCollectBtn.Get() : nullptr;
    // The coins start from the collect button, or from the shaft when there is no button.
    cmd.StartPos = b ? b->transform()->position() : transform()->position();
    SendCommand(cmd);
    // Lets OnUpdate gather time again.
    isComplete = false;
}

void BaseMineshaft::OnBtnTouchClick() {
    plat::FeedbackPlayer* role = RoleFB.Get();
    // A click does not interrupt the role feedback while it plays. Without a role player, every
    // click plays the click feedback.
    if (!role || !role->IsPlaying()) PlayFB(_AutoClickFB);
}

void BaseMineshaft::OnBtnLaunchClick() {
    auto data = std::make_shared<AmetrineMineshaftViewData>();
    data->IsLaunch = true;
    data->UnitId = m_UnitInfo.UnitId;
    // The panel gets its own copy of the unit info, so it does not depend on the shaft staying
    // alive.
    data->UnitInfo = std::make_shared<LevelUnitInfo>(m_UnitInfo);
    data->UnitSubId = BuildingId();
    data->BuildMould = m_BuildingMould;
    data->OnComplete = [self = plat::Ref<BaseMineshaft>(this)] {
        if (BaseMineshaft* m = self.Get()) m->OnLaunchCompleted();
    };
    plat::PanelKit::OpenPanel("AmetrineMineshaftView", plat::PanelLevel::View, data);
}

void BaseMineshaft::OnLaunchCompleted() {
    std::vector<RuntimeReward> rewards;
    // Without a chest row the rewards stay empty, and the launch still runs to its end.
    if (const auto& chest = Benrow::Tables()->TbChestMould()->GetOrDefault(m_UnitInfo.Reward.Subtype))
        rewards = DrawRewardsHandler::Instance().DrawSceneRewardsByMap(chest->DropId);
    // The launch is finished when the reveal's list closes, even if the shaft is gone by then (the scene
    // moved on): the data functions, the display and the unlock are the game's; only the shaft's own looks
    // need it.
    auto revealed = [self = plat::Ref<BaseMineshaft>(this), unitId = m_UnitInfo.UnitId, subId = BuildingId(),
                     coords = m_GridInfo ? m_GridInfo->Coords() : glm::ivec3(0), at = WidgetPosition()] {
        BaseMineshaft* shaft = self.Get();
        FinishLaunch(unitId, subId, coords, shaft ? shaft->WidgetPosition() : at);
        if (shaft) {
            // Follows FinishLaunch because it reads IsUnlocked, which the unlock command sent
            // there concerns.
            shaft->UpdateLaunchState();
            shaft->UpdateLvUpUI(true);
        }
    };
    std::shared_ptr<IScreenService> screens = ScreenService::Current();
    if (!screens) {
        ApplyRewardCmd apply;
        apply.Rewards = std::move(rewards);
        // With no screens to show them, the rewards are applied directly and the launch is
        // finished in the same call.
        SendCommand(apply);
        revealed();
        return;
    }
    UnboxingListViewData list;
    // The callback belongs to the list, so the launch is finished when that closes and not when
    // the opening view does. It is moved away here and must not be called afterwards.
    list.OnComplete = std::move(revealed);
    screens->OpenUnboxingList(std::move(list));
    UnboxingOpenViewData open;
    open.Rewards = std::move(rewards);
    screens->OpenUnboxingOpen(std::move(open));
}

// Works from its arguments and global services alone, so it also runs for a shaft that is gone.
void BaseMineshaft::FinishLaunch(int32_t unitId, int32_t subId, const glm::ivec3& coords,
                                 const glm::vec3& at) {
    DataFuncService& funcs = DataFuncService::Instance();
    // Unit id 42 gives the call FinishMineshaft(42).
    funcs.Raise(DataFunc::Parse(fmt::format("FinishMineshaft({0})", unitId)));
    funcs.Raise(DataFunc::Parse("ActivateMineshafts()"), {std::any(at), std::any(false)});
    RuntimeApp& app = RuntimeApp::Instance();
    SettleDisplayCmd display;
    display.DisplayHome = true;
    display.DisplaySceneUI = true;
    display.DisplayHomeWithPiggy = true;
    // Sent through the app because there may be no shaft whose SendCommand could be used.
    app.SendCommand(display);
    BuildingUnlockCmd unlock;
    unlock.UnitId = unitId;
    unlock.UnitSubId = subId;
    unlock.Coords = coords;
    app.SendCommand(unlock);
}

void BaseMineshaft::OnBtnAutoCardClick() {
    auto data = std::make_shared<MineshaftAutomationViewData>();
    data->m_CardUnit = m_CardUnit;
    // Fetched at the click, so the panel opens with the card's present level and count.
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

// Runs when the panel reports the card as mounted: it settles a round that still waits, stores the
// card and then switches the shaft over to automation.
void BaseMineshaft::OnCardMounted() {
    if (isComplete && m_BuildingMould) {
        // An automated shaft has no collect step, so the waiting round is closed here and paid
        // below; otherwise its coins would be lost.
        isComplete = false;
        if (MineshaftUI* w = _MineshaftUI.Get()) Show(w->GoldCollectBtn, false);
        const SceneBuildingInfo p = Building();
        const LevelProgressPoint* point = BuildingUpgrade::PointAt(*m_BuildingMould, p.UnitRank);
        const BNumber bonus = point ? BNumber::Parse(point->BonusAll.Str()) : BNumber(1.0);
        ProductCoinsCmd pay;
        // With a bonus of 2, a basic production of 50 and UnitLv 3 this pays 2 * 50 * 4 = 400.
        // UnitLv counts from 0, hence the + 1, and a rank without a progress point uses a bonus of
        // 1.
        pay.Value = bonus * BNumber::Parse(m_BuildingMould->BasicProduction.Str()) * BNumber(p.UnitLv + 1);
        SendCommand(pay);
    }
    BuildingSetCardCmd card;
    card.UnitId = m_UnitInfo.UnitId;
    card.UnitSubId = BuildingId();
    SendCommand(card);
    // Read back from the model instead of set to true, so it has to follow the command that
    // changes it.
    isAuto = Building().IsAuto;
    PlayFB(_destoryFB);
    // Needs the new isAuto, since an automated shaft shows the touch or upgrade button in place of
    // the mount button.
    UpdateAutoBtnState();
}

void BaseMineshaft::InitMineshaftUI() {
    UpdateLvUpUI(true);
    UpdateAdsBonus();
}

void BaseMineshaft::UpdateAdsBonus() {
    MineshaftUI* w = _MineshaftUI.Get();
    if (!w || !m_HomeModel) return;
    // A bonus that ends exactly now still counts as running.
    w->SetAdBonus(m_HomeModel->IncomeAdvertiseTimeTs.Value() >= GT::Now());
}

// Chooses the card button by playing through the upgrades the player could pay for. At DisplayLv 1
// with 3 cards and 25 items, where the first step costs 2 cards and 10 items and the next needs 4
// cards, one step succeeds and i becomes 2. A found card then satisfies needLv 2 and gives
// CanMount, while needLv 3 gives NotReachedLv.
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
    // A card that was not found cannot be mounted, even if its level would be high enough.
    const bool notReached = i < needLv ? true : !card.IsFound();
    // The order sets the priority: the lock hides everything else, and an automated shaft is no
    // longer asked about mounting.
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
    // Counts the item that the card's present level costs; past the end of the table the amount
    // stays 0.
    if (costs && card.DisplayLv() - 1 < static_cast<int>(costs->LevelInfo.size()))
        owned = PropHandler::Instance()
                    .GetProp(costs->LevelInfo[static_cast<size_t>(card.DisplayLv() - 1)].ItemCost.Subtype)
                    ->Num;
    bool unlocked = false;
    // Without the row, automation stays locked.
    if (const auto& row = Benrow::Tables()->TbFunctionOpen()->GetOrDefault(AutoUnlockId))
        unlocked = DataFuncService::Instance().Invoke<bool>(DataFunc::Parse(row->UnlockedCond.Str()));
    const MineshaftCardButton which =
        CardButtonFor(card, costs.get(), owned, unlocked, isAuto, m_CardUnit.CardLv);
    // One value drives all five buttons, so exactly one of the states is shown at a time.
    Show(w->BtnAutoCardCanMount, which == MineshaftCardButton::CanMount);
    Show(w->BtnAutoCardCanUpgrade, which == MineshaftCardButton::CanUpgrade);
    Show(w->BtnTouch, which == MineshaftCardButton::Touch);
    Show(w->BtnAutoCardLocked, which == MineshaftCardButton::Locked);
    Show(w->BtnAutoCardNotReachedLv, which == MineshaftCardButton::NotReachedLv);
}

void BaseMineshaft::PlayFB(const std::string& name) {
    // Units without a UnitFeedbacks component stay silent.
    if (UnitFeedbacks* fb = m_Feedbacks.Get()) fb->CallFB(name);
}

}  // namespace ore
