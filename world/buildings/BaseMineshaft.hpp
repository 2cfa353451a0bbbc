#pragma once
// BaseMineshaft: the coin building built where a mineshaft stone was dug out. It is launched once through the
// mineshaft screen, which reveals a launch reward; it produces gold in rounds like the forge and is upgraded
// with gold the same way (CoinBuilding.hpp). Without automation a finished round waits on the shaft until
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
// - Collect (a finished round only): hides the button, pays the exact round computed now (PickLootCmd of
//   coins flying from the button; the gain is recorded before the flight, so it lands even without the
//   shaft).
// - Launch: the mineshaft screen's completion reveals the rewards drawn from the layout entry's reward chest
//   (the reward reveal applies them when its list closes; without screens they are applied at once), then
//   finishes the launch: "FinishMineshaft(<UnitId>)", "ActivateMineshafts()", home and world widgets back,
//   BuildingUnlockCmd, the unlocked look. A shaft destroyed while its reveal is open still gets the
//   bookkeeping (data functions, display, unlock); only its own display is skipped.
// - Card mounted: a waiting round is paid at the base yield (BonusAll of the rank x BasicProduction x level),
//   BuildingSetCardCmd makes it automated.
// - The card button (CardButtonFor): locked while automation's function is closed (FunctionOpen 7); an
//   automated shaft offers the card's upgrade when the card's experience and items pay at least one level,
//   else the tap button; a manual one offers mounting once the card is found and its counted level reaches
//   the level the layout asks for, else the not-reached button. Its buttons open the automation screen.
// Never relocated; destroying it destroys its widget clone. Main thread only.
#include <memory>
#include <string>

#include "config/CardTables.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "ui/sceneui/MineshaftUI.hpp"
#include "world/buildings/CoinBuilding.hpp"

namespace plat {
class FeedbackPlayer;
class GameObject;
}  // namespace plat

namespace ore {

class UnitFeedbacks;
class PropModel;

// The one card button an unlocked or locked shaft shows.
enum class MineshaftCardButton { Locked, NotReachedLv, CanMount, CanUpgrade, Touch };

class BaseMineshaft : public CoinBuilding<MineshaftUI> {
public:
    static constexpr int AutoUnlockId = 7;

    plat::Ref<MineshaftUI> _MineshaftUI;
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

    void Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) override;
    std::shared_ptr<SceneGridInfo> Save() override { return SaveAs(LevelUnitType::Mineshaft); }
    void OnStart() override;
    void OnUpdate(float deltaTime) override;

    // The buttons.
    void OnBtnLaunchClick();
    void OnGoldCollectClick();
    void OnBtnTouchClick();
    void OnBtnAutoCardClick();
    // The screens' completions.
    void OnLaunchCompleted();
    void OnCardMounted();
    void InitMineshaftUI();

    // Which card button shows: the card record, its level costs, the item count the first cost names, whether
    // automation is unlocked, whether the shaft is automated, and the card level the shaft needs.
    static MineshaftCardButton CardButtonFor(const CardData& card, const CardLevelUp* costs,
                                             int64_t ownedItems, bool unlocked, bool automated, int needLv);

    bool IsAuto() const { return isAuto; }
    bool IsComplete() const { return isComplete; }
    const CardUnit& Card() const { return m_CardUnit; }

protected:
    plat::Ref<MineshaftUI>& WidgetRef() override { return _MineshaftUI; }
    void UpdateLvUpUI(bool initial) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Produce();
    void UpdateLaunchState();
    void UpdateAdsBonus();
    void UpdateAutoBtnState();
    void PlayFB(const std::string& name);
    // The launch's bookkeeping once its reveal has closed.
    static void FinishLaunch(int32_t unitId, int32_t subId, const glm::ivec3& coords, const glm::vec3& at);
    glm::vec3 WidgetPosition() const;

    PropModel* m_PropModel = nullptr;
    bool isAuto = false;
    bool isComplete = false;
    CardUnit m_CardUnit;
    plat::Ref<Updatable> m_Updatable;
    plat::Ref<UnitFeedbacks> m_Feedbacks;
    plat::Registration registrations_[3];
};

}  // namespace ore
