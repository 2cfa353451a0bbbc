#pragma once
// BaseMineGate: the gate at the end of a segment, five cells across its row (variant SimpleMineGate). Miners
// dig it as they dig an ore (MiningMechanic; the update keeps its cell, and the once-a-second update is sent
// even while nobody digs). At zero hit points it becomes ready (broken): the `_ReadyFB` feedbacks play, its
// cell is marked destroyed (the saved flag for ready), its miners are let go, the progress event
// "BreakGate()" is raised with the rank widget's position (world space), its rank and gate widgets hide and
// the next-mine button (NextMineUI, a gate's leads to the gate preview with its activate button) appears at
// the gate.
//
// The segment switch (NextMineMsg with IsSegmentSwitch true, sent by the preview's activate button) opens the
// gate of the current segment only: the `_OpenFB` feedbacks play, the button hides and it sends
// SettleLevelCmd { true, no wait, the reward of its layout entry }. Gates of other segments and the level end
// are not its.
//
// Loading: a gate saved broken becomes ready again without raising "BreakGate()" (its listeners pay out: the
// event marks the break, once); one behind the player (its segment below the current one) is opened at once
// as well, so it shows no button. Being open is not saved.
//
// The skip ring searched for arriving miners is one row by five columns around it: the gate lies across its
// row (GetRectSize still answers 5 x 1, width and height of the picture).
//
// Template fields: `_MineralUI`, `_NextMineUI`, `_GateChestInGameUI` (widget templates, each replaced by its
// clone when used; the clones go with the gate), `_Avatar` (the visible gate: widgets stand at it, miners
// face it; the gate's own transform when missing), `_Animator` (its clip events reach the unit's
// UnitFeedbacks through that holder's bindings), `_ReadyFB`, `_OpenFB` (played through the UnitFeedbacks on
// the root). It keeps its frame driver's tick interval. A unit the grid placed without initialising does
// nothing. Main thread only.
#include <memory>
#include <string>

#include "config/ValueRecords.hpp"
#include "framework/core/Updatable.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/Messages.hpp"
#include "state/RuntimeApp.hpp"
#include "ui/sceneui/GateChestInGameUI.hpp"
#include "ui/sceneui/MineralUI.hpp"
#include "ui/sceneui/NextMineUI.hpp"
#include "world/UnitFeedbacks.hpp"
#include "world/units/IMinableUnit.hpp"
#include "world/units/ISaveableUnit.hpp"
#include "world/units/MiningMechanic.hpp"

namespace ore {

class BaseMineGate : public plat::Component,
                     public IMinableUnit,
                     public Updatable::IUpdatableImpl,
                     public ISaveableUnit,
                     public RuntimeAppAccess {
public:
    plat::Ref<MineralUI> _MineralUI;
    plat::Ref<NextMineUI> _NextMineUI;
    plat::Ref<GateChestInGameUI> _GateChestInGameUI;
    plat::Ref<plat::Transform> _Avatar;
    plat::Ref<plat::Transform> _Animator;
    std::string _ReadyFB;
    std::string _OpenFB;

    template <typename T>
    static void DescribeGateFields(plat::FieldList<T>& f) {
        f.Field("_MineralUI", static_cast<plat::Ref<MineralUI> T::*>(&BaseMineGate::_MineralUI))
            .Field("_NextMineUI", static_cast<plat::Ref<NextMineUI> T::*>(&BaseMineGate::_NextMineUI))
            .Field("_GateChestInGameUI",
                   static_cast<plat::Ref<GateChestInGameUI> T::*>(&BaseMineGate::_GateChestInGameUI))
            .Field("_Avatar", static_cast<plat::Ref<plat::Transform> T::*>(&BaseMineGate::_Avatar))
            .Field("_Animator", static_cast<plat::Ref<plat::Transform> T::*>(&BaseMineGate::_Animator))
            .Field("_ReadyFB", static_cast<std::string T::*>(&BaseMineGate::_ReadyFB))
            .Field("_OpenFB", static_cast<std::string T::*>(&BaseMineGate::_OpenFB));
    }

    // --- IMinableUnit ---
    void AddListener(IMinerUnit* miner) override;
    void RemoveListener(IMinerUnit* miner) override;
    void Initialize(const MineralData& data, std::shared_ptr<SceneGridInfo> sInfo,
                    SceneGrid* sceneGrid) override;
    bool IsMinable() override { return _Data.HP > 0; }
    plat::Transform* GetAvatar() override;
    glm::ivec2 GetRectSize() override { return {5, 1}; }

    // --- IUpdatableImpl ---
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnLateUpdate(float) override {}

    // --- ISaveableUnit ---
    std::shared_ptr<SceneGridInfo> Save() override;

    // Debugging entry: breaks the gate at once.
    void Test() { DoReady(); }

    const MineralData& Data() const { return _Data; }
    const LevelUnitInfo& LevelUnit() const { return m_LevelUnitInfo; }
    bool IsReady() const { return m_IsReady; }
    const MiningMechanic& Mining() const { return m_Mining; }
    MineralUI* MineralWidget() const { return _MineralUI.Get(); }
    GateChestInGameUI* GateWidget() const { return _GateChestInGameUI.Get(); }
    // The next-mine button once the gate is ready, else nullptr.
    NextMineUI* NextMineButton() const { return m_ReadyShown ? _NextMineUI.Get() : nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void DoReady();
    virtual void ApplySkipEffects();
    virtual void ApplyMiningEffects(float deltaTime);
    // Opens the broken gate: the open feedbacks, the button hides.
    void ApplyNextMine();
    void OnNextMine(const Messages::NextMineMsg& msg);

private:
    glm::vec3 AvatarPosition();
    void PlayFeedbacks(const std::string& name);

    MineralData _Data;
    std::shared_ptr<SceneGridInfo> m_GridInfo;
    LevelUnitInfo m_LevelUnitInfo;
    plat::Ref<Updatable> m_Updatable;
    plat::Ref<UnitFeedbacks> m_Feedbacks;
    plat::Ref<SceneGrid> m_SceneGrid;
    MiningMechanic m_Mining{MiningMechanic::Kind{{1, 5}, true, false}};
    bool m_IsReady = false;
    bool m_ReadyShown = false;    // DoReady ran in this life (the button is cloned once)
    bool m_BrokenOnLoad = false;  // its cell was saved broken: the break was raised in an earlier life
    plat::Registration m_NextMine;
};

class SimpleMineGate final : public BaseMineGate {
public:
    static void DescribeFields(plat::FieldList<SimpleMineGate>& f) { DescribeGateFields(f); }
};

}  // namespace ore
