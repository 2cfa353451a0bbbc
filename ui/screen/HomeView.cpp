/*
 * Runs the hub by pulling values from the models and the config tables and writing them into
 * widgets. OnInit looks up the models, ties their values to the Update methods and wires the
 * buttons; OnShow then redraws the lot, which also covers values that have no binding here, such
 * as the summon count and the mine number. Clicks either open a panel by name or send a command,
 * after which the view reads the models again instead of working out the outcome itself. The
 * summon row and its price are looked up afresh by the methods that show, test and send them, so
 * they agree. Widget references may be unset, so they are checked before use.
 */
#include "ui/screen/HomeView.hpp"

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "state/CurrencyModel.hpp"
#include "state/DictRepositories.hpp"
#include "state/GoodsHandler.hpp"
#include "state/PropModel.hpp"
#include "state/StoreModel.hpp"
#include "state/commands/UnitCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/DataFunc.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/EffectsService.hpp"
#include "state/services/IncomeService.hpp"
#include "state/services/TimeSkipCommands.hpp"
#include "ui/screen/DebugPanelEntry.hpp"
#include "ui/screen/ShopListViewData.hpp"
#include "ui/shop/TimeSkipViews.hpp"

#include <fmt/format.h>

namespace ore {

namespace {
constexpr plat::Color kCostEnough{1, 1, 1, 1};
// In 0 to 255 terms this red is 243, 73, 85.
constexpr plat::Color kCostShort{0.9529412f, 0.28627452f, 0.33333334f, 1};

void SetText(const plat::Ref<plat::Label>& l, std::string text) {
    if (plat::Label* o = l.Get()) o->SetText(std::move(text));
}
// Switches the object around the widget, so whatever else sits in that object goes with it. A
// widget that is unset or has no parent is skipped.
template <typename T>
void ShowParentOf(const plat::Ref<T>& c, bool on) {
    if (T* o = c.Get())
        if (plat::GameObject* p = o->gameObject()->parent()) p->SetActive(on);
}
template <typename T>
void ShowObjectOf(const plat::Ref<T>& c, bool on) {
    if (T* o = c.Get()) o->gameObject()->SetActive(on);
}
void Open(const char* name, plat::PanelLevel level, plat::PanelDataPtr data = nullptr) {
    plat::PanelKit::OpenPanel(name, level, std::move(data));
}
}  // namespace

// ---- HomeTop ----

void HomeTop::DescribeFields(plat::FieldList<HomeTop>& f) {
    f.Field("colorWhite", &HomeTop::colorWhite)
        .Field("colorRed", &HomeTop::colorRed)
        .Field("CharacterCount", &HomeTop::CharacterCount)
        .Field("TxtMineLevel", &HomeTop::TxtMineLevel)
        .Field("CommonTopHUD", &HomeTop::CommonTopHUD)
        .Field("PlayerProfileHUDButton", &HomeTop::PlayerProfileHUDButton);
}

void HomeTop::Awake() {
    m_HomeModel = &RuntimeApp::Instance().GetModel<HomeModel>();
    // The callback holds a Ref and checks it instead of capturing this, and both registrations end
    // with the object.
    plat::Ref<HomeTop> self(this);
    auto update = [self](const int32_t&) {
        if (HomeTop* t = self.Get()) t->UpdateLevelInfo();
    };
    // The label prints count and limit together, so a change of either one redraws it.
    m_HomeModel->SceneUnitCnt.Register(update).UnregisterWhenDestroyed(*gameObject());
    m_HomeModel->SceneUnitLmtCnt.Register(update).UnregisterWhenDestroyed(*gameObject());
    if (plat::Button* b = PlayerProfileHUDButton.Get())
        b->onClick.AddListener([] { Open("SettingView", plat::PanelLevel::View); })
            .UnregisterWhenDestroyed(*gameObject());
}

// With 11 units of 12 the label reads "11/12" in colorWhite; at "12/12" it turns to colorRed. The
// test is the same strict comparison that UpdateButtonState uses for room, so the colour and the
// button agree.
void HomeTop::UpdateLevelInfo() {
    plat::Label* label = CharacterCount.Get();
    if (!label) return;
    const int32_t count = m_HomeModel->SceneUnitCnt.Value();
    const int32_t limit = m_HomeModel->SceneUnitLmtCnt.Value();
    label->SetText(fmt::format("{}/{}", count, limit));
    label->color = count < limit ? colorWhite : colorRed;
}

void HomeTop::UpdateExtras() {
    // The stored level counts from zero: 0 shows as "FORESTRY 1". Nothing here subscribes to it,
    // so the text changes when HomeView::OnShow calls this. It needs m_HomeModel, which Awake
    // sets.
    SetText(TxtMineLevel, fmt::format("FORESTRY {}", m_HomeModel->CurrentLv.Value() + 1));
}

void HomeTop::UpdateCurrency() {
    if (ore::CommonTopHUD* hud = CommonTopHUD.Get()) hud->UpdateUI();
}

// The unit count and the mine number go with their parents, the profile button by itself. The
// currency bar is left out on purpose of the two callers: it stays as it is in both states.
void HomeTop::ShowParts(bool on) {
    ShowParentOf(CharacterCount, on);
    ShowParentOf(TxtMineLevel, on);
    ShowObjectOf(PlayerProfileHUDButton, on);
}
void HomeTop::HideAllExceptCoins() {
    ShowParts(false);
}
void HomeTop::ShowAll() {
    ShowParts(true);
}

void HomeTop::Clear() {
    CharacterCount = TxtMineLevel = nullptr;
    CommonTopHUD = nullptr;
}

// ---- TimeSkipItem and the income timers ----

plat::Button* TimeSkipItem::Btn() const {
    // The clickable button sits on the same object as the sprite switch. The result is null when
    // the switch is unset or its object has no button.
    SpriteSwitchButton* s = _BtnAction.Get();
    return s ? s->gameObject()->GetComponent<plat::Button>() : nullptr;
}

// Without items the button turns Active, not Disabled, because a click then leads to the purchase
// screen. The count label is hidden at zero, so a "0" is not seen.
void TimeSkipItem::SetState(bool hasItems, int64_t count) {
    if (SpriteSwitchButton* s = _BtnAction.Get())
        s->ChangeState(hasItems ? ButtonState::Highlight : ButtonState::Active);
    if (plat::Label* t = _TxtCount.Get()) {
        t->SetText(fmt::format("{}", count));
        t->gameObject()->SetActive(count > 0);
    }
}

// Fill and time are both read from the service on each draw. The timer supplies the ticks and
// keeps no countdown of its own here.
void IncomeProgressTimer::Draw() {
    auto& income = IncomeService::Instance();
    if (ProgressBar* bar = progressBar.Get()) bar->SetFillAmount(income.CountdownFill());
    SetText(countdownTxt, TimeExtensions::FormatHMMS(static_cast<float>(income.Countdown())));
}
void IncomeProgressTimer::OnStart() {
    BaseUITimer::OnStart();
    // Draws at once, so the widget does not show old text until the first loop.
    Draw();
}
void IncomeProgressTimer::OnLoop() {
    BaseUITimer::OnLoop();
    Draw();
}

void IncomeTimer::Draw() {
    plat::Label* label = countdownTxt.Get();
    if (!label) return;
    const int64_t left = IncomeService::Instance().Countdown();
    // Set on each draw, so the parent comes back by itself at the first draw after a new countdown
    // begins.
    if (plat::GameObject* parent = label->gameObject()->parent()) parent->SetActive(left > 0);
    if (left > 0) label->SetText(TimeExtensions::FormatHMMS(static_cast<float>(left)));
}
void IncomeTimer::OnStart() {
    BaseUITimer::OnStart();
    Draw();
}
void IncomeTimer::OnLoop() {
    BaseUITimer::OnLoop();
    Draw();
}

// ---- HomeView ----

void HomeView::DescribeFields(plat::FieldList<HomeView>& f) {
    f.Field("Timer", &HomeView::Timer)
        .Field("HomeBottom", &HomeView::HomeBottom)
        .Field("AdsFreeIncomeBtn", &HomeView::AdsFreeIncomeBtn)
        .Field("AdsIncomeBtn", &HomeView::AdsIncomeBtn)
        .Field("SummonBtn", &HomeView::SummonBtn)
        .Field("SummonProgress", &HomeView::SummonProgress)
        .Field("Level", &HomeView::Level)
        .Field("Price", &HomeView::Price)
        .Field("TimeSkipFoldout", &HomeView::TimeSkipFoldout)
        .Field("TimeSkipHolder3", &HomeView::TimeSkipHolder3)
        .Field("TimeSkipHolder2", &HomeView::TimeSkipHolder2)
        .Field("TimeSkipHolder1", &HomeView::TimeSkipHolder1)
        .Field("CardActivedButton", &HomeView::CardActivedButton)
        .Field("StoreActivedButton", &HomeView::StoreActivedButton)
        .Field("WheelBtn", &HomeView::WheelBtn)
        .Field("WheelTimes", &HomeView::WheelTimes)
        .Field("HomeMid", &HomeView::HomeMid)
        .Field("LevelGiftBtn", &HomeView::LevelGiftBtn)
        .Field("LevelgiftTimes", &HomeView::LevelgiftTimes)
        .Field("HomeTopLeftFoldout", &HomeView::HomeTopLeftFoldout)
        .Field("AdsFreePkgBtn", &HomeView::AdsFreePkgBtn)
        .Field("AdFreeTimes", &HomeView::AdFreeTimes)
        .Field("PiggyBankBtn", &HomeView::PiggyBankBtn)
        .Field("PiggyTxtFull", &HomeView::PiggyTxtFull)
        .Field("PiggyTxtNormal", &HomeView::PiggyTxtNormal)
        .Field("UnlockAdsFreePkg", &HomeView::UnlockAdsFreePkg)
        .Field("UnlockChapterGift", &HomeView::UnlockChapterGift)
        .Field("UnlockPiggyBank", &HomeView::UnlockPiggyBank)
        .Field("GMBtn", &HomeView::GMBtn)
        .Field("HomeTop", &HomeView::HomeTop);
}

void HomeView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    auto& app = RuntimeApp::Instance();
    // The model pointers are set before the bindings and handlers below, whose callbacks read them
    // through this.
    m_HomeModel = &app.GetModel<HomeModel>();
    m_CurrencyModel = &app.GetModel<CurrencyModel>();
    m_PropModel = &app.GetModel<PropModel>();
    m_StoreModel = &app.GetModel<StoreModel>();

