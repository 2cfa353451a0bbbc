#pragma once
// BaseForge: the coin forge, a building that produces gold in timed rounds and is upgraded with gold.
// CoinsForge is the same class under the forge's own name.
// - Initialize keeps the cell record and the layout entry, reads the building's row (TbBuildingMould by the
//   entry's UnitSubId) and remembers the cell's key for saving; UseService keeps only the Summoner.
// - OnStart (its Updatable's first tick): clones its widget one unit above the avatar, connects the upgrade
//   button, computes the round (EffectsService::GetBuildingProduction with the building's rank and level and
//   the current level), shows the upgrade and round displays and follows GoldCoins until destroyed.
// - Each tick: the round again (bonuses, level and rank may have changed); a banked skip of this building is
//   added to the round and removed; then the round grows by the tick's time, and once it reaches the round's
//   length it restarts at 0 (the excess is dropped: at most one round a tick), plays the product feedback and
//   pays the round's gold (ProductCoinsCmd).
// - The upgrade (BuildingUpgrade.hpp): a click buys the levels the gold covers within the rank window
//   (BuildingUpgradeCmd with the level count, their cost, the button's world position and the rank-up
//   floating texts); a click that affords no level sends nothing and only refreshes the display.
// - Relocate (a segment switch carried it): the widget back above the avatar, the new coordinates in the
//   record. Save: the building record of its cell. Destroying the forge destroys its widget clone.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "config/BuildingTables.hpp"
#include "config/ValueRecords.hpp"
#include "framework/core/Updatable.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/RuntimeApp.hpp"
#include "state/RuntimeRecords.hpp"
#include "state/SavedRecords.hpp"
#include "world/BuildingUpgrade.hpp"
#include "world/units/IBuildingUnit.hpp"
#include "world/units/IRelocatableUnit.hpp"
#include "world/units/ISaveableUnit.hpp"

namespace plat {
class FeedbackPlayer;
class Transform;
}  // namespace plat

namespace ore {

class ForgeUI;
class UnitAnimEvent;
class HomeModel;
class CurrencyModel;

class BaseForge : public plat::Component,
                  public IBuildingUnit,
                  public IRelocatableUnit,
                  public ISaveableUnit,
                  public Updatable::IUpdatableImpl,
                  public RuntimeAppAccess {
public:
    plat::Ref<ForgeUI> _ForgeUI;
    plat::Ref<UnitAnimEvent> _Animator;
    plat::Ref<plat::Transform> _Avatar;
    std::string _ProductFB;
    std::string _ClickUpgradeFB;  // carried, not used by the logic
    std::vector<plat::Ref<plat::FeedbackPlayer>> _Feedbacks;

    static void DescribeFields(plat::FieldList<BaseForge>& f);

    // --- unit interfaces ---
    void UseService(IComponentService* service) override;
    void Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) override;
    void Relocate(const glm::vec3& newPos, const glm::ivec3& newCoords) override;
    std::shared_ptr<SceneGridInfo> Save() override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnLateUpdate(float) override {}

    void OnAnimCall(const std::string& name);
    void OnBtnUpgradeClick();
    // The building's saved state (a default one when the model has none yet).
    SceneBuildingInfo Building() const;
    float ProductionDelta() const { return productionDelta; }
    const RuntimeProduction& Production() const { return runtimeProduction; }
    ForgeUI* Widget() const { return _ForgeUI.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ComputeProduction();
    void UpdateLvUpUI(bool initial);
    void UpdateRoundUI();
    void PlayFeedbacks(const std::string& name);
    void PlayRewardFloatingFeedBack(int gained);

    std::shared_ptr<const BuildingMould> m_BuildingMould;
    LevelUnitInfo m_UnitInfo;
    std::shared_ptr<SceneGridInfo> m_GridInfo;
    std::string m_Key;
    plat::Ref<plat::Component> summonerService;  // kept, not used further
    plat::Ref<Updatable> m_Updatable;
    HomeModel* m_HomeModel = nullptr;
    CurrencyModel* m_CurrencyModel = nullptr;
    float productionDelta = 0;
    RuntimeProduction runtimeProduction;
    plat::Registration goldRegistration_;
    plat::Registration animRegistration_;
};

class CoinsForge final : public BaseForge {};

}  // namespace ore
