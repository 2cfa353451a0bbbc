#pragma once
// The special-offer cells of the store, each made from the template the goods row names (PrefabName) and
// driven through BaseShopSpecialCell::UpdateView(record).
// - Every cell but LevelGiftCell hides itself once no purchase is left; the others show the table's limit.
// - AdFreeCardCell, DualIncomeCell, GemGiftCell, LevelGiftCardCell buy their goods (PurchaseGoodsCmd, from
// the
//   cell or its buy button); every kind a purchase grants is delivered (the flown kinds fly, the rest are
//   applied at once by the command). A successful purchase re-reads the record and redraws (hiding a sold-out
//   cell).
// - DualIncomeCell's description opens the double-income popup (redrawing the cell after its purchase),
//   GemGiftCell's the gem-gift rules, LevelGiftCardCell's chest and card buttons the chest contents and the
//   card.
// - LevelGiftCell (also the body of the level-gift popups, which wire its buttons) shows up to three rewards.
// - PiggyBankCell: both its buttons open the piggy-bank popup ("PiggyBankInfoView"), where the piggy bank is
//   bought, broken and its gems collected.
#include "platform/panels/UIElement.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/SavedRecords.hpp"
#include "ui/cards/CardCells.hpp"

#include <string>

namespace ore {

class BaseShopSpecialCell : public plat::UIElement {
public:
    GoodsData m_GoodsData;
    std::string ComponentName() const override { return "BaseShopSpecialCell"; }
    void OnBeforeDestroy() override {}
    virtual void UpdateView(const GoodsData& data) { (void)data; }
    // Re-reads the cell's record and redraws: the refresh every purchase ends with.
    void UpateData();
    virtual void OnBuyBtnClick() {}

protected:
    // The common start of a redraw: false (and the cell hidden) when no purchase is left.
    bool Begin(const GoodsData& data);
    void Awake() override {}
};

class AdFreeCardCell : public BaseShopSpecialCell {
public:
    plat::Ref<plat::Button> BuyBtn;
    plat::Ref<plat::Label> LimitTimes, DiscountTitle, GoodsTitle, Price;
    static void DescribeFields(plat::FieldList<AdFreeCardCell>& f);
    std::string ComponentName() const override { return "AdFreeCardCell"; }
    void UpdateView(const GoodsData& data) override;
    void OnBuyBtnClick() override;

protected:
    void Awake() override;
};

class DualIncomeCell : public BaseShopSpecialCell {
public:
    plat::Ref<plat::Button> BuyBtn, DescOpenBtn;
    plat::Ref<plat::Label> Price;
    static void DescribeFields(plat::FieldList<DualIncomeCell>& f);
    std::string ComponentName() const override { return "DualIncomeCell"; }
    void UpdateView(const GoodsData& data) override;
    void OnBuyBtnClick() override;
    void OnDescOpenBtnClick();

protected:
    void Awake() override;
};

class GemGiftCell : public BaseShopSpecialCell {
public:
    plat::Ref<plat::Button> BuyBtn, DescOpenBtn;
    plat::Ref<plat::Label> Price;
    static void DescribeFields(plat::FieldList<GemGiftCell>& f);
    std::string ComponentName() const override { return "GemGiftCell"; }
    void UpdateView(const GoodsData& data) override;
    void OnBuyBtnClick() override;
    void OnDescOpenBtnClick();

protected:
    void Awake() override;
};

class LevelGiftCardCell : public BaseShopSpecialCell {
public:
    plat::Ref<plat::Button> BuyBtn;
    plat::Ref<plat::Label> LimitTimes;
    plat::Ref<plat::Image> RewardIcon1;
    plat::Ref<plat::Label> RewardCount1;
    plat::Ref<plat::Image> RewardIcon2;
    plat::Ref<plat::Label> RewardCount2, DiscountTitle, GoodsTitle, Price;
    plat::Ref<plat::Button> ChestBtn, CardBtn;
    plat::Ref<BaseCardInfo> CardInfo;
    CardData _cardData;
    int32_t _chestId = 0;
    static void DescribeFields(plat::FieldList<LevelGiftCardCell>& f);
    std::string ComponentName() const override { return "LevelGiftCardCell"; }
    void UpdateView(const GoodsData& data) override;
    void OnBuyBtnClick() override;
    void OnChestBtnClick();
    void OnCardBtnClick();

protected:
    void Awake() override;
};

class LevelGiftCell : public BaseShopSpecialCell {
public:
    plat::Ref<plat::Button> BuyBtn;
    plat::Ref<plat::Label> LimitTimes;
    plat::Ref<plat::Image> RewardIcon1;
    plat::Ref<plat::Label> RewardCount1;
    plat::Ref<plat::Image> RewardIcon2;
    plat::Ref<plat::Label> RewardCount2;
    plat::Ref<plat::Image> RewardIcon3;
    plat::Ref<plat::Label> RewardCount3, DiscountTitle, GoodsTitle, Price;
    plat::Ref<plat::Button> ChestBtn;
    static void DescribeFields(plat::FieldList<LevelGiftCell>& f);
    std::string ComponentName() const override { return "LevelGiftCell"; }
    void UpdateView(const GoodsData& data) override;
};

class PiggyBankCell : public BaseShopSpecialCell {
public:
    plat::Ref<plat::Button> BuyBtn, DescOpenBtn;
    plat::Ref<plat::Label> Price;
    static void DescribeFields(plat::FieldList<PiggyBankCell>& f);
    std::string ComponentName() const override { return "PiggyBankCell"; }
    void UpdateView(const GoodsData& data) override;
    void UpdateData() { UpateData(); }
    void OnBuyBtnClick() override;
    void OnDescOpenBtnClick();

protected:
    void Awake() override;
};

// The price text of a goods row: gems as a number, anything else as its amount of money ("$4.99").
std::string GoodsPriceText(const std::string& goodsId);

}  // namespace ore
