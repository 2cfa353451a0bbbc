#pragma once
// CoinBuilding<W>: what the coin forge and the mineshaft share over their building row, their saved state and
// their widget W (ForgeUI or MineshaftUI): production in timed rounds and the gold upgrade.
// - InitializeBuilding keeps the cell record and the layout entry, reads the building's row (TbBuildingMould
//   by the entry's UnitSubId), fetches the home and currency models and keeps the cell's key for saving;
//   UseService keeps the service only when it is the Summoner.
// - Building() is the building's saved state in SceneBuildings (a default one while the model has none).
// - ComputeProduction: the round's length and yield with the bonuses in force
//   (EffectsService::GetBuildingProduction with the building's rank and level and the current level).
// - TakeBankedTime adds a banked skip of this building (SceneBuildingSkips by the row's Id) to the round and
//   removes it; at most one round completes a tick, so banked time beyond one round is dropped by the caller.
// - CloneWidget replaces the widget template by its clone under the building, shown one unit above the
// avatar.
// - The upgrade (BuildingUpgrade.hpp): UpdateLvUpUI shows the plan the gold buys now (initial: the button's
//   look without an effect); OnBtnUpgradeClick buys the levels the gold covers within the rank window
//   (BuildingUpgradeCmd with the count, their cost, the button's world position and the rank-up floating
//   texts) and refreshes the display; a click that buys no level sends nothing (it would report an upgrade
//   that did not happen). At the end of the price list the widget shows its maximum: "MAX", inactive, full
//   bars.
// - The rank-up floating texts: the reward and the production bonus of the point the new level reaches.
// Instantiated for ForgeUI and MineshaftUI only. Main thread only.
#include <memory>
#include <string>

#include "config/BuildingTables.hpp"
#include "config/ValueRecords.hpp"
#include "framework/core/Updatable.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "state/RuntimeApp.hpp"
#include "state/RuntimeRecords.hpp"
#include "state/SavedRecords.hpp"
#include "world/BuildingUpgrade.hpp"
#include "world/units/IBuildingUnit.hpp"
#include "world/units/ISaveableUnit.hpp"

namespace plat {
class Transform;
}  // namespace plat

namespace ore {

class HomeModel;
class CurrencyModel;

template <typename W>
class CoinBuilding : public plat::Component,
                     public IBuildingUnit,
                     public ISaveableUnit,
                     public Updatable::IUpdatableImpl,
                     public RuntimeAppAccess {
public:
    plat::Ref<plat::Transform> _Avatar;  // the widget shows one unit above it

    void UseService(IComponentService* service) override;
    void OnLateUpdate(float) override {}
    void OnBtnUpgradeClick();

    SceneBuildingInfo Building() const;
    float ProductionDelta() const { return productionDelta; }
    const RuntimeProduction& Production() const { return runtimeProduction; }
    W* Widget() const { return const_cast<CoinBuilding*>(this)->WidgetRef().Get(); }

protected:
    // The widget field of the concrete building (its template until the clone replaces it).
    virtual plat::Ref<W>& WidgetRef() = 0;

    void InitializeBuilding(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo);
    std::shared_ptr<SceneGridInfo> SaveAs(LevelUnitType type) const;
    void CloneWidget();
    void ComputeProduction();
    void TakeBankedTime();
    UpgradePlan Plan() const;
    virtual void UpdateLvUpUI(bool initial);
    void UpdateRoundUI();
    void PlayRewardFloatingFeedBack(int gained);
    glm::vec3 ButtonPosition() const;
    // The id the building's state and its commands go by (the row's Id, the entry's UnitSubId without a row).
    int32_t BuildingId() const { return m_BuildingMould ? m_BuildingMould->Id : m_UnitInfo.UnitSubId; }

    std::shared_ptr<const BuildingMould> m_BuildingMould;
    LevelUnitInfo m_UnitInfo;
    std::shared_ptr<SceneGridInfo> m_GridInfo;
    std::string m_Key;
    plat::Ref<plat::Component> summonerService;  // kept, not used further
    HomeModel* m_HomeModel = nullptr;
    CurrencyModel* m_CurrencyModel = nullptr;
    float productionDelta = 0;
    RuntimeProduction runtimeProduction;
};

}  // namespace ore
