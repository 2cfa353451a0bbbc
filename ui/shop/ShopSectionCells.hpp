#pragma once
// The cells of the store's list sections, each bound to one goods record.
// - ShopChestCell: a shop-chest slot of the current chapter's band: its chest's name and icon; a priced chest
//   shows its price; the free chest first regains one chest per whole cool-down since FreeChestTimeTs (capped
//   at free + ad-paid times; the stamp then moves to now + cool-down and the count is stored at once), then
//   shows its countdown while below the cap and its state: free (more than the ad-paid count left), waiting
//   (none left), without an ad (ad-free pass), for an ad (ready) or waiting for an ad. Its button opens
//   FreeChestView or ChestInformationBuyView with a copy of the record; a purchase redraws the cell from the
//   stored record, and so does every change of the ad's readiness.
// - ShopTimeSkipCell: "{hours}h", price, and buy or use ("Available:{n}"); opens ShortTimeBuyView.
// - ShopEssenceCell: name, icon, amount and price; opens EssenceBuyView.
// - ShopGemsCell: a plain pack (name, amount) or, while its first-purchase bonus lasts, the bonus pack (name,
//   discount, amount before and after the bonus); its button buys the pack, the gems flying from the cell.
// A purchase that the command refuses changes nothing and does not redraw. Main thread only.
#include "config/GSystemTables.hpp"
#include "platform/panels/UIElement.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/SavedRecords.hpp"

#include <string>

namespace ore {

class ShopChestCell : public plat::UIElement {
public:
    GoodsData m_GoodsData;
    ore::StoreChestInfo _storeChestInfo;
    plat::Ref<plat::Label> GoodsTitle;
    plat::Ref<plat::Image> GoodsIcon;
    plat::Ref<plat::Label> FreeText, WaitText;
    plat::Ref<plat::Image> CurrencyIcon;
    plat::Ref<plat::Label> Price;
    plat::Ref<plat::GameObject> ChestTimer, AdvertiseBtn, AdsFreeBtn, WaitBtn;
    plat::Ref<plat::Button> CardBtn;
    plat::Ref<plat::GameObject> BuyBox;
    static void DescribeFields(plat::FieldList<ShopChestCell>& f);
    std::string ComponentName() const override { return "ShopChestCell"; }
    void OnBeforeDestroy() override {}

    void SetData(const GoodsData& data) { m_GoodsData = data; }
    void UpdateView();
    void UpdateSelf();
    void OpenTarget();
    void OnBuyBtnClick() { OpenTarget(); }
    // The refill of the free chest (see above).
    void UpdateChestGoodsByCountDown();
    void Clear();

protected:
    void Awake() override;
};

class ShopTimeSkipCell : public plat::UIElement {
public:
    GoodsData _goodsData;
    plat::Ref<plat::Label> GoodsTitle;
    plat::Ref<plat::Image> GoodsIcon;
    plat::Ref<plat::Label> SkipTime;
    plat::Ref<plat::GameObject> BuyBox;
    plat::Ref<plat::Label> UsedText;
    plat::Ref<plat::Button> BuyBtn;
    plat::Ref<plat::Image> CurrencyIcon;
    plat::Ref<plat::Label> Price, RemainTitle;
    plat::Ref<plat::GameObject> RemainBox, BuyedBox, UseBg, BuyBg;
    static void DescribeFields(plat::FieldList<ShopTimeSkipCell>& f);
    std::string ComponentName() const override { return "ShopTimeSkipCell"; }
    void OnBeforeDestroy() override {}
    void UpdateView(const GoodsData& data);
    void UpdateView();
    void OnBuyBtnClick();
    void Clear();

protected:
    void Awake() override;
};

class ShopEssenceCell : public plat::UIElement {
public:
    GoodsData _goodsData;
    plat::Ref<plat::Label> GoodsTitle;
    plat::Ref<plat::Image> GoodsIcon;
    plat::Ref<plat::Label> GoodsCount;
    plat::Ref<plat::Button> BuyBtn;
    plat::Ref<plat::Image> CurrencyIcon;
    plat::Ref<plat::Label> Price;
    static void DescribeFields(plat::FieldList<ShopEssenceCell>& f);
    std::string ComponentName() const override { return "ShopEssenceCell"; }
    void OnBeforeDestroy() override {}
    void UpdateView(const GoodsData& data);
    void UpdateView();
    void OnBuyBtnClick();
    void Clear();

protected:
    void Awake() override;
};

class ShopGemsCell : public plat::UIElement {
public:
    GoodsData _goodsData;
    plat::Ref<plat::Label> GoodsTitle;
    plat::Ref<plat::GameObject> DiscountBox;
    plat::Ref<plat::Label> DiscountTitle;
    plat::Ref<plat::GameObject> DiscountIcon;
    plat::Ref<plat::Label> DiscountPercent;
    plat::Ref<plat::Image> GoodsIcon;
    plat::Ref<plat::Label> OriginalCount;
    plat::Ref<plat::GameObject> DiscountContent;
    plat::Ref<plat::Label> DiscountBeforeCount, DiscountAfterCount;
    plat::Ref<plat::Button> BuyBtn;
    plat::Ref<plat::Label> RemainTitle;
    plat::Ref<plat::GameObject> RemainBox;
    plat::Ref<plat::Label> Price;
    static void DescribeFields(plat::FieldList<ShopGemsCell>& f);
    std::string ComponentName() const override { return "ShopGemsCell"; }
    void OnBeforeDestroy() override {}
    void UpdateView(const GoodsData& data);
    void UpdateView();
    void OnBuyBtnClick();
    void Clear();

protected:
    void Awake() override;
};

}  // namespace ore
