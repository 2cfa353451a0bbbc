#pragma once
// HomeView: the hub shown over the mine for the whole game, opened once by name at level View when the game
// is entered and never closed. It carries the summon button (its level bar, "LVL {n}" and price), the three
// time-skip holders (items 201-203), the income-bonus buttons, the wheel, card and store buttons, the piggy
// bank, the level-gift and ad-free offers and the top bar (HomeTop: unit count, mine number, currency bar,
// profile button).
//
// Everything shown follows the models: the summon button's state follows the unit count and the gold, the
// piggy bank the piggy gems, the holders their item counts, the wheel label its counts, the three unlock
// groups the owned offers. OnShow refreshes all of it but the summon button's state. A level settlement hides
// the hub but the piggy bank (HideAllExceptPiggy; the whole top bar as well while the piggy bank is locked)
// and shows it again (ShowAll).
//
// Buttons: summon (SummonCmd with the current row's price; a summon the command refuses changes nothing), a
// holder (with none of its item: the item's purchase screen; else TimeSkipCmd, and when done the time-skip
// result screen), income (IncomeBonusView), ad-free (SkipAdSlotView), piggy bank (PiggyBankInfoView), level
// gift (LevelGiftAdView), wheel (WheelOfFortuneView), cards (CardListView), store (ShopListView), profile
// (SettingView). Screens open by name, so a screen that is not in this build opens as its placeholder. The
// debug button, and key G released in any frame while the hub is open, lead to the testers' panel only where
// its library installed the way (DebugPanelEntry); elsewhere the button is hidden and the key does nothing.
//
// The level gift ("LEVEL_PACK_5"): the first show with its button active stores its offer state (end time and
// purchases left) at once, so its clock starts then; the timer's loop counts it down and, once it has ended
// or sold out, refreshes the unlock widgets (which hide it). Main thread only.
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "ui/controls/BaseUITimer.hpp"
#include "ui/controls/StateSwitchButtons.hpp"
#include "ui/controls/UnlockSwitchWidgets.hpp"
#include "ui/screen/View.hpp"
#include "ui/widgets/CommonTopHUD.hpp"
#include "ui/widgets/ProgressBar.hpp"

#include <string>

namespace ore {

class HomeModel;
class CurrencyModel;
class PropModel;
class StoreModel;
struct ZombieSummon;

class HomeTop : public plat::Component {
public:
    plat::Color colorWhite{221 / 255.0f, 198 / 255.0f, 171 / 255.0f, 1};
    plat::Color colorRed{1, 98 / 255.0f, 99 / 255.0f, 1};
    plat::Ref<plat::Label> CharacterCount, TxtMineLevel;
    plat::Ref<ore::CommonTopHUD> CommonTopHUD;
    plat::Ref<plat::Button> PlayerProfileHUDButton;
    static void DescribeFields(plat::FieldList<HomeTop>& f);

    void UpdateLevelInfo();
    void UpdateExtras();
    void UpdateCurrency();
    void HideAllExceptCoins();
    void ShowAll();
    void Clear();

protected:
    void Awake() override;

private:
    void ShowParts(bool on);
    HomeModel* m_HomeModel = nullptr;
};

class TimeSkipItem : public plat::Component {
public:
    plat::Ref<SpriteSwitchButton> _BtnAction;
    plat::Ref<plat::Label> _TxtCount;
    static void DescribeFields(plat::FieldList<TimeSkipItem>& f) {
        f.Field("_BtnAction", &TimeSkipItem::_BtnAction).Field("_TxtCount", &TimeSkipItem::_TxtCount);
    }
    SpriteSwitchButton* SwitchBtn() const { return _BtnAction.Get(); }
    plat::Button* Btn() const;
    void SetState(bool hasItems, int64_t count);
};

// The income countdown on income-bonus widgets: bar and time, or only the time (hidden at zero).
class IncomeProgressTimer : public BaseUITimer {
public:
    plat::Ref<plat::Label> countdownTxt;
    plat::Ref<ProgressBar> progressBar;
    static void DescribeFields(plat::FieldList<IncomeProgressTimer>& f) {
        DescribeTimerFields(f);
        f.Field("countdownTxt", &IncomeProgressTimer::countdownTxt)
            .Field("progressBar", &IncomeProgressTimer::progressBar);
    }
    void OnStart() override;
    void OnLoop() override;

private:
    void Draw();
};

class IncomeTimer : public BaseUITimer {
public:
    plat::Ref<plat::Label> countdownTxt;
    static void DescribeFields(plat::FieldList<IncomeTimer>& f) {
        DescribeTimerFields(f);
        f.Field("countdownTxt", &IncomeTimer::countdownTxt);
    }
    void OnStart() override;
    void OnLoop() override;

private:
    void Draw();
};

struct HomeViewData : plat::PanelData {};

class HomeView : public View<HomeViewData> {
public:
    static constexpr const char* Name = "HomeView";
    static constexpr const char* LevelGiftGoods = "LEVEL_PACK_5";

    plat::Ref<SimpleUITimer> Timer;
    plat::Ref<plat::GameObject> HomeBottom;
    plat::Ref<plat::Button> AdsFreeIncomeBtn, AdsIncomeBtn, SummonBtn;
    plat::Ref<ProgressBar> SummonProgress;
    plat::Ref<plat::Label> Level, Price;
    plat::Ref<plat::GameObject> TimeSkipFoldout;
    plat::Ref<TimeSkipItem> TimeSkipHolder3, TimeSkipHolder2, TimeSkipHolder1;
    plat::Ref<plat::Button> CardActivedButton, StoreActivedButton, WheelBtn;
    plat::Ref<plat::Label> WheelTimes;
    plat::Ref<plat::GameObject> HomeMid;
    plat::Ref<plat::Button> LevelGiftBtn;
    plat::Ref<plat::Label> LevelgiftTimes;
    plat::Ref<plat::GameObject> HomeTopLeftFoldout;
    plat::Ref<plat::Button> AdsFreePkgBtn;
    plat::Ref<plat::Label> AdFreeTimes;
    plat::Ref<plat::Button> PiggyBankBtn;
    plat::Ref<plat::Label> PiggyTxtFull, PiggyTxtNormal;
    plat::Ref<ObjectUnlockSwitchWidget> UnlockAdsFreePkg, UnlockChapterGift, UnlockPiggyBank;
    plat::Ref<plat::Button> GMBtn;
    plat::Ref<ore::HomeTop> HomeTop;
    static void DescribeFields(plat::FieldList<HomeView>& f);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override;
    void Update() override;
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;

    void ShowAll();
    void HideAllExceptPiggy();
    void UpdateUnlocks();
    void UpdateMainProgress();
    void UpdateButtonState();
    void UpdateWheelBtnInfo();
    void UpdateTimeSkipHolders();
    void UpdatePiggy();
    void InitActivityBtn();
    void OnTimerLoop();

    void OnSummonBtnClick();
    void OnTimeSkipHolderClick(int itemId);

    // The summon row now in use (the last row once the count passes the table).
    std::shared_ptr<const ZombieSummon> CurrentSummonRow() const;
    // The state the piggy-bank button's animator was last asked to play ("FullShow" or "EmptyShow"):
    // "EmptyShow" pops the button once, "FullShow" keeps beating it while the bank is full.
    const std::string& PiggyAnimState() const { return piggyAnim_; }

private:
    HomeModel* m_HomeModel = nullptr;
    CurrencyModel* m_CurrencyModel = nullptr;
    PropModel* m_PropModel = nullptr;
    StoreModel* m_StoreModel = nullptr;
    std::string piggyAnim_;
};

}  // namespace ore
