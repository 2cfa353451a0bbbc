/*
 * Fills the tip dialogs from their records and wires their buttons. OnInit takes the record and
 * attaches the click handlers; where a dialog has content to show, OnOpen reads that record, so
 * OnInit must come first. Labels and images are tested before use, so a template without one still
 * opens with the rest filled in.
 */
#include "ui/screen/TipViews.hpp"

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "ui/screen/ShopListViewData.hpp"

namespace ore {

void OpenShopList() {
    plat::PanelKit::OpenPanel("ShopListView", plat::PanelLevel::View, std::make_shared<ShopListViewData>());
}

void ConfirmTipsView::ClearUIComponents() {
    Message = Title = nullptr;
    NoBtn = YesBtn = nullptr;
    View::ClearUIComponents();
}

void ConfirmTipsView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(YesBtn, [this] {
        // The callback is looked up in the record at the moment of the click, and runs before the
        // dialog starts to close.
        Run(Data().OnConfirm);
        CloseSelf();
    });
    OnClick(NoBtn, [this] {
        Run(Data().OnCancel);
        CloseSelf();
    });
}

void ConfirmTipsView::OnOpen(const plat::PanelDataPtr&) {
    if (auto* t = Title.Get()) t->SetText(Data().Title);
    if (auto* m = Message.Get()) m->SetText(Data().Message);
}

void InfoTipsView::ClearUIComponents() {
    Tips = nullptr;
    OkBtn = nullptr;
    View::ClearUIComponents();
}

void InfoTipsView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(OkBtn, [this] {
        Run(Data().OnConfirm);
        CloseSelf();
    });
}

void InfoTipsView::OnOpen(const plat::PanelDataPtr&) {
    if (auto* t = Tips.Get()) t->SetText(Data().Message);
}

void NewMechanicUnlockedView::ClearUIComponents() {
    FadeWindowLight = nullptr;
    Icon = nullptr;
    Mechanic = nullptr;
    View::ClearUIComponents();
}

void NewMechanicUnlockedView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(FadeWindowLight, [this] { CloseSelf(); });
}

void NewMechanicUnlockedView::UpdateUI() {
    // The row is fetched before any widget is touched, so a Target without one throws with the
    // icon and name unchanged.
    const auto& row = Benrow::Tables()->TbFunctionOpen()->Get(static_cast<int32_t>(Data().Target));
    if (auto* icon = Icon.Get()) {
        icon->SetSprite(ResourceLoader::LoadAtlasSprite("DefaultPackage", row->Icon.IconAtlas.Str(),
                                                        row->Icon.IconName.Str()));
    }
    if (auto* m = Mechanic.Get()) m->SetText(row->Name.Str());
}

void NotEnoughGemsView::ClearUIComponents() {
    FadeBtn = CloseBtn = ToStoreBtn = nullptr;
    View::ClearUIComponents();
}

void NotEnoughGemsView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(ToStoreBtn, [this] {
        // The store is asked to open first; this dialog then closes without looking at the result.
        OpenShopList();
        CloseSelf();
    });
}

}  // namespace ore
