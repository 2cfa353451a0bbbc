/*
 * Carries a stone from its saved record to its removal. Initialize takes the hit points and the
 * shared cell record, OnStart builds the widgets and starts the delay, and OnUpdate lends the hit
 * points to the mining mechanic until a tick reports the end. DoDeath then sets m_IsReady, which
 * keeps later ticks from mining again, and hands the cell over to the mineshaft.
 */
#include "world/units/BaseMineshaftStone.hpp"

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/commands/BuildingCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/BuildingHandler.hpp"
#include "world/SceneGrid.hpp"
#include "world/UnitTemplates.hpp"

namespace ore {

namespace {
constexpr float kRemoveDelay = 2.0f;  // seconds the stone stays after the mineshaft has been set up
}

void BaseMineshaftStone::Awake() {
    m_Collider = GetComponent<plat::Collider>();
    m_Updatable = GetComponent<Updatable>();
    m_Feedbacks = GetComponent<UnitFeedbacks>();
    if (Updatable* u = m_Updatable.Get()) {
        // At 60 frames a second, five frames gather about 0.083 s, so one tick costs roughly five
        // times the total attack.
        u->SetUpdateCnt(5);
        u->BindContext(this);
    }
}

void BaseMineshaftStone::OnDestroy() {
    // DoDeath merely deactivates the two widgets; they are destroyed here, together with the
    // stone.
    if (MineStoneUI* widget = _MineralUI.Get()) widget->DestroyInstance();
    if (ShaftInGameUI* button = _ShaftInGameUI.Get()) button->DestroyInstance();
}

// The level tables are keyed one above the stored level: CurrentLv 4 reads row 5. The widget's
// picture and the set-up command both use this key, so they refer to the same level.
int32_t BaseMineshaftStone::LevelKey() const {
    return GetModel<HomeModel>().CurrentLv.Value() + 1;
}

void BaseMineshaftStone::Initialize(const MineralData& data, std::shared_ptr<SceneGridInfo> sInfo,
                                    SceneGrid* sceneGrid) {
    _Data = data;
    m_GridInfo = std::move(sInfo);
    m_SceneGrid = sceneGrid;
    // Returning before the refill below leaves a destroyed cell's hit points as saved; refilling
    // them would make IsMinable true again.
    if (m_GridInfo && m_GridInfo->IsDestroyed) {
        m_IsReady = true;
        return;
    }
    // A cell that is not destroyed but has no hit points left starts full: 0 of 500 becomes 500.
    if (_Data.HP <= 0) _Data.Reset();
    m_IsReady = false;
}

void BaseMineshaftStone::AddListener(IMinerUnit* miner) {
    m_Mining.Add(miner);
    if (MineStoneUI* widget = _MineralUI.Get()) widget->SetDynamic();
}

void BaseMineshaftStone::RemoveListener(IMinerUnit* miner) {
    // Remove is true when nobody is left, so with two miners attached the first to leave does not
    // turn the widget static.
    if (!m_Mining.Remove(miner)) return;
    if (MineStoneUI* widget = _MineralUI.Get()) widget->SetStatic();
}

void BaseMineshaftStone::OnStart() {
    m_Mining.BeginStartDelay();
    if (MineStoneUI* tpl = _MineralUI.Get()) {
        MineStoneUI* widget = tpl->New(nullptr);
        _MineralUI = widget;
        widget->Activate(transform()->position());
        widget->SetStatic();
        widget->UpdateLv(_Data.MineLv);
        // No tick has measured an attack yet, so the countdown starts with 1 where
        // ApplyMiningEffects later passes the tick's total.
        widget->UpdateCountdown(static_cast<float>(_Data.HP), static_cast<float>(_Data.MaxHP), 1.0f);
        if (m_GridInfo) {
            // The picture of the building the stone hides; the atlas location is the row's, unchanged (the
            // package refuses locations it does not list).
            const auto building =
                BuildingHandler::Instance().GetTargetBuildingMouldOfMineStone(LevelKey(), m_GridInfo->SId);
            widget->SetImage(ResourceLoader::LoadAtlasSprite(UnitTemplates::Package,
                                                             building->BuildingIcon.IconAtlas.Str(),
                                                             building->BuildingIcon.IconName.Str()));
        }
    }
    if (ShaftInGameUI* tpl = _ShaftInGameUI.Get()) {
        ShaftInGameUI* button = tpl->New(nullptr);
        _ShaftInGameUI = button;
        if (m_GridInfo) button->Initialize(*m_GridInfo);
        button->Activate(transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f));
    }
}

