/*
 * Runs a segment gate through digging, breaking and opening. Initialize takes the ready state from
 * the saved flag; OnStart then either shows the digging widget or repeats the break for a gate
 * loaded broken, and OnUpdate digs until a tick ends in DoReady. Breaking and opening are separate
 * steps: DoReady brings up the next-mine button, and ApplyNextMine hides it, called by the segment
 * switch message or at load for a gate already passed. The gate's x coordinate is compared with
 * CurrentSegment to tell which of these applies.
 */
#include "world/units/BaseMineGate.hpp"

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/commands/UnitCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/DataFuncService.hpp"
#include "world/SceneGrid.hpp"

namespace ore {

void BaseMineGate::Awake() {
    m_Updatable = GetComponent<Updatable>();
    m_Feedbacks = GetComponent<UnitFeedbacks>();
    // No update count is set here, unlike the chest's 5, so the gate ticks at the Updatable's own
    // setting.
    if (Updatable* u = m_Updatable.Get()) u->BindContext(this);
    // The bus may call after the gate is gone; the Ref then gives null and the message is dropped.
    plat::Ref<BaseMineGate> self(this);
    m_NextMine = plat::EventBus::Register<Messages::NextMineMsg>([self](const Messages::NextMineMsg& m) {
        if (BaseMineGate* gate = self.Get()) gate->OnNextMine(m);
    });
}

void BaseMineGate::OnDestroy() {
    m_NextMine.Unregister();
    if (MineralUI* widget = _MineralUI.Get()) widget->DestroyInstance();
    if (NextMineUI* button = _NextMineUI.Get()) button->DestroyInstance();
    if (GateChestInGameUI* widget = _GateChestInGameUI.Get()) widget->DestroyInstance();
}

plat::Transform* BaseMineGate::GetAvatar() {
    plat::Transform* avatar = _Avatar.Get();
    return avatar ? avatar : transform();
}

glm::vec3 BaseMineGate::AvatarPosition() {
    return GetAvatar()->position();
}

void BaseMineGate::PlayFeedbacks(const std::string& name) {
    // Feedbacks are optional: a gate without a UnitFeedbacks component breaks and opens the same
    // way, just without them.
    if (UnitFeedbacks* fb = m_Feedbacks.Get()) fb->CallFB(name);
}

void BaseMineGate::Initialize(const MineralData& data, std::shared_ptr<SceneGridInfo> sInfo,
                              SceneGrid* sceneGrid) {
    _Data = data;
    m_GridInfo = std::move(sInfo);
    m_SceneGrid = sceneGrid;
    if (m_GridInfo) {
        // Rows are looked up at CurrentLv plus one: CurrentLv 0 reads row 1.
        const int32_t level = GetModel<HomeModel>().CurrentLv.Value() + 1;
        m_LevelUnitInfo = Benrow::Tables()->TbLevelUnit()->Get(level)->Unit(m_GridInfo->Id);
    }
    if (m_GridInfo && m_GridInfo->IsDestroyed) {
        m_IsReady = true;
        // m_IsReady alone cannot tell a gate loaded broken from one broken just now, since DoReady
        // sets it too; this flag keeps the difference for the progress event.
        m_BrokenOnLoad = true;
        return;
    }
    if (_Data.HP <= 0) _Data.Reset();  // a fresh layout cell
    m_IsReady = false;
}

void BaseMineGate::AddListener(IMinerUnit* miner) {
    m_Mining.Add(miner);
    if (MineralUI* widget = _MineralUI.Get()) widget->SetDynamic();
}

void BaseMineGate::RemoveListener(IMinerUnit* miner) {
    if (!m_Mining.Remove(miner)) return;
    if (MineralUI* widget = _MineralUI.Get()) widget->SetStatic();
}

void BaseMineGate::OnStart() {
    const glm::vec3 at = AvatarPosition();
    const auto& home = GetModel<HomeModel>();
    // Cloned for a ready gate as well but activated only in the digging branch below, so a broken
    // gate does not show hit points.
    if (MineralUI* tpl = _MineralUI.Get()) _MineralUI = tpl->New(nullptr);
    if (GateChestInGameUI* tpl = _GateChestInGameUI.Get()) {
        GateChestInGameUI* widget = tpl->New(nullptr);
        _GateChestInGameUI = widget;
        widget->Activate(at);
        if (m_GridInfo) widget->SetInfo(m_GridInfo->Id, home.CurrentLv.Value(), m_GridInfo->Coords().x);
    }
    m_Mining.BeginStartDelay();
    // A gate without a record gets its clones and start delay but no digging widget, and OnUpdate
    // skips it too.
    if (!m_GridInfo) return;
    // The saved ready flag decides, not the hit points: a gate marked broken is never dug again, so showing
    // it whole would leave the segment without a way on.
    if (!m_IsReady) {
        if (MineralUI* widget = _MineralUI.Get()) {
            widget->Activate(at);
            widget->SetStatic();
            if (m_Mining.HasMiners()) widget->SetDynamic();  // miners that came before the first tick
            widget->UpdateLv(_Data.MineLv);
            widget->UpdateCountdown(static_cast<float>(_Data.HP), static_cast<float>(_Data.MaxHP), 1.0f);
        }
        return;
    }
    MineralUpdateCmd update;
    update.HP = _Data.HP;
    update.Coords = m_GridInfo->Coords();
    update.SetToSpaceIfDead = false;
    SendCommand(update);
    // m_IsReady is already true here; DoReady still runs because it checks m_ReadyShown instead.
    DoReady();
    // With CurrentSegment 2, a gate at x 1 opens at once, while one at x 2 keeps its button and
    // waits for the message. DoReady has to come first, as it creates the button that
    // ApplyNextMine hides.
    if (m_GridInfo->Coords().x < home.CurrentSegment.Value()) ApplyNextMine();  // the player went through it
}

void BaseMineGate::OnUpdate(float deltaTime) {
    if (m_Mining.Waiting(deltaTime)) return;
    if (m_IsReady || !m_GridInfo) return;
    ApplySkipEffects();
    ApplyMiningEffects(deltaTime);
}

void BaseMineGate::ApplySkipEffects() {
    m_Mining.ApplySkip(*this, m_SceneGrid.Get(), m_GridInfo->Coords(), _Data.HP);
}

void BaseMineGate::ApplyMiningEffects(float deltaTime) {
    const MiningMechanic::Tick tick = m_Mining.ApplyMining(*this, deltaTime, m_GridInfo->Coords(), _Data.HP);
    if (MineralUI* widget = _MineralUI.Get()) {
        widget->UpdateLv(_Data.MineLv);
        widget->UpdateCountdown(static_cast<float>(_Data.HP), static_cast<float>(_Data.MaxHP),
                                static_cast<float>(tick.totalAttack));
    }
    // The countdown is written before this because DoReady deactivates the widget.
    if (tick.ended) DoReady();
}

void BaseMineGate::DoReady() {
    // Once per life: a second call (the debugging entry on a ready gate) would clone a second button.
    if (m_ReadyShown || !m_GridInfo) return;
    m_ReadyShown = true;
    PlayFeedbacks(_ReadyFB);
    m_IsReady = true;
    // Save writes this flag, and Initialize reads it back to restore the broken state.
    m_GridInfo->IsDestroyed = true;
    m_Mining.StopAll();
    MineralUI* widget = _MineralUI.Get();
    // The progress event pays out (piggy gems, offers): it marks the break itself, once, not every load of a
    // gate broken before.
    if (!m_BrokenOnLoad) {
        // The event gets the digging widget's position, or the avatar's when the gate has no
        // widget.
        const glm::vec3 widgetAt = widget ? widget->transform()->position() : AvatarPosition();
        DataFuncService::Instance().Invoke<int>(DataFunc::Parse("BreakGate()"), {widgetAt, false});
    }
    if (NextMineUI* tpl = _NextMineUI.Get()) {
        NextMineUI* button = tpl->New(nullptr);
        _NextMineUI = button;
        button->Activate(AvatarPosition());
        button->SetInfo(m_GridInfo->Id, GetModel<HomeModel>().CurrentLv.Value(), m_GridInfo->Coords().x);
    }
    if (widget) widget->Deactivate();
    if (GateChestInGameUI* gateWidget = _GateChestInGameUI.Get()) gateWidget->Deactivate();
}

void BaseMineGate::ApplyNextMine() {
    PlayFeedbacks(_OpenFB);
    // The button is only hidden; the reference stays, and OnDestroy removes the clone.
    if (NextMineUI* button = NextMineButton()) button->Deactivate();
}

void BaseMineGate::OnNextMine(const Messages::NextMineMsg& msg) {
    if (!msg.IsSegmentSwitch || !m_GridInfo) return;  // the level end is the chest's
    // Every listening gate hears the message, so each checks its own x: with CurrentSegment 1, the
    // gate at x 1 goes on and those at 0 and 2 return. Without this, each gate with a record would
    // open and send its own reward.
    if (m_GridInfo->Coords().x != GetModel<HomeModel>().CurrentSegment.Value()) return;
    ApplyNextMine();
    SettleLevelCmd cmd;
    cmd.IsSegmentSwitch = true;
    cmd.WaitForShow = false;
    cmd.Reward = m_LevelUnitInfo.Reward;
    SendCommand(cmd);
}

std::shared_ptr<SceneGridInfo> BaseMineGate::Save() {
    // The default record stands in when the grid gave none, so saving works without a cell.
    const SceneGridInfo cell = m_GridInfo ? *m_GridInfo : SceneGridInfo{};
    return SceneGridInfoComposer::ComposeMineral(_Data.Key, _Data.Id, cell.SId, LevelUnitType::MineGate,
                                                 _Data.HP, cell.IsDestroyed, cell.Coords());
}

}  // namespace ore
