/*
 * Carries an ore block from its saved cell to its end. Initialize fixes hit points and the
 * finished flag, OnUpdate passes the cell and hit points to m_Mining, and the tick it returns
 * decides whether loot and death follow. The cell record is shared, so marking it destroyed here
 * is seen by its other holders. Without that record the block neither ticks nor digs.
 */
#include "world/units/BaseMineral.hpp"

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "framework/core/BNumber.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "state/Messages.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/TutorialServices.hpp"
#include "state/TypeHandler.hpp"
#include "world/SceneGrid.hpp"

namespace ore {

void BaseMineral::Awake() {
    m_Updatable = GetComponent<Updatable>();
    if (Updatable* u = m_Updatable.Get()) {
        u->SetUpdateCnt(5);
        u->BindContext(this);
    }
}

void BaseMineral::OnDestroy() {
    if (MineralUI* widget = _MineralUI.Get()) widget->DestroyInstance();
}

void BaseMineral::Initialize(const MineralData& data, std::shared_ptr<SceneGridInfo> sInfo,
                             SceneGrid* sceneGrid) {
    _Data = data;
    m_GridInfo = std::move(sInfo);
    m_SceneGrid = sceneGrid;
    if (m_GridInfo && m_GridInfo->IsDestroyed) {
        m_IsReady = true;
        // Leaving before the reset matters: refilled hit points would make IsMinable answer true
        // and draw miners to a finished block.
        return;
    }
    if (_Data.HP <= 0) _Data.Reset();  // a fresh layout cell
    m_IsReady = false;
}

void BaseMineral::AddListener(IMinerUnit* miner) {
    m_Mining.Add(miner);
    if (MineralUI* widget = _MineralUI.Get()) widget->SetDynamic();
    if (m_GridInfo)
        TutorialServices::TempStorage().SetTempBool(fmt::format("StartMine_{}", m_GridInfo->Id), true);
}

void BaseMineral::RemoveListener(IMinerUnit* miner) {
    // A miner that was not attached changes nothing, so repeated detaching does not disturb the
    // widget.
    if (!m_Mining.Remove(miner)) return;
    if (MineralUI* widget = _MineralUI.Get()) widget->SetStatic();
}

void BaseMineral::OnStart() {
    m_Mining.BeginStartDelay();
    if (MineralUI* tpl = _MineralUI.Get()) {
        MineralUI* widget = tpl->New(nullptr);
        _MineralUI = widget;
        widget->Activate(transform()->position());
        widget->SetStatic();
        widget->UpdateLv(_Data.MineLv);
        widget->UpdateCountdown(static_cast<float>(_Data.HP), static_cast<float>(_Data.MaxHP), 1.0f);
    }
}

void BaseMineral::OnUpdate(float deltaTime) {
    if (m_Mining.Waiting(deltaTime)) return;
    // The grid record is checked here because the two steps below use it unchecked.
    if (m_IsReady || !m_GridInfo) return;
    ApplySkipEffects();
    ApplyMiningEffects(deltaTime);
}

void BaseMineral::ApplySkipEffects() {
    m_Mining.ApplySkip(*this, m_SceneGrid.Get(), m_GridInfo->Coords(), _Data.HP);
}

void BaseMineral::ApplyMiningEffects(float deltaTime) {
    const MiningMechanic::Tick tick = m_Mining.ApplyMining(*this, deltaTime, m_GridInfo->Coords(), _Data.HP);
    // The widget is brought up to date before the end is tested, so the final blow is shown too.
    if (MineralUI* widget = _MineralUI.Get()) {
        widget->UpdateLv(_Data.MineLv);
        widget->UpdateCountdown(static_cast<float>(_Data.HP), static_cast<float>(_Data.MaxHP),
                                static_cast<float>(tick.totalAttack));
    }
    if (!tick.ended) return;
    // Loot goes out while the cell is still unmarked and the miners still attached; DoDeath
    // changes both.
    DoDropLoots();
    DoDeath();
}

void BaseMineral::DoDropLoots() {
    const CommonReward& reward = Benrow::Tables()->TbLevelUnit()->Get(_Data.GameLv)->Unit(_Data.Id).Reward;
    if (reward.Type < 0) return;
    Messages::DropLootsMsg msg;
    msg.DropUnitType = TypeHandler::ResourceType2LevelUnitType(static_cast<ResourceItem>(reward.Type));
    msg.DropUnitSubType = reward.Subtype;
    // The configured amount is parsed and written again, so the message carries it in BNumber's
    // storage form.
    msg.Num = BNumber::Parse(reward.Num.View()).ToStorageString();
    msg.Position = transform()->position();
    msg.Coords = m_GridInfo->Coords();
    plat::EventBus::Send(std::move(msg));
}

void BaseMineral::DoDeath() {
    m_GridInfo->IsDestroyed = true;
    // Stops any later tick in OnUpdate, so loot cannot drop twice.
    m_IsReady = true;
    if (plat::FeedbackPlayer* fb = _FBDeath.Get()) fb->Play();
    m_Mining.StopAll();
    plat::Object::Destroy(gameObject());
    TutorialServices::TempStorage().SetTempBool("FinishMine", true);
}

// Hit points are saved as they stand: a block at 40 of 100 comes back with 40, as Initialize
// refills only at 0 or less. A block without a grid record saves the values of a default cell.
std::shared_ptr<SceneGridInfo> BaseMineral::Save() {
    const SceneGridInfo cell = m_GridInfo ? *m_GridInfo : SceneGridInfo{};
    return SceneGridInfoComposer::ComposeMineral(_Data.Key, _Data.Id, cell.SId, LevelUnitType::MineStone,
                                                 _Data.HP, cell.IsDestroyed, cell.Coords());
}

}  // namespace ore