void BaseMineshaftStone::OnUpdate(float deltaTime) {
    if (m_Mining.Waiting(deltaTime)) return;
    // This check covers the whole tick: the two steps below and DoDeath dereference m_GridInfo
    // without testing it.
    if (m_IsReady || !m_GridInfo) return;
    // The skip goes first because it can bring the hit points to zero but does not report the end;
    // ApplyMiningEffects notices the zero within the same tick.
    ApplySkipEffects();
    ApplyMiningEffects(deltaTime);
}

void BaseMineshaftStone::ApplySkipEffects() {
    m_Mining.ApplySkip(*this, m_SceneGrid.Get(), m_GridInfo->Coords(), _Data.HP);
}

void BaseMineshaftStone::ApplyMiningEffects(float deltaTime) {
    const MiningMechanic::Tick tick = m_Mining.ApplyMining(*this, deltaTime, m_GridInfo->Coords(), _Data.HP);
    if (MineStoneUI* widget = _MineralUI.Get()) {
        widget->UpdateLv(_Data.MineLv);
        widget->UpdateCountdown(static_cast<float>(_Data.HP), static_cast<float>(_Data.MaxHP),
                                static_cast<float>(tick.totalAttack));
    }
    if (tick.ended) DoDeath();
}

// Needs a grid record. By now ApplyMining has sent the cell its zero hit points, so the
// mineshaft's set-up command follows that update instead of being overwritten by it.
void BaseMineshaftStone::DoDeath() {
    if (UnitFeedbacks* fb = m_Feedbacks.Get(); fb && !_FBDeath.empty()) fb->CallFB(_FBDeath);
    m_IsReady = true;
    // The record is shared, so its other holders see the flag too, and Save copies it from here.
    m_GridInfo->IsDestroyed = true;
    if (plat::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    if (MineStoneUI* widget = _MineralUI.Get()) widget->Deactivate();
    if (ShaftInGameUI* button = _ShaftInGameUI.Get()) button->Deactivate();
    m_Mining.StopAll();

    BuildingSetUpCmd cmd;
    cmd.UnitId = m_GridInfo->SId;
    // The stone's SId also selects the layout entry of the building, which supplies the sub id.
    cmd.UnitSubId = Benrow::Tables()->TbLevelUnit()->Get(LevelKey())->Unit(m_GridInfo->SId).UnitSubId;
    cmd.UnitType = LevelUnitType::Mineshaft;
    cmd.Key = MineshaftKey();
    cmd.Coords = m_GridInfo->Coords();
    SendCommand(cmd);

    // Bound to the stone: a stone already gone with its scene is not touched.
    const plat::Ref<plat::GameObject> self(gameObject());
    plat::DelayedActions::Run(kRemoveDelay, gameObject()->GetHandle(), [self] {
        if (plat::GameObject* g = self.Get()) plat::Object::Destroy(g);
    });
}

std::shared_ptr<SceneGridInfo> BaseMineshaftStone::Save() {
    // Hit points come from _Data, the value mining lowers, not from the record. Without a record,
    // the id, flag and coordinates fall back to a default cell's values.
    const SceneGridInfo cell = m_GridInfo ? *m_GridInfo : SceneGridInfo{};
    return SceneGridInfoComposer::ComposeMineral(_Data.Key, _Data.Id, cell.SId, LevelUnitType::MineshaftStone,
                                                 _Data.HP, cell.IsDestroyed, cell.Coords());
}

}  // namespace ore
