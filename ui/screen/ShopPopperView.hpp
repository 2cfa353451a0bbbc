#pragma once
// ShopPopperView<TData>: the base of the offer popups (and of the piggy-bank popup). Its record derives from
// ShopPopperViewData, whose IsActiveOpen tells that a player's tap opened the popup (true) rather than the
// popup queue (which opens it by name without a record, so a new record with IsActiveOpen false is made).
// LaterBtn always closes the popup; a tap on the dimmed background (FadeBtn) closes it only when a tap opened
// it. Derived popups call WireShopPopperButtons() in their OnInit after TakeRecord.
#include "platform/ui/Button.hpp"
#include "ui/screen/View.hpp"

#include <functional>
#include <type_traits>

namespace ore {

struct ShopPopperViewData : plat::PanelData {
    bool IsActiveOpen = false;
};

template <typename TData>
class ShopPopperView : public View<TData> {
    static_assert(std::is_base_of_v<ShopPopperViewData, TData>,
                  "an offer popup's record is a ShopPopperViewData");

public:
    plat::Ref<plat::Button> FadeBtn, LaterBtn;

    template <typename T>
    static void DescribePopperFields(plat::FieldList<T>& f) {
        f.Field("FadeBtn", static_cast<plat::Ref<plat::Button> T::*>(&ShopPopperView::FadeBtn))
            .Field("LaterBtn", static_cast<plat::Ref<plat::Button> T::*>(&ShopPopperView::LaterBtn));
    }

    void OnInit(const plat::PanelDataPtr& data) override { this->TakeRecord(data); }
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override {
        FadeBtn = LaterBtn = nullptr;
        View<TData>::ClearUIComponents();
    }

    void OnLaterBtnClick() { this->CloseSelf(); }
    void OnFadeBtnClick() {
        if (this->Data().IsActiveOpen) this->CloseSelf();
    }

protected:
    void WireShopPopperButtons() {
        this->OnClick(FadeBtn, [this] { OnFadeBtnClick(); });
        this->OnClick(LaterBtn, [this] { OnLaterBtnClick(); });
    }
};

}  // namespace ore
