/*
 * Runs a level chest from placement through digging to broken open and the level's settlement.
 * Initialize stores the cell and decides whether the chest is already ready, so it has to come
 * before OnStart, which swaps the widget templates for clones and acts on that state. After that
 * OnUpdate lets MiningMechanic work on the chest until a tick ends it and DoReady follows.
 * m_IsReady stops the digging, while m_ReadyShown guards the one-time work, so a chest loaded
 * ready still passes through DoReady once. OnNextMine is driven by the event bus, not by the
 * ticks.
 */
#include "world/units/BaseChest.hpp"

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "world/SceneGrid.hpp"
#include "world/UnitAnimEvent.hpp"

namespace ore {

void BaseChest::Awake() {
    m_Updatable = GetComponent<Updatable>();
    if (Updatable* u = m_Updatable.Get()) {
        u->SetUpdateCnt(5);
        u->BindContext(this);
    }
    // Both callbacks below capture a Ref instead of this, so a call arriving after the chest is
    // gone finds null and does nothing.
    plat::Ref<BaseChest> self(this);
    m_NextMine = plat::EventBus::Register<Messages::NextMineMsg>([self](const Messages::NextMineMsg& m) {
        if (BaseChest* chest = self.Get()) chest->OnNextMine(m);
    });
    plat::Transform* animator = _Animator.Get();
    if (auto* relay = animator ? animator->gameObject()->GetComponent<UnitAnimEvent>() : nullptr) {
        relay->OnAnimCall
            .Add([self](const std::string& name) {
                if (BaseChest* chest = self.Get()) chest->PlayFeedbacks(name);
            })
            .UnregisterWhenDestroyed(*this);
    }
}

void BaseChest::OnDestroy() {
    m_NextMine.Unregister();
    if (MineralUI* widget = _MineralUI.Get()) widget->DestroyInstance();
    if (ChestInGameUI* widget = _ChestInGameUI.Get()) widget->DestroyInstance();
    if (NextMineUI* button = _NextMineUI.Get()) button->DestroyInstance();
}

plat::Transform* BaseChest::GetAvatar() {
    plat::Transform* avatar = _Avatar.Get();
    return avatar ? avatar : transform();
}

glm::vec3 BaseChest::AvatarPosition() {
    return GetAvatar()->position();
}

void BaseChest::PlayFeedbacks(const std::string& name) {
    for (plat::FeedbackPlayer* p : plat::FeedbackPlayer::Named(_Feedbacks, name)) p->Play();
}

void BaseChest::Initialize(const MineralData& data, std::shared_ptr<SceneGridInfo> sInfo,
                           SceneGrid* sceneGrid) {
    _Data = data;
    m_GridInfo = std::move(sInfo);
    m_SceneGrid = sceneGrid;
    if (m_GridInfo) {
        // The table row is CurrentLv plus one: with CurrentLv 4, row 5 is read.
        const int32_t level = GetModel<HomeModel>().CurrentLv.Value() + 1;
        m_LevelUnitInfo = Benrow::Tables()->TbLevelUnit()->Get(level)->Unit(m_GridInfo->Id);
    }
    // Returning before the Reset below keeps a broken chest's hit points as saved; at zero,
    // IsMinable stays false and miners find nothing to dig.
    if (m_GridInfo && m_GridInfo->IsDestroyed) {
        m_IsReady = true;
        return;
    }
    if (_Data.HP <= 0) _Data.Reset();  // a fresh layout cell
    m_IsReady = false;
}

void BaseChest::AddListener(IMinerUnit* miner) {
    m_Mining.Add(miner);
    if (MineralUI* widget = _MineralUI.Get()) widget->SetDynamic();
}

void BaseChest::RemoveListener(IMinerUnit* miner) {
    // When Remove reports that nothing was taken out, the widget keeps its state.
    if (!m_Mining.Remove(miner)) return;
    if (MineralUI* widget = _MineralUI.Get()) widget->SetStatic();
}

void BaseChest::OnStart() {
    const glm::vec3 at = AvatarPosition();
    if (MineralUI* tpl = _MineralUI.Get()) {
        MineralUI* widget = tpl->New(nullptr);
        _MineralUI = widget;
        widget->Activate(at);
        widget->SetStatic();
        if (m_Mining.HasMiners()) widget->SetDynamic();  // miners that came before the first tick
        widget->UpdateLv(_Data.MineLv);
        // No mining tick has run yet, so 1 takes the place of the total attack that
        // ApplyMiningEffects passes later.
        widget->UpdateCountdown(static_cast<float>(_Data.HP), static_cast<float>(_Data.MaxHP), 1.0f);
    }
    m_Mining.BeginStartDelay();
    if (ChestInGameUI* tpl = _ChestInGameUI.Get()) {
        ChestInGameUI* widget = tpl->New(nullptr);
        _ChestInGameUI = widget;
        widget->Activate(at);
    }
    // Last, because DoReady hides the widgets through these references: run earlier, it would
    // deactivate the templates and the clones would then appear on a ready chest.
    if (m_IsReady) DoReady();
}

void BaseChest::OnUpdate(float deltaTime) {
    if (m_Mining.Waiting(deltaTime)) return;
    if (m_IsReady || !m_GridInfo) return;
    ApplySkipEffects();
    ApplyMiningEffects(deltaTime);
}

void BaseChest::ApplySkipEffects() {
    m_Mining.ApplySkip(*this, m_SceneGrid.Get(), m_GridInfo->Coords(), _Data.HP);
}

void BaseChest::ApplyMiningEffects(float deltaTime) {
    const MiningMechanic::Tick tick = m_Mining.ApplyMining(*this, deltaTime, m_GridInfo->Coords(), _Data.HP);
    if (MineralUI* widget = _MineralUI.Get()) {
        widget->UpdateLv(_Data.MineLv);
        widget->UpdateCountdown(static_cast<float>(_Data.HP), static_cast<float>(_Data.MaxHP),
                                static_cast<float>(tick.totalAttack));
    }
    // DoReady hides the widget, so it follows the final countdown update.
    if (tick.ended) DoReady();
}

void BaseChest::DoReady() {
    // Once per life: a second call (the debugging entry on a ready chest) would count the chest twice and
    // clone a second button.
    if (m_ReadyShown || !m_GridInfo) return;
    m_ReadyShown = true;
    auto& home = GetModel<HomeModel>();
    home.ChestCnt.Set(home.ChestCnt.Value() - 1);
    PlayFeedbacks(_ReadyFB);
    m_IsReady = true;
    // Save takes the ready state from this record, not from m_IsReady; without the mark the chest
    // would not load as ready.
    m_GridInfo->IsDestroyed = true;
    m_Mining.StopAll();
    if (NextMineUI* tpl = _NextMineUI.Get()) {
        NextMineUI* button = tpl->New(nullptr);
        _NextMineUI = button;
        button->Activate(AvatarPosition());
        button->SetInfo(m_GridInfo->Id, home.CurrentLv.Value(), m_GridInfo->Coords().x);
    }
    if (MineralUI* widget = _MineralUI.Get()) widget->Deactivate();
    if (ChestInGameUI* widget = _ChestInGameUI.Get()) widget->Deactivate();
}

void BaseChest::OnNextMine(const Messages::NextMineMsg& msg) {
    if (msg.IsSegmentSwitch || !m_GridInfo) return;  // a gate's; or a chest the grid did not initialise
    PlayFeedbacks(_OpenFB);
    SettleLevelCmd cmd;
    cmd.IsSegmentSwitch = false;
    cmd.WaitForShow = true;
    cmd.Reward = m_LevelUnitInfo.Reward;
    SendCommand(cmd);
}

std::shared_ptr<SceneGridInfo> BaseChest::Save() {
    // A chest without a record saves the id, flag and coordinates of a default one, while key, id
    // and hit points still come from _Data.
    const SceneGridInfo cell = m_GridInfo ? *m_GridInfo : SceneGridInfo{};
    return SceneGridInfoComposer::ComposeMineral(_Data.Key, _Data.Id, cell.SId, LevelUnitType::LevelChest,
                                                 _Data.HP, cell.IsDestroyed, cell.Coords());
}

}  // namespace ore