    Bind(m_HomeModel->SceneUnitCnt, [this](const int32_t&) { UpdateButtonState(); });
    Bind(m_CurrencyModel->GoldCoins(), [this](const BNumber&) { UpdateButtonState(); });
    Bind(m_CurrencyModel->PiggyGems(), [this](const BNumber&) { UpdatePiggy(); });
    Bind(m_PropModel->SpeedItem1(), [this](const int64_t&) { UpdateTimeSkipHolders(); });
    Bind(m_PropModel->SpeedItem2(), [this](const int64_t&) { UpdateTimeSkipHolders(); });
    Bind(m_PropModel->SpeedItem3(), [this](const int64_t&) { UpdateTimeSkipHolders(); });
    Bind(m_HomeModel->IsAdsFree, [this](const bool&) { UpdateUnlocks(); });
    Bind(m_HomeModel->IsDoubleProfitCard, [this](const bool&) { UpdateUnlocks(); });
    Bind(m_HomeModel->IsPiggyGemsBuy, [this](const bool&) { UpdateUnlocks(); });
    Bind(m_HomeModel->WheelFreeCnt, [this](const int32_t&) { UpdateWheelBtnInfo(); });
    Bind(m_HomeModel->WheelAdsCnt, [this](const int32_t&) { UpdateWheelBtnInfo(); });

