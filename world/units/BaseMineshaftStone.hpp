#pragma once
// BaseMineshaftStone: a stone of 3 x 3 cells that hides a mineshaft (variant SimpleMineStone, facing right or
// left). Miners dig it as they dig an ore (MiningMechanic; the update keeps its cell, destroyed); at zero hit
// points it stops its miners, turns its collider and widgets off and sends BuildingSetUpCmd, which writes the
// mineshaft's cell and makes the grid build the mineshaft (MineshaftKey) on the stone's coordinates; two
// seconds later the stone's object goes.
//
// Its widgets are templates replaced by their clones at start: MineStoneUI (the picture of the building it
// hides, from the building row's icon, its rank and countdown) at the stone, ShaftInGameUI (the preview
// button) one unit above it. Ticked every fifth frame with the gathered time. A cell saved destroyed loads
// finished. A unit the grid placed without initialising does nothing. Main thread only.
#include <memory>
#include <string>

#include "framework/core/Updatable.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/RuntimeApp.hpp"
#include "ui/sceneui/MineStoneUI.hpp"
#include "ui/sceneui/ShaftInGameUI.hpp"
#include "world/UnitFeedbacks.hpp"
#include "world/units/IMinableUnit.hpp"
#include "world/units/ISaveableUnit.hpp"
#include "world/units/MiningMechanic.hpp"

namespace ore {

class BaseMineshaftStone : public plat::Component,
                           public IMinableUnit,
                           public Updatable::IUpdatableImpl,
                           public ISaveableUnit,
                           public RuntimeAppAccess {
public:
    plat::Ref<MineStoneUI> _MineralUI;
    plat::Ref<ShaftInGameUI> _ShaftInGameUI;
    std::string _FBDeath;  // a feedback of the unit's feedbacks played at death; empty for none

    template <typename T>
    static void DescribeStoneFields(plat::FieldList<T>& f) {
        f.Field("_MineralUI", static_cast<plat::Ref<MineStoneUI> T::*>(&BaseMineshaftStone::_MineralUI))
            .Field("_ShaftInGameUI",
                   static_cast<plat::Ref<ShaftInGameUI> T::*>(&BaseMineshaftStone::_ShaftInGameUI))
            .Field("_FBDeath", static_cast<std::string T::*>(&BaseMineshaftStone::_FBDeath));
    }

    // The template key of the mineshaft the stone turns into.
    virtual std::string MineshaftKey() const = 0;

    // --- IMinableUnit ---
    void AddListener(IMinerUnit* miner) override;
    void RemoveListener(IMinerUnit* miner) override;
    void Initialize(const MineralData& data, std::shared_ptr<SceneGridInfo> sInfo,
                    SceneGrid* sceneGrid) override;
    bool IsMinable() override { return _Data.HP > 0; }
    plat::Transform* GetAvatar() override { return transform(); }
    glm::ivec2 GetRectSize() override { return {3, 3}; }

    // --- IUpdatableImpl ---
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnLateUpdate(float) override {}

    // --- ISaveableUnit ---
    std::shared_ptr<SceneGridInfo> Save() override;

    const MineralData& Data() const { return _Data; }
    bool IsReady() const { return m_IsReady; }
    const MiningMechanic& Mining() const { return m_Mining; }

protected:
    void Awake() override;
    void OnDestroy() override;

    virtual void DoDeath();
    virtual void ApplySkipEffects();
    virtual void ApplyMiningEffects(float deltaTime);

private:
    int32_t LevelKey() const;

    MineralData _Data;
    std::shared_ptr<SceneGridInfo> m_GridInfo;
    plat::Ref<plat::Collider> m_Collider;
    plat::Ref<Updatable> m_Updatable;
    plat::Ref<UnitFeedbacks> m_Feedbacks;
    plat::Ref<SceneGrid> m_SceneGrid;
    MiningMechanic m_Mining{MiningMechanic::Kind{{3, 3}, false, false}};
    bool m_IsReady = false;
};

class SimpleMineStone final : public BaseMineshaftStone {
public:
    enum class Direction { Right = 0, Left = 1 };
    Direction _Direction = Direction::Right;

    static void DescribeFields(plat::FieldList<SimpleMineStone>& f) {
        DescribeStoneFields(f);
        f.Field("_Direction", &SimpleMineStone::_Direction);
    }

    std::string MineshaftKey() const override {
        return _Direction == Direction::Right ? "MineshaftR_3x3" : "MineshaftL_3x3";
    }
};

}  // namespace ore
