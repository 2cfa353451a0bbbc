/*
 * Connects the settings buttons to CommonRepo, CoreService and the browser. The view keeps no copy
 * of a setting: each tap changes the stored value, and UpdateView reads it back to draw the
 * switches.
 */
#include "ui/settings/SettingView.hpp"

#include "platform/device/ExternalLinks.hpp"
#include "state/CommonRepo.hpp"
#include "state/services/CoreService.hpp"
#include "ui/screen/PanelKitExt.hpp"
#include "ui/settings/SupportView.hpp"

namespace ore {

namespace {

ButtonState OnOff(bool on) {
    return on ? ButtonState::Highlight : ButtonState::Active;
}

// Gives the plain button inside a switch so OnClick can listen to it; a missing switch gives an
// empty reference, which OnClick skips.
plat::Ref<plat::Button> ButtonOf(const plat::Ref<SpriteSwitchButton>& b) {
    return b ? plat::Ref<plat::Button>(b->Button()) : plat::Ref<plat::Button>();
}

}  // namespace

void SettingView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(SupportBtn, [] { plat::PanelKit::OpenPanel<SupportView>(plat::PanelLevel::Dialog); });
    OnClick(ButtonOf(SoundBtn), [this] { OnSoundBtnClick(); });
    OnClick(ButtonOf(VibrationBtn), [this] { OnVibrationBtnClick(); });
    OnClick(DeleteAcountBtn, [this] { OnDeleteAccountBtnClick(); });
    OnClick(PrivacyPolicyBtn, [this] { OnPrivacyPolicyBtnClick(); });
}

void SettingView::ClearUIComponents() {
    SoundBtn = VibrationBtn = nullptr;
    SupportBtn = PrivacyPolicyBtn = DeleteAcountBtn = CloseBtn = nullptr;
    View::ClearUIComponents();
}

// Redraws both switches from the stored settings, so it can be called after either one changes.
void SettingView::UpdateView() {
    if (auto* b = SoundBtn.Get()) b->ChangeState(OnOff(CommonRepo::SettingsSoundOn()));
    if (auto* b = VibrationBtn.Get()) b->ChangeState(OnOff(CommonRepo::SettingsVibrationOn()));
}

// The order matters: SetSound is handed no value, so the new setting is stored and saved before
// the call. OnVibrationBtnClick follows the same steps.
void SettingView::OnSoundBtnClick() {
    auto& repo = CommonRepo::Instance();
    repo.SetValue(CommonRepo::Keys::SettingsSoundOn, !CommonRepo::SettingsSoundOn());
    repo.Save();
    CoreService::Instance().SetSound();
    UpdateView();
}

void SettingView::OnVibrationBtnClick() {
    auto& repo = CommonRepo::Instance();
    repo.SetValue(CommonRepo::Keys::SettingsVibrationOn, !CommonRepo::SettingsVibrationOn());
    repo.Save();
    CoreService::Instance().SetVibration();
    UpdateView();
}

void SettingView::OnPrivacyPolicyBtnClick() {
    OpenLink(CommonRepo::PrivacyPolicyUrl());
}

void SettingView::OnDeleteAccountBtnClick() {
    OpenLink(CommonRepo::AccountUrl());
}

void SettingView::OpenLink(const std::string& url) {
    if (url.empty()) return;
    // Open returns an empty string on success; other text means the link was refused, and the
    // player sees a fixed tip instead of that text.
    if (!plat::ExternalLinks::Open(url).empty()) PanelKitExt::ShowInfoTips("", kRefusedLinkTip, nullptr);
}

}  // namespace ore