    OnClick(SummonBtn, [this] { OnSummonBtnClick(); });
    // Pairs each holder with its item id. The same pairing is repeated by UpdateTimeSkipHolders
    // and OnTimeSkipHolderClick, so a change of order or id has to be made in all three.
    const std::pair<plat::Ref<TimeSkipItem>*, int> holders[] = {
        {&TimeSkipHolder1, 201}, {&TimeSkipHolder2, 202}, {&TimeSkipHolder3, 203}};
    for (const auto& [holder, item] : holders) {
        // The id is copied into the lambda under its own name because item is a structured
        // binding, which a lambda cannot capture directly before C++20.
        if (TimeSkipItem* h = holder->Get())
            OnClick(plat::Ref<plat::Button>(h->Btn()), [this, id = item] { OnTimeSkipHolderClick(id); });
    }
    auto income = [] { Open("IncomeBonusView", plat::PanelLevel::View); };
    OnClick(AdsIncomeBtn, income);
    OnClick(AdsFreeIncomeBtn, income);
    OnClick(AdsFreePkgBtn, [] { Open("SkipAdSlotView", plat::PanelLevel::Dialog); });
    OnClick(PiggyBankBtn, [] { Open("PiggyBankInfoView", plat::PanelLevel::Dialog); });
    OnClick(LevelGiftBtn, [] { Open("LevelGiftAdView", plat::PanelLevel::Dialog); });
    OnClick(WheelBtn, [] { Open("WheelOfFortuneView", plat::PanelLevel::View); });
    OnClick(CardActivedButton, [] { Open("CardListView", plat::PanelLevel::View); });
    OnClick(StoreActivedButton, [] { OpenShopList(); });
    OnClick(GMBtn, [] { DebugPanelEntry::Open(); });
    ShowObjectOf(GMBtn, DebugPanelEntry::Installed());
    if (SimpleUITimer* timer = Timer.Get())
        timer->OnLoopEvt.AddListener(Guarded([this] { OnTimerLoop(); }))
            .UnregisterWhenDestroyed(*gameObject());
}

