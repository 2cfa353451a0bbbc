#pragma once
// BaseCannon: the building that brings miners into the mine by firing barrels onto free cells of the current
// segment. It fires on its own each time its cooldown has gathered while the mine has room (a free summon,
// SummonCmd at no cost), for every CannonFireMsg (bought summons, golden deliveries), and for banked skips.
//
// Cooldown: cd = ZombieCd of the level's cannon row (TbMortar[level index + 1]) minus the SPAWN_TIME and
// DOOR_SPAWN_TIME bonuses of the cannon. A negative ZombieCd switches the cannon off: no widget, no tick work
// (it still answers CannonFireMsg and still fires barrels waiting for a cell).
//
// Each tick, in this order: a barrel waiting for a landing cell is fired once a cell is free (one per tick);
// then the skip step (a full mine keeps at most one banked normal barrel; banked building time joins the
// saved cannon time and starts saving it; a banked golden barrel is delivered, else a banked normal barrel is
// drawn and fired without being paid; at most one banked barrel per tick), the delivery step (DeliverCmd once
// no delivered barrel is held and the delivery time has come) and the production step (time gathers unless
// the mine is full with a normal barrel banked; at cd, with room, the free summon; without room the widget
// reads "No Place" and the summon follows on the first tick with room).
//
// Fire: the fake barrel shows in the cannon for 0.2 s, then the barrel leaves: the grid gives its landing
// cell (FindBarrelDropInfo), the fire feedbacks play, the base turns towards the cell and BarrelShootCmd
// flies it. A barrel with no free landing cell is not lost (its counts were raised by its sender): it waits
// in the cannon's queue and leaves on a later tick (the error is logged once per barrel).
//
// Template fields: `_CannonUI` (widget template, replaced by its clone at start), `_Animator` (its parent
// holds the fake barrel), `_CannonBase`, `_FakeTemplate`, `_ShootPoint`, `_Feedbacks`, `_FireFB`. Needs an
// Updatable on its object (added when missing) and the grid through UseService. Main thread only.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "config/BuildingTables.hpp"
#include "config/ValueRecords.hpp"
#include "framework/core/Updatable.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/RuntimeApp.hpp"
#include "state/RuntimeRecords.hpp"
#include "state/SavedRecords.hpp"
#include "ui/sceneui/CannonUI.hpp"
#include "world/units/IBuildingUnit.hpp"
#include "world/units/IRelocatableUnit.hpp"
#include "world/units/ISaveableUnit.hpp"

namespace ore {

class HomeModel;
class SceneGrid;

class BaseCannon : public plat::Component,
                   public IBuildingUnit,
                   public IRelocatableUnit,
                   public ISaveableUnit,
                   public Updatable::IUpdatableImpl,
                   public RuntimeAppAccess {
public:
    plat::Ref<CannonUI> _CannonUI;
    plat::Ref<plat::Transform> _Animator;
    plat::Ref<plat::Transform> _CannonBase;
    plat::Ref<plat::GameObject> _FakeTemplate;
    plat::Ref<plat::Transform> _ShootPoint;
    std::vector<plat::Ref<plat::FeedbackPlayer>> _Feedbacks;
    std::string _FireFB;

    static constexpr float kFakeBarrelSeconds = 0.2f;

    template <typename T>
    static void DescribeCannonFields(plat::FieldList<T>& f) {
        f.Field("_CannonUI", static_cast<plat::Ref<CannonUI> T::*>(&BaseCannon::_CannonUI))
            .Field("_Animator", static_cast<plat::Ref<plat::Transform> T::*>(&BaseCannon::_Animator))
            .Field("_CannonBase", static_cast<plat::Ref<plat::Transform> T::*>(&BaseCannon::_CannonBase))
            .Field("_FakeTemplate", static_cast<plat::Ref<plat::GameObject> T::*>(&BaseCannon::_FakeTemplate))
            .Field("_ShootPoint", static_cast<plat::Ref<plat::Transform> T::*>(&BaseCannon::_ShootPoint))
            .Field("_Feedbacks",
                   static_cast<std::vector<plat::Ref<plat::FeedbackPlayer>> T::*>(&BaseCannon::_Feedbacks))
            .Field("_FireFB", static_cast<std::string T::*>(&BaseCannon::_FireFB));
    }
    static void DescribeFields(plat::FieldList<BaseCannon>& f) { DescribeCannonFields(f); }

    // --- IUpdatableImpl ---
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnLateUpdate(float) override {}
    // --- IBuildingUnit, IRelocatableUnit, ISaveableUnit ---
    void UseService(IComponentService* service) override;
    void Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) override;
    void Relocate(const glm::vec3& newPos, const glm::ivec3& newCoords) override;
    std::shared_ptr<SceneGridInfo> Save() override;

    void OnAnimCall(const std::string& name);
    // The cooldown now, in seconds (ZombieCd minus the spawn-time bonuses).
    float Cooldown() const;
    float ProductionDelta() const { return productionDelta; }
    // Barrels waiting for a free landing cell.
    size_t PendingBarrels() const { return pending_.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsOn() const;
    void ApplySkipEffects();
    void ApplyDeliveryEffect();
    void ApplyProductionEffects(float dt);
    void UpdateCDUI();
    void ShowNoPlace();
    void OnFire(const RuntimeBarrelData& barrel);
    // Fires the barrel; false (nothing fired) when no landing cell is free.
    bool CallUnit(const RuntimeBarrelData& barrel);
    void FireOrQueue(const RuntimeBarrelData& barrel);

    HomeModel* m_HomeModel = nullptr;
    plat::Ref<SceneGrid> m_SceneGridService;
    std::shared_ptr<const BuildingMould> m_BuildingMould;
    std::shared_ptr<const Mortar> m_CannonMould;
    LevelUnitInfo m_UnitInfo;
    std::shared_ptr<SceneGridInfo> m_GridInfo;
    plat::Ref<Updatable> m_Updatable;
    plat::Registration m_AnimRegistration;
    float productionDelta = 0.0f;
    bool m_startSave = false;
    bool uiIsClone_ = false;
    std::deque<RuntimeBarrelData> pending_;
};

// The cannon variant of the shipped templates; it adds nothing.
class JetCannon final : public BaseCannon {
public:
    static void DescribeFields(plat::FieldList<JetCannon>& f) { DescribeCannonFields(f); }
};

}  // namespace ore
