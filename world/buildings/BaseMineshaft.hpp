#pragma once
// BaseMineshaft: the coin building built where a mineshaft stone was dug out. It is launched once through the
// mineshaft screen, which reveals a launch reward; it produces gold in rounds like the forge and is upgraded
// with gold the same way (BuildingUpgrade.hpp). Without automation a finished round waits on the shaft until
// the player collects it; with an automation card mounted, rounds pay at once.
// - Initialize: the cell record, the layout entry, the building row, the automation card of the level's unit
//   table (Automation by the layout UnitId), isAuto from the building's state; follows the income-boost end
//   (the ad-bonus mark) until destroyed.
// - OnStart: the widget one unit above the avatar with its buttons connected, the round, the automated or
//   manual look, the round, launch, upgrade, ad-bonus and card displays; then follows GoldCoins (upgrade
//   display) and the green elixir count (card button) until destroyed.
// - Tick: the round again, banked skip time of this building, then: a manual shaft with a waiting round does
//   nothing; else the round grows and, once complete, restarts at 0 and finishes: automated it pays
//   (ProductCoinsCmd), manual it shows the collect button and waits. Rounds run before the launch too.
// - Collect: hides the button, pays the round computed now (PickLootCmd of coins flying from the button).
// - Launch: the mineshaft screen's completion reveals the rewards drawn from the layout entry's reward chest
//   (through the screens' reveal; without screens they are applied at once), then finishes the launch:
//   "FinishMineshaft(<UnitId>)", "ActivateMineshafts()", home and world widgets back, BuildingUnlockCmd, the
//   unlocked look.
// - Card mounted: a waiting round is paid at the base yield (BonusAll of the rank x BasicProduction x level),
//   BuildingSetCardCmd makes it automated.
// Never relocated; destroying it destroys its widget clone. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "config/BuildingTables.hpp"
#include "config/CardTables.hpp"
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
#include "world/units/ISaveableUnit.hpp"

namespace plat {
class FeedbackPlayer;
class GameObject;
class Transform;
}  // namespace plat

namespace ore {

class MineshaftUI;
class UnitFeedbacks;
class HomeModel;
class CurrencyModel;
class PropModel;

// The one card button an unlocked or locked shaft shows.
enum class MineshaftCardButton { Locked, NotReachedLv, CanMount, CanUpgrade, Touch };

class BaseMineshaft : public plat::Component,
                      public IBuildingUnit,
                      public ISaveableUnit,
                      public Updatable::IUpdatableImpl,
                      public RuntimeAppAccess {
public:
    static constexpr int AutoUnlockId = 7;

    plat::Ref<MineshaftUI> _MineshaftUI;
    plat::Ref<plat::Transform> _Avatar;
    plat::Ref<plat::GameObject> NoAutoState;
    plat::Ref<plat::GameObject> AutoState;
    std::string _OreCompleteFB;
    std::string _OreGetFB;
    std::string _destoryFB;
    std::string _AutoOreComplteFB;
    std::string _AutoClickFB;
    std::string _AutoBonusFB;  // carried, not used by the logic
    plat::Ref<plat::FeedbackPlayer> RoleFB;

    static void DescribeFields(plat::FieldList<BaseMineshaft>& f);

    void UseService(IComponentService* service) override;
    void Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) override;
    std::shared_ptr<SceneGridInfo> Save() override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnLateUpdate(float) override {}

    // The buttons.
    void OnBtnLaunchClick();
    void OnBtnUpgradeClick();
    void OnGoldCollectClick();
    void OnBtnTouchClick();
    void OnBtnAutoCardClick();
    // The screens' completions.
    void OnLaunchCompleted();
    void OnLaunchRevealed();
    void OnCardMounted();
    void InitMineshaftUI();

    // Which card button shows: the card record, its level costs, the item count the first cost names, whether
    // automation is unlocked, whether the shaft is automated, and the card level the shaft needs.
    static MineshaftCardButton CardButtonFor(const CardData& card, const CardLevelUp* costs,
                                             int64_t ownedItems, bool unlocked, bool automated, int needLv);

    SceneBuildingInfo Building() const;
    bool IsAuto() const { return isAuto; }
    bool IsComplete() const { return isComplete; }
    float ProductionDelta() const { return productionDelta; }
    const RuntimeProduction& Production() const { return runtimeProduction; }
    MineshaftUI* Widget() const { return _MineshaftUI.Get(); }
    const CardUnit& Card() const { return m_CardUnit; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ComputeProduction();
    void Produce();
    void UpdateRoundUI();
    void UpdateLaunchState();
    void UpdateLvUpUI(bool initial);
    void UpdateAdsBonus();
    void UpdateAutoBtnState();
    void PlayFB(const std::string& name);
    void PlayRewardFloatingFeedBack(int gained);
    glm::vec3 WidgetPosition() const;

    plat::Ref<plat::Component> m_SummonerService;  // kept, not used further
    CurrencyModel* m_CurrencyModel = nullptr;
    HomeModel* m_HomeModel = nullptr;
    PropModel* m_PropModel = nullptr;
    bool isAuto = false;
    bool isComplete = false;
    std::shared_ptr<const BuildingMould> m_BuildingMould;
    LevelUnitInfo m_UnitInfo;
    std::shared_ptr<SceneGridInfo> m_GridInfo;
    CardUnit m_CardUnit;
    std::string m_Key;
    plat::Ref<Updatable> m_Updatable;
    plat::Ref<UnitFeedbacks> m_Feedbacks;
    float productionDelta = 0;
    RuntimeProduction runtimeProduction;
    plat::Registration registrations_[3];
};

}  // namespace ore