void HomeView::Update() {
    DebugPanelEntry::CheckKey();
}

void HomeView::OnShow() {
    UpdateMainProgress();
    // Also on show, so the button never offers a summon the gold or the unit limit refuses.
    UpdateButtonState();
    UpdateWheelBtnInfo();
    if (ore::HomeTop* top = HomeTop.Get()) {
        top->UpdateLevelInfo();
        top->UpdateCurrency();
        top->UpdateExtras();
    }
    UpdateTimeSkipHolders();
    UpdatePiggy();
    InitActivityBtn();
}

void HomeView::ShowAll() {
    if (plat::GameObject* b = HomeBottom.Get()) b->SetActive(true);
    ShowParentOf(WheelBtn, true);
    if (ore::HomeTop* top = HomeTop.Get()) {
        top->ShowAll();
        // HideAllExceptPiggy may have switched off the whole bar, not just its parts, so both are
        // turned on again.
        top->gameObject()->SetActive(true);
    }
    OnShow();
}

// Leaves the piggy bank button untouched and keeps the top bar for its currency, unless the piggy
// bank is still locked.
void HomeView::HideAllExceptPiggy() {
    if (plat::GameObject* b = HomeBottom.Get()) b->SetActive(false);
    ShowParentOf(WheelBtn, false);
    ore::HomeTop* top = HomeTop.Get();
    if (top) top->HideAllExceptCoins();
    const auto& row =
        Benrow::Tables()->TbFunctionOpen()->Get(static_cast<int32_t>(FunOpenItem::FunPiggyBank));
    // The unlock condition is text in the function table, parsed and evaluated at this moment, so
    // the answer follows the present game state. The table must hold a row for FunPiggyBank.
    const bool piggyOpen = DataFuncService::Instance().Invoke<bool>(DataFunc::Parse(row->UnlockedCond.Str()));
    if (!piggyOpen && top) top->gameObject()->SetActive(false);
}

