#pragma once
// SettingView (View, from the profile button of the hub's top bar): the sound and vibration switches, the
// support form, and the privacy-policy and account-deletion pages.
// - The switches show Highlight while their setting is on and Active while it is off. A tap stores the
//   negated setting in CommonRepo ("SettingsSoundOn", "SettingsVibrationOn"), saves it at once, applies it
//   (CoreService::SetSound / SetVibration) and redraws.
// - SupportBtn opens SupportView at Dialog.
// - The page buttons open the stored link (PrivacyPolicyUrl, AccountUrl) in the browser; an empty link does
//   nothing. A stored link that is not an absolute https link is not opened: the player gets an info tip.
// The record is empty.
#include "platform/panels/PanelData.hpp"
#include "ui/controls/StateSwitchButtons.hpp"
#include "ui/screen/View.hpp"

#include <string>

namespace ore {

struct SettingViewData : plat::PanelData {};

class SettingView : public View<SettingViewData> {
public:
    static constexpr const char* Name = "SettingView";
    plat::Ref<SpriteSwitchButton> SoundBtn, VibrationBtn;
    plat::Ref<plat::Button> SupportBtn, PrivacyPolicyBtn, DeleteAcountBtn, CloseBtn;
    static void DescribeFields(plat::FieldList<SettingView>& f) {
        f.Field("SoundBtn", &SettingView::SoundBtn)
            .Field("VibrationBtn", &SettingView::VibrationBtn)
            .Field("SupportBtn", &SettingView::SupportBtn)
            .Field("PrivacyPolicyBtn", &SettingView::PrivacyPolicyBtn)
            .Field("DeleteAcountBtn", &SettingView::DeleteAcountBtn)
            .Field("CloseBtn", &SettingView::CloseBtn);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void ClearUIComponents() override;
    void UpdateView();

    void OnSoundBtnClick();
    void OnVibrationBtnClick();
    void OnPrivacyPolicyBtnClick();
    void OnDeleteAccountBtnClick();

    // The text of the tip shown when a stored link is refused.
    static constexpr const char* kRefusedLinkTip = "This page cannot be opened. Please try again later.";

private:
    static void OpenLink(const std::string& url);
};

}  // namespace ore
