#pragma once
// ExpressView (Single, from the express barrel): the barrel's content offered for a rewarded ad of the
// placement "Capsule", or at once with the ad-free pass.
// - On opening the icon of the reward's kind shows (coins, gems, props or miners), MainValue its amount
// (coins
//   and gems as display numbers, props as given, miners "LVL {level of the miner template}"), Title the
//   kind's name; without the pass the ad offer's impression is reported.
// - Three states: offer (AdsGetBtn while an ad is ready, else LaterBtn with NoAdsTips; redrawn when the
//   readiness changes), watched (ActivateBtn, after the ad paid) and ad-free (AdsFreeGetBtn, also as soon as
//   the pass is bought while the offer is open). It never returns to the offer.
// - ActivateBtn and AdsFreeGetBtn run OnConfirm, CloseBtn runs OnCancel, LaterBtn runs OnClose; each then
//   closes. An ad pays once; a failed or skipped ad changes nothing. OpenAdFreeCardBtn opens the ad-free
//   offer (SkipAdSlotView, Dialog). The buttons and the offer show and hide through their parents.
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "ui/screen/ExpressViewData.hpp"
#include "ui/screen/View.hpp"

namespace ore {

class ExpressView : public View<ExpressViewData> {
public:
    static constexpr const char* Name = "ExpressView";
    static constexpr const char* kPlacement = "Capsule";

    plat::Ref<plat::Image> CoinsIcon, GemsIcon, PropsIcon, ZombieIcon;
    plat::Ref<plat::Label> MainValue, NoAdsTips, Title;
    plat::Ref<plat::Button> AdsGetBtn, AdsWaitingBtn, ActivateBtn, AdsFreeGetBtn, LaterBtn, CloseBtn,
        OpenAdFreeCardBtn;
    static void DescribeFields(plat::FieldList<ExpressView>& f) {
        using V = ExpressView;
        f.Field("CoinsIcon", &V::CoinsIcon)
            .Field("GemsIcon", &V::GemsIcon)
            .Field("PropsIcon", &V::PropsIcon)
            .Field("ZombieIcon", &V::ZombieIcon)
            .Field("MainValue", &V::MainValue)
            .Field("NoAdsTips", &V::NoAdsTips)
            .Field("AdsGetBtn", &V::AdsGetBtn)
            .Field("AdsWaitingBtn", &V::AdsWaitingBtn)
            .Field("ActivateBtn", &V::ActivateBtn)
            .Field("AdsFreeGetBtn", &V::AdsFreeGetBtn)
            .Field("LaterBtn", &V::LaterBtn)
            .Field("Title", &V::Title)
            .Field("CloseBtn", &V::CloseBtn)
            .Field("OpenAdFreeCardBtn", &V::OpenAdFreeCardBtn);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { InitUI(); }
    void ClearUIComponents() override;
    void InitUI();
    void UpdateUI();

private:
    void Answer(std::function<void()> ExpressViewData::*callback);
};

}  // namespace ore