// Refreshes all three widgets whichever flag changed. OnTimerLoop also calls it when the level
// gift has run out.
void HomeView::UpdateUnlocks() {
    for (const auto* w : {&UnlockAdsFreePkg, &UnlockPiggyBank, &UnlockChapterGift})
        if (ObjectUnlockSwitchWidget* widget = w->Get()) widget->Refresh();
}

// The summon count is used as an index and held within the table. With 10 rows, a count of 3 gives
// rows[3], 25 gives rows[9] and a negative count gives rows[0]. The empty check comes first
// because size() - 1 would wrap around on an empty table; callers must handle the null.
std::shared_ptr<const ZombieSummon> HomeView::CurrentSummonRow() const {
    const auto& rows = Benrow::Tables()->TbZombieSummon()->DataList();
    if (rows.empty()) return nullptr;
    const auto count = static_cast<size_t>(std::max(0, m_HomeModel->SummonCnt.Value()));
    return rows[std::min(count, rows.size() - 1)];
}

void HomeView::UpdateMainProgress() {
    auto row = CurrentSummonRow();
    if (!row) return;
    SetText(Level, fmt::format("LVL {}", row->ZombieLevel));
    // Progress is counted in eighths of the bar: 3 fills 0.375 and 8 fills it.
    if (ProgressBar* bar = SummonProgress.Get())
        bar->SetFillAmount(static_cast<float>(row->LevelProgress) * 0.125f);
    const std::string price = EffectsService::GetSummonNeedCoin(row->NeedCoin.Str());
    // An empty price leaves the label blank here, while the button test and the summon command
    // take it as zero.
    SetText(Price, price.empty() ? std::string() : BNumber::Parse(price).ToString(true));
}

// Needs both enough gold and a free place. With a price of 500, exactly 500 gold and 11 of 12
// units, the button is Active; at 12 of 12 it is Disabled, yet the price stays white, because its
// colour follows the gold alone. Without a row or a sprite switch nothing changes, the price
// colour included.
void HomeView::UpdateButtonState() {
    auto row = CurrentSummonRow();
    SpriteSwitchButton* state =
        SummonBtn ? SummonBtn->gameObject()->GetComponent<SpriteSwitchButton>() : nullptr;
    if (!row || !state) return;
    const std::string price = EffectsService::GetSummonNeedCoin(row->NeedCoin.Str());
    const bool affordable =
        m_CurrencyModel->GoldCoins().Value() >= (price.empty() ? BNumber::Zero : BNumber::Parse(price));
    const bool room = m_HomeModel->SceneUnitCnt.Value() < m_HomeModel->SceneUnitLmtCnt.Value();
    state->ChangeState(affordable && room ? ButtonState::Active : ButtonState::Disabled);
    // Why a disabled summon cannot act: the price turns red when the gold is short (the unit count turns red
    // at the limit).
    if (plat::Label* p = Price.Get()) p->color = affordable ? kCostEnough : kCostShort;
}

// Free spins come first: the label reads "Free" while fewer have been used than the config allows.
// After that it shows the ad spins left. Both model counts go up with use, so a limit of 5 with 2
// used gives "3/5".
void HomeView::UpdateWheelBtnInfo() {
    auto tables = Benrow::Tables();
    const auto& config = tables->TbDataConfig();
    if (m_HomeModel->WheelFreeCnt.Value() < config->WheelFreeTimes()) {
        SetText(WheelTimes, "Free");
    } else {
        SetText(WheelTimes, fmt::format("<color=#0df900>{}/{}</color>",
                                        config->WheelAdTimes() - m_HomeModel->WheelAdsCnt.Value(),
                                        config->WheelAdTimes()));
    }
}

