#pragma once
// The small dialogs of the store's cells (Dialog level; close and background buttons close them).
// - EssenceBuyView: an essence goods item (name, icon, amount, price red when short); GetBtn buys it, the
//   essence flying from the icon, and closes (a refused purchase closes too and runs no callback).
// - ShortTimeBuyView: a time-skip goods item ("{hours}h"): with none held, GetBtn buys one (applied at once)
// and
//   then uses it; with some held ("Available:{n}"), ApplyBtn uses one. A use that skips opens the time-skip
//   result (UseAccelerationPropsView). A purchase also runs the record's OnComplete (the cell's refresh); the
//   apply button does not.
// - ShopExplosivesWarehouseView: the card of a level-gift offer (name, description, picture, tag).
// - GemGiftRulesView, ShortTimeUseView: panels whose template holds all they show (and their close controls).
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/SavedRecords.hpp"
#include "ui/screen/View.hpp"

#include <functional>

namespace ore {

struct EssenceBuyViewData : plat::PanelData {
    GoodsData GoodsInfoData;
    std::function<void()> OnComplete;
};
struct ShortTimeBuyViewData : EssenceBuyViewData {};
struct ShopExplosivesWarehouseViewData : plat::PanelData {
    CardData CardInfoData;
};
struct GemGiftRulesViewData : plat::PanelData {};
struct ShortTimeUseViewData : plat::PanelData {};

// Uses one held time-skip prop (TimeSkipCmd over its duration); opens the result screen when it skipped.
void ApplyTimeSkip(int32_t propId);

class EssenceBuyView : public View<EssenceBuyViewData> {
public:
    static constexpr const char* Name = "EssenceBuyView";
    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<plat::Label> GoodsTitle;
    plat::Ref<plat::Image> GoodsIcon;
    plat::Ref<plat::Label> GoodsCount;
    plat::Ref<plat::Button> GetBtn;
    plat::Ref<plat::Image> CurrencyIcon;
    plat::Ref<plat::Label> Price;
    plat::Ref<plat::Button> CloseBtn;
    static void DescribeFields(plat::FieldList<EssenceBuyView>& f);
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
    void UpdateView();
    void OnGetBtnClick();
};

class ShortTimeBuyView : public View<ShortTimeBuyViewData> {
public:
    static constexpr const char* Name = "ShortTimeBuyView";
    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<plat::Label> GoodsTitle;
    plat::Ref<plat::Image> GoodsIcon;
    plat::Ref<plat::Label> GoodsCount;
    plat::Ref<plat::GameObject> GetBox;
    plat::Ref<plat::Button> GetBtn;
    plat::Ref<plat::Image> CurrencyIcon;
    plat::Ref<plat::Label> Price;
    plat::Ref<plat::GameObject> ApplyBox;
    plat::Ref<plat::Button> ApplyBtn;
    plat::Ref<plat::Label> CostTxt;
    plat::Ref<plat::Button> CloseBtn;
    plat::Ref<plat::GameObject> AvailableBox;
    plat::Ref<plat::Label> RemainTitle;
    static void DescribeFields(plat::FieldList<ShortTimeBuyView>& f);
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
    void UpdateView();
    void OnGetBtnClick();
    void OnApplyBtnClick();

private:
    int32_t ItemId();
};

class ShopExplosivesWarehouseView : public View<ShopExplosivesWarehouseViewData> {
public:
    static constexpr const char* Name = "ShopExplosivesWarehouseView";
    plat::Ref<plat::Button> FadeBtn;
    plat::Ref<plat::Label> CardDesc;
    plat::Ref<plat::Image> Background;
    plat::Ref<plat::GameObject> CardInfo;
    plat::Ref<plat::Label> CardTitle;
    plat::Ref<plat::Image> CardBigIcon, AffectSmallIcon;
    plat::Ref<plat::Label> AffectText, Tips, BuildTitle;
    plat::Ref<plat::Button> CloseBtn;
    static void DescribeFields(plat::FieldList<ShopExplosivesWarehouseView>& f);
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
    void UpdateView();
};

// The gem gift's rules: its template's close and background buttons close it.
class GemGiftRulesView : public View<GemGiftRulesViewData> {
public:
    static constexpr const char* Name = "GemGiftRulesView";
    plat::Ref<plat::Button> CloseBtn, FadeBtn;
    static void DescribeFields(plat::FieldList<GemGiftRulesView>& f) {
        f.Field("CloseBtn", &GemGiftRulesView::CloseBtn).Field("FadeBtn", &GemGiftRulesView::FadeBtn);
    }
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
};

class ShortTimeUseView : public View<ShortTimeUseViewData> {
public:
    static constexpr const char* Name = "ShortTimeUseView";
    void OnInit(const plat::PanelDataPtr& data) override { TakeRecord(data); }
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
};

}  // namespace ore
