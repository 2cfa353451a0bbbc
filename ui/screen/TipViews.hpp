#pragma once
// The tip dialogs.
// - ConfirmTipsView (System): Title and Message; Yes runs OnConfirm, No runs OnCancel; either then closes.
// - InfoTipsView (System): the Message only (the record's Title is not shown); Ok runs OnConfirm, then
// closes.
// - NewMechanicUnlockedView (System): the icon and name of the function-open row of Target; the background
//   button (FadeWindowLight) closes it. A Target without a row is the caller's error (the look-up throws).
// - NotEnoughGemsView (View): Fade and Close close it; ToStore opens the store ("ShopListView", Single mode
// at
//   View) with five new empty lists, then closes.
// Empty callbacks are skipped; the dialog closes anyway. Opened through PanelKitExt (System) or by type.
#include "config/ConfigEnums.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "ui/screen/View.hpp"

#include <functional>
#include <string>

namespace ore {

struct ConfirmTipsViewData : plat::PanelData {
    std::string Title;
    std::string Message;
    std::function<void()> OnConfirm;
    std::function<void()> OnCancel;
};

class ConfirmTipsView : public View<ConfirmTipsViewData> {
public:
    static constexpr const char* Name = "ConfirmTipsView";
    plat::Ref<plat::Label> Message, Title;
    plat::Ref<plat::Button> NoBtn, YesBtn;
    static void DescribeFields(plat::FieldList<ConfirmTipsView>& f) {
        f.Field("Message", &ConfirmTipsView::Message)
            .Field("Title", &ConfirmTipsView::Title)
            .Field("NoBtn", &ConfirmTipsView::NoBtn)
            .Field("YesBtn", &ConfirmTipsView::YesBtn);
    }

    void OnShow() override {}
    void OnHide() override {}
    void ClearUIComponents() override;
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void OnClose() override {}
};

struct InfoTipsViewData : plat::PanelData {
    std::string Title;
    std::string Message;
    std::function<void()> OnConfirm;
};

class InfoTipsView : public View<InfoTipsViewData> {
public:
    static constexpr const char* Name = "InfoTipsView";
    plat::Ref<plat::Label> Tips;
    plat::Ref<plat::Button> OkBtn;
    static void DescribeFields(plat::FieldList<InfoTipsView>& f) {
        f.Field("Tips", &InfoTipsView::Tips).Field("OkBtn", &InfoTipsView::OkBtn);
    }

    void OnShow() override {}
    void OnHide() override {}
    void ClearUIComponents() override;
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void OnClose() override {}
};

struct NewMechanicUnlockedViewData : plat::PanelData {
    FunOpenItem Target{};
};

class NewMechanicUnlockedView : public View<NewMechanicUnlockedViewData> {
public:
    static constexpr const char* Name = "NewMechanicUnlockedView";
    plat::Ref<plat::Button> FadeWindowLight;
    plat::Ref<plat::Image> Icon;
    plat::Ref<plat::Label> Mechanic;
    static void DescribeFields(plat::FieldList<NewMechanicUnlockedView>& f) {
        f.Field("FadeWindowLight", &NewMechanicUnlockedView::FadeWindowLight)
            .Field("Icon", &NewMechanicUnlockedView::Icon)
            .Field("Mechanic", &NewMechanicUnlockedView::Mechanic);
    }

    void OnShow() override {}
    void OnHide() override {}
    void ClearUIComponents() override;
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateUI(); }
    void OnClose() override {}
    void UpdateUI();
};

struct NotEnoughGemsViewData : plat::PanelData {};

class NotEnoughGemsView : public View<NotEnoughGemsViewData> {
public:
    static constexpr const char* Name = "NotEnoughGemsView";
    plat::Ref<plat::Button> FadeBtn, CloseBtn, ToStoreBtn;
    static void DescribeFields(plat::FieldList<NotEnoughGemsView>& f) {
        f.Field("FadeBtn", &NotEnoughGemsView::FadeBtn)
            .Field("CloseBtn", &NotEnoughGemsView::CloseBtn)
            .Field("ToStoreBtn", &NotEnoughGemsView::ToStoreBtn);
    }

    void OnShow() override {}
    void OnHide() override {}
    void ClearUIComponents() override;
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnClose() override {}
};

}  // namespace ore