void HomeView::UpdateTimeSkipHolders() {
    // Holds pointers to the properties, so the loop below reads their present values.
    const std::pair<plat::Ref<TimeSkipItem>*, PropItemProperty*> holders[] = {
        {&TimeSkipHolder1, &m_PropModel->SpeedItem1()},
        {&TimeSkipHolder2, &m_PropModel->SpeedItem2()},
        {&TimeSkipHolder3, &m_PropModel->SpeedItem3()}};
    for (const auto& [holder, count] : holders)
        if (TimeSkipItem* h = holder->Get()) h->SetState(count->Value() > 0, count->Value());
}

// Reaching the limit exactly counts as full: with a limit of 500, 499 gems show "499/500" and 500
// switch to the full label. The limit is an int32_t, which a double holds exactly, so the
// comparison loses nothing.
void HomeView::UpdatePiggy() {
    const int32_t finalGem = Benrow::Tables()->TbDataConfig()->PiggyBankFinalGem();
    const BNumber& gems = m_CurrencyModel->PiggyGems().Value();
    const bool full = gems >= BNumber(static_cast<double>(finalGem));
    // Recorded before the animator is looked up, so PiggyAnimState reports the state even when the
    // button has no animator.
    piggyAnim_ = full ? "FullShow" : "EmptyShow";
    if (plat::Button* b = PiggyBankBtn.Get())
        if (auto* animator = b->GetComponent<plat::Animator>()) animator->Play(piggyAnim_);
    ShowObjectOf(PiggyTxtFull, full);
    ShowObjectOf(PiggyTxtNormal, !full);
    SetText(PiggyTxtNormal, fmt::format("{}/{}", gems.ToString(), finalGem));
}

namespace {
// Builds a fresh offer whose end is the present time plus the goods' duration: at 1000 with an
// EndTime of 3600 it ends at 4600. A later call gives a later end, so the clock stands still in
// time only once an offer has been stored.
StorePackageData DefaultLevelGift(const std::string& id) {
    const auto goods = Benrow::Tables()->TbStoreGoods()->Get(id);
    StorePackageData offer;
    offer.GoodsId = id;
    offer.EndTs = GT::Now() + goods->EndTime;
    offer.RemainingBuyCnt = goods->LimitTimes;
    return offer;
}
}  // namespace

// Writes back the stored offer if there is one, otherwise a new one. Running it again on each show
// therefore does not restart the countdown. An inactive button stores nothing, so the clock does
// not start before the gift can be seen.
void HomeView::InitActivityBtn() {
    plat::Button* gift = LevelGiftBtn.Get();
    if (!gift || !gift->gameObject()->activeSelf()) return;
    const std::string id = GoodsHandler::Instance().GetChapterGoods(m_HomeModel->CurrentChapter.Value()).Id;
    auto& repo = StorePackageRepo::Instance();
    const StorePackageData offer = repo.GetIfContains(id, DefaultLevelGift(id));
    repo.SetAndSave(id, offer);
    SetText(LevelgiftTimes, TimeExtensions::FormatHMMS(static_cast<float>(offer.EndTs - GT::Now())));
}

void HomeView::OnTimerLoop() {
    plat::Button* gift = LevelGiftBtn.Get();
    if (!gift || !gift->gameObject()->activeSelf()) return;
    const std::string id = GoodsHandler::Instance().GetChapterGoods(m_HomeModel->CurrentChapter.Value()).Id;
    auto& repo = StorePackageRepo::Instance();
    // The goods id depends on the chapter, so a new chapter can bring an id with nothing stored.
    // Storing it here fixes the end time; otherwise the default below would be rebuilt on each
    // loop and the time left would never fall.
    if (!repo.Contains(id)) InitActivityBtn();
    const StorePackageData offer = repo.GetIfContains(id, DefaultLevelGift(id));
    // Read once, so the test and the subtraction use the same moment and the time shown cannot be
    // negative. At EndTs itself the label still shows zero; the offer counts as ended after that.
    const int64_t now = GT::Now();
    if (offer.EndTs < now || offer.RemainingBuyCnt <= 0)
        UpdateUnlocks();
    else
        SetText(LevelgiftTimes, TimeExtensions::FormatHMMS(static_cast<float>(offer.EndTs - now)));
}

