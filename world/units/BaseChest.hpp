#pragma once
// BaseChest: the level chest at the end of a level, 3 x 3 cells (chest templates carry this class directly).
// Miners dig it as they dig an ore (MiningMechanic; the update keeps its cell). At zero hit points it does
// not go: it becomes ready (broken open): HomeModel::ChestCnt falls by one, the `_ReadyFB` feedbacks play,
// its cell is marked destroyed (the saved flag for ready), its miners are let go, its rank and chest widgets
// hide and the next-mine button (NextMineUI, a chest's shows the level's checklist) appears at the chest. A
// chest saved ready loads ready: it lowers ChestCnt once more (the loader counted it) and shows its button at
// once.
//
// The level end (NextMineMsg with IsSegmentSwitch false, sent by the checklist's activate button) opens every
// chest of the scene: the `_OpenFB` feedbacks play and each sends SettleLevelCmd { false, wait for the
// opening, the reward of its layout entry }. A segment switch is not the chest's. Being open is not saved: a
// ready chest loads ready with its button again.
//
// Template fields: `_MineralUI`, `_ChestInGameUI`, `_NextMineUI` (widget templates, each replaced by its
// clone when used; the clones go with the chest), `_Avatar` (the visible chest: widgets stand at it, miners
// face it; the chest's own transform when missing), `_Animator` (the object whose UnitAnimEvent relay's clip
// events play `_Feedbacks` by name), `_Feedbacks`, `_ReadyFB`, `_OpenFB`. Ticked every fifth frame with the
// gathered time. A unit the grid placed without initialising does nothing. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "config/ValueRecords.hpp"
#include "framework/core/Updatable.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/Messages.hpp"
#include "state/RuntimeApp.hpp"
#include "ui/sceneui/ChestInGameUI.hpp"
#include "ui/sceneui/MineralUI.hpp"
#include "ui/sceneui/NextMineUI.hpp"
#include "world/units/IMinableUnit.hpp"
#include "world/units/ISaveableUnit.hpp"
#include "world/units/MiningMechanic.hpp"

namespace ore {

class BaseChest : public plat::Component,
                  public IMinableUnit,
                  public Updatable::IUpdatableImpl,
                  public ISaveableUnit,
                  public RuntimeAppAccess {
public:
    plat::Ref<MineralUI> _MineralUI;
    plat::Ref<ChestInGameUI> _ChestInGameUI;
    plat::Ref<NextMineUI> _NextMineUI;
    plat::Ref<plat::Transform> _Avatar;
    plat::Ref<plat::Transform> _Animator;
    std::vector<plat::Ref<plat::FeedbackPlayer>> _Feedbacks;
    std::string _ReadyFB;
    std::string _OpenFB;

    static void DescribeFields(plat::FieldList<BaseChest>& f) {
        f.Field("_MineralUI", &BaseChest::_MineralUI)
            .Field("_ChestInGameUI", &BaseChest::_ChestInGameUI)
            .Field("_NextMineUI", &BaseChest::_NextMineUI)
            .Field("_Avatar", &BaseChest::_Avatar)
            .Field("_Animator", &BaseChest::_Animator)
            .Field("_Feedbacks", &BaseChest::_Feedbacks)
            .Field("_ReadyFB", &BaseChest::_ReadyFB)
            .Field("_OpenFB", &BaseChest::_OpenFB);
    }

    // --- IMinableUnit ---
    void AddListener(IMinerUnit* miner) override;
    void RemoveListener(IMinerUnit* miner) override;
    void Initialize(const MineralData& data, std::shared_ptr<SceneGridInfo> sInfo,
                    SceneGrid* sceneGrid) override;
    bool IsMinable() override { return _Data.HP > 0; }
    plat::Transform* GetAvatar() override;
    glm::ivec2 GetRectSize() override { return {3, 3}; }

    // --- IUpdatableImpl ---
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnLateUpdate(float) override {}

    // --- ISaveableUnit ---
    std::shared_ptr<SceneGridInfo> Save() override;

    // Debugging entry: breaks the chest open at once.
    void Test() { DoReady(); }

    const MineralData& Data() const { return _Data; }
    const LevelUnitInfo& LevelUnit() const { return m_LevelUnitInfo; }
    bool IsReady() const { return m_IsReady; }
    const MiningMechanic& Mining() const { return m_Mining; }
    // The clones once started (before: the templates).
    MineralUI* MineralWidget() const { return _MineralUI.Get(); }
    ChestInGameUI* ChestWidget() const { return _ChestInGameUI.Get(); }
    // The next-mine button once the chest is ready, else nullptr.
    NextMineUI* NextMineButton() const { return m_ReadyShown ? _NextMineUI.Get() : nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void DoReady();
    virtual void ApplySkipEffects();
    virtual void ApplyMiningEffects(float deltaTime);
    void OnNextMine(const Messages::NextMineMsg& msg);

private:
    glm::vec3 AvatarPosition();
    void PlayFeedbacks(const std::string& name);

    MineralData _Data;
    std::shared_ptr<SceneGridInfo> m_GridInfo;
    LevelUnitInfo m_LevelUnitInfo;
    plat::Ref<Updatable> m_Updatable;
    plat::Ref<SceneGrid> m_SceneGrid;
    MiningMechanic m_Mining{MiningMechanic::Kind{{3, 3}, false, false}};
    bool m_IsReady = false;
    bool m_ReadyShown = false;  // DoReady ran in this life (the button is cloned once)
    plat::Registration m_NextMine;
};

}  // namespace ore
