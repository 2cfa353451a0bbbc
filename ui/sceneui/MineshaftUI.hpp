#pragma once
// MineshaftUI: the mineshaft's widget (see BuildingSceneUI for what it shares with the coin forge's): its two
// looks (_Unlocked while it runs, _Ready before its launch), the product's icon, the ad bonus mark, and the
// production shown at once as the big number's plain text. InitActivated also sets the upgrade button's
// interactable flag. The buttons are connected by the mineshaft itself (BtnUpgrade by nothing).
#include "platform/ui/Image.hpp"
#include "ui/sceneui/BuildingSceneUI.hpp"

namespace ore {

class MineshaftUI : public BuildingSceneUI<MineshaftUI> {
public:
    plat::Ref<plat::GameObject> _Unlocked;
    plat::Ref<plat::GameObject> _Ready;
    plat::Ref<plat::Image> _ProductIcon;
    plat::Ref<plat::Button> BtnLaunch;
    plat::Ref<plat::Button> BtnUpgrade;
    plat::Ref<plat::Button> BtnAutoCardLocked;
    plat::Ref<plat::Button> BtnAutoCardNotReachedLv;
    plat::Ref<plat::Button> BtnAutoCardCanMount;
    plat::Ref<plat::Button> BtnAutoCardCanUpgrade;
    plat::Ref<plat::Button> GoldCollectBtn;
    plat::Ref<plat::Button> BtnTouch;
    plat::Ref<plat::GameObject> AdsBonus;

    static void DescribeFields(plat::FieldList<MineshaftUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_Unlocked", &MineshaftUI::_Unlocked)
            .Field("_Ready", &MineshaftUI::_Ready)
            .Field("_ProductIcon", &MineshaftUI::_ProductIcon)
            .Field("BtnLaunch", &MineshaftUI::BtnLaunch)
            .Field("BtnUpgrade", &MineshaftUI::BtnUpgrade)
            .Field("BtnAutoCardLocked", &MineshaftUI::BtnAutoCardLocked)
            .Field("BtnAutoCardNotReachedLv", &MineshaftUI::BtnAutoCardNotReachedLv)
            .Field("BtnAutoCardCanMount", &MineshaftUI::BtnAutoCardCanMount)
            .Field("BtnAutoCardCanUpgrade", &MineshaftUI::BtnAutoCardCanUpgrade)
            .Field("BtnAction", Own(&MineshaftUI::BtnAction))
            .Field("GoldCollectBtn", &MineshaftUI::GoldCollectBtn)
            .Field("BtnTouch", &MineshaftUI::BtnTouch)
            .Field("AdsBonus", &MineshaftUI::AdsBonus)
            .Field("Activated", Own(&MineshaftUI::Activated))
            .Field("SliderTime", Own(&MineshaftUI::SliderTime))
            .Field("CurrentSlider", Own(&MineshaftUI::CurrentSlider))
            .Field("LevelUpSlide", Own(&MineshaftUI::LevelUpSlide))
            .Field("LvTxt", Own(&MineshaftUI::LvTxt))
            .Field("TimeTxt", Own(&MineshaftUI::TimeTxt))
            .Field("NumTxt", Own(&MineshaftUI::NumTxt))
            .Field("CostTxt", Own(&MineshaftUI::CostTxt))
            .Field("Feedbacks", Own(&MineshaftUI::Feedbacks))
            .Field("_FloatingGoldTxtFB", Own(&MineshaftUI::_FloatingGoldTxtFB))
            .Field("_FloatingRewardxtFB", Own(&MineshaftUI::_FloatingRewardxtFB));
    }

    void SetUnlocked();
    void SetReady();
    void SetProduction(const BNumber& value) { SetText(TimeTxt, value.ToString()); }
    void InitActivated(bool affordable);
    void SetProductIcon(std::optional<plat::Sprite> sprite);
    void SetAdBonus(bool on);
};

}  // namespace ore
