#pragma once
// BaseMineral: an ore block of one cell (variant SimpleOre). Miners attach to it and dig it (MiningMechanic:
// one second of ticks before digging starts, damage every tick, a critical pass and a MineralUpdateCmd once a
// second); at zero hit points it drops its loot (DropLootsMsg, unless its layout reward's type is negative),
// marks its cell destroyed (the cell becomes empty through the update), lets its miners go and disappears.
// A cell saved destroyed loads finished and is never dug again; a fresh layout cell (saved hit points 0 or
// less) starts at full hit points.
//
// Ticked by the Updatable on its object every fifth frame with the gathered time. Its widget (_MineralUI, a
// template replaced by its clone at start) shows the rank and the countdown, static while nobody digs and
// dynamic while someone does. Tutorial flags: "StartMine_{cell id}" on every attach, "FinishMine" at the end.
// A unit the grid placed without initialising (a record with id 0) does nothing. Main thread only.
#include <memory>

#include "framework/core/Updatable.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/RuntimeApp.hpp"
#include "ui/sceneui/MineralUI.hpp"
#include "world/units/IMinableUnit.hpp"
#include "world/units/ISaveableUnit.hpp"
#include "world/units/MiningMechanic.hpp"

namespace ore {

class BaseMineral : public plat::Component,
                    public IMinableUnit,
                    public Updatable::IUpdatableImpl,
                    public ISaveableUnit,
                    public RuntimeAppAccess {
public:
    plat::Ref<MineralUI> _MineralUI;
    plat::Ref<plat::FeedbackPlayer> _FBDeath;

    // The fields a variant serialises, for its own DescribeFields.
    template <typename T>
    static void DescribeMineralFields(plat::FieldList<T>& f) {
        f.Field("_MineralUI", static_cast<plat::Ref<MineralUI> T::*>(&BaseMineral::_MineralUI))
            .Field("_FBDeath", static_cast<plat::Ref<plat::FeedbackPlayer> T::*>(&BaseMineral::_FBDeath));
    }

    // --- IMinableUnit ---
    void AddListener(IMinerUnit* miner) override;
    void RemoveListener(IMinerUnit* miner) override;
    void Initialize(const MineralData& data, std::shared_ptr<SceneGridInfo> sInfo,
                    SceneGrid* sceneGrid) override;
    bool IsMinable() override { return _Data.HP > 0; }
    plat::Transform* GetAvatar() override { return transform(); }
    glm::ivec2 GetRectSize() override { return {1, 1}; }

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

    virtual void DoDropLoots();
    virtual void DoDeath();
    virtual void ApplySkipEffects();
    virtual void ApplyMiningEffects(float deltaTime);

private:
    MineralData _Data;
    std::shared_ptr<SceneGridInfo> m_GridInfo;
    plat::Ref<Updatable> m_Updatable;
    plat::Ref<SceneGrid> m_SceneGrid;
    MiningMechanic m_Mining{MiningMechanic::Kind{{1, 1}, false, true}};
    bool m_IsReady = false;
};

class SimpleOre final : public BaseMineral {
public:
    static void DescribeFields(plat::FieldList<SimpleOre>& f) { DescribeMineralFields(f); }
};

}  // namespace ore
