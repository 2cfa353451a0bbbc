#pragma once
// The offer popups, each selling one goods item through PurchaseGoodsCmd with its rewards applied at once,
// then closing (also when the purchase is refused). The popup queue opens them by name without a record;
// buttons of other screens open them at Dialog with IsActiveOpen set (ShopPopperView: only then a background
// tap closes).
// - SkipAdSlotView: the ad-free pack "TURN_OFF_ADS"; the record's OnBuyComplete runs after a purchase.
// - DoubleIncomeAdView: always "DOUBLE_PROFIT_CARD" (whatever record the opener passed): its name, discount
// and
//   the last reward that is neither a chest nor a card; OnComplete runs after a purchase.
// - LevelGiftAdView: the level gift "LEVEL_PACK_5" with its state in StorePackageRepo (made on the first
// opening:
//   end = now + the row's EndTime, purchases = the row's LimitTimes; saved at once), "ENDS IN: {time left}"
//   (0 once past) and "Available:{n}"; a purchase lowers the count (never below 0) and saves it. A gift with
//   no purchase left or past its end is not sold. Its chest button shows the gift's chest.
// - LevelGiftCardAdView: the record it is given (or, opened by the queue, the level gift), rewards applied at
//   once as well.
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "ui/controls/BaseUITimer.hpp"
#include "ui/screen/ShopPopperView.hpp"
#include "ui/shop/ShopSpecialCells.hpp"

#include <functional>

namespace ore {

struct SkipAdSlotViewData : ShopPopperViewData {
    GoodsData GoodsInfoData;
    std::function<void()> OnBuyComplete;
};
struct DoubleIncomeAdViewData : ShopPopperViewData {
    GoodsData GoodsInfoData;
    std::function<void()> OnComplete;
};
struct LevelGiftAdViewData : ShopPopperViewData {
    GoodsData GoodsInfoData;
    std::function<void()> OnComplete;
    ore::StorePackageData StorePackageData;
};
struct LevelGiftCardAdViewData : ShopPopperViewData {
    GoodsData GoodsInfoData;
    std::function<void()> OnComplete;
};

class SkipAdSlotView : public ShopPopperView<SkipAdSlotViewData> {
public:
    static constexpr const char* Name = "SkipAdSlotView";
    plat::Ref<plat::GameObject> ForAllMinesBox;
    plat::Ref<plat::Button> OriginelBuyBtn;
    plat::Ref<plat::Label> OriginelPrice;
    plat::Ref<plat::GameObject> FinalOfferBox;
    plat::Ref<plat::Button> BuyBtn;
    plat::Ref<plat::Label> Price, Price1;
    static void DescribeFields(plat::FieldList<SkipAdSlotView>& f);
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override;
    void ClearUIComponents() override;
    void OnBuyBtnClick();
};

class DoubleIncomeAdView : public ShopPopperView<DoubleIncomeAdViewData> {
public:
    static constexpr const char* Name = "DoubleIncomeAdView";
    plat::Ref<plat::Label> GoodsTitle, RewardCount;
    plat::Ref<plat::Image> RewardIcon;
    plat::Ref<plat::Button> BuyBtn;
    plat::Ref<plat::Label> Price, RemainTitle, DiscountTitle;
    static void DescribeFields(plat::FieldList<DoubleIncomeAdView>& f);
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void ClearUIComponents() override;
    void UpdateView();
    void OnBuyBtnClick();
};

class LevelGiftAdView : public ShopPopperView<LevelGiftAdViewData> {
public:
    static constexpr const char* Name = "LevelGiftAdView";
    plat::Ref<ore::LevelGiftCell> LevelGiftCell;
    plat::Ref<SimpleUITimer> Timer;
    plat::Ref<plat::Label> RemainTime, LimitTimes;
    static void DescribeFields(plat::FieldList<LevelGiftAdView>& f);
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void ClearUIComponents() override;
    void InitStorePackageData();
    void UpdateView();
    void OnTimerLoop();
    void OnInfoBtnClick();
    void OnBuyBtnClick();
    // True while the gift can be bought: a purchase left and its end not passed.
    bool OnSale() const;
};

class LevelGiftCardAdView : public ShopPopperView<LevelGiftCardAdViewData> {
public:
    static constexpr const char* Name = "LevelGiftCardAdView";
    plat::Ref<ore::LevelGiftCell> LevelGiftCell;
    plat::Ref<plat::Button> BuyBtn;
    static void DescribeFields(plat::FieldList<LevelGiftCardAdView>& f);
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void ClearUIComponents() override;
    void UpdateView();
    void OnBuyBtnClick();
};

}  // namespace ore