// Does not test gold or room itself; the command decides. The price is taken from the row before
// sending, since a summon may move the count on to another row.
void HomeView::OnSummonBtnClick() {
    auto row = CurrentSummonRow();
    if (!row) return;
    const std::string price = EffectsService::GetSummonNeedCoin(row->NeedCoin.Str());
    SummonCmd summon;
    summon.Cost = price.empty() ? BNumber::Zero : BNumber::Parse(price);
    summon.IsManual = true;
    SendCommand(summon);
    // The summon count has no binding, so level, bar and price are redrawn here. If nothing was
    // summoned, the same values are drawn again.
    UpdateMainProgress();
    if (ore::HomeTop* top = HomeTop.Get()) {
        top->UpdateLevelInfo();
        top->UpdateCurrency();
    }
}

// Expects 201, 202 or 203; any other id would fall through to SpeedItem3.
void HomeView::OnTimeSkipHolderClick(int itemId) {
    PropItemProperty& count = itemId == 201   ? m_PropModel->SpeedItem1()
                              : itemId == 202 ? m_PropModel->SpeedItem2()
                                              : m_PropModel->SpeedItem3();
    if (count.Value() < 1) {
        // The purchase screen of the item (goods 2, 3, 4 for items 201, 202, 203).
        auto data = std::make_shared<PurchaseAccelerationPropsViewData>();
        // Relies on the three goods ids following one another in item order: 202 - 201 is 1, so
        // item 202 takes the id one after TIME_SKIP_1.
        data->GoodsId =
            static_cast<StoreGoodsId>(static_cast<int32_t>(StoreGoodsId::TIME_SKIP_1) + itemId - 201);
        data->PropItem = static_cast<PropItem>(itemId);
        Open(PurchaseAccelerationPropsView::Name, plat::PanelLevel::View, data);
        return;
    }
    const auto& item = Benrow::Tables()->TbPropMould()->Get(itemId);
    TimeSkipCmd skip;
    skip.PropId = item->Id;
    // The duration is stored as text. std::stoll throws if the text does not start with a number,
    // so the table has to hold one here.
    skip.Duration = std::stoll(item->ItemParam.Str());
    const TimeSkipResult result = SendCommand(skip);
    // The result screen opens only for a skip that went through. The holder counts are not touched
    // here; they follow the item properties through the bindings made in OnInit.
    if (result.Done) Open("UseAccelerationPropsView", plat::PanelLevel::View);
}

void HomeView::ClearUIComponents() {
    Timer = nullptr;
    HomeBottom = TimeSkipFoldout = HomeMid = HomeTopLeftFoldout = nullptr;
    AdsFreeIncomeBtn = AdsIncomeBtn = SummonBtn = CardActivedButton = StoreActivedButton = WheelBtn = nullptr;
    LevelGiftBtn = AdsFreePkgBtn = PiggyBankBtn = GMBtn = nullptr;
    SummonProgress = nullptr;
    Level = Price = WheelTimes = LevelgiftTimes = AdFreeTimes = PiggyTxtFull = PiggyTxtNormal = nullptr;
    TimeSkipHolder1 = TimeSkipHolder2 = TimeSkipHolder3 = nullptr;
    UnlockAdsFreePkg = UnlockChapterGift = UnlockPiggyBank = nullptr;
    // The top bar drops its own references first, while it can still be reached through HomeTop.
    // The base class comes last, after this view's fields are empty.
    if (ore::HomeTop* top = HomeTop.Get()) top->Clear();
    HomeTop = nullptr;
    View::ClearUIComponents();
}

}  // namespace ore
