/*
 * Shows one line of guide text in a bubble and records where in the tutorial the cover was tapped.
 * Text goes from ShowSimpleText into the panel data, then UpdateText copies it to the label and
 * starts the punch that Update plays frame by frame. A tap goes the other way: the cover's handler
 * stores the current group and step in the shared tap state, which ClickDialog later compares with
 * its two arguments.
 */
#include "guide/GuideDialogView.hpp"

#include "guide/GuidanceManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/RectTransform.hpp"

#include <cmath>

namespace ore::Lintor {

namespace {
// The last cover tap: the group and step current then.
struct TapState {
    std::string groupId;
    int32_t stepIndex = 0;
};
// A function-local static, because ClickDialog is static and has no panel to ask.
TapState& Tap() {
    static TapState state;
    return state;
}
constexpr float kPunchSeconds = 0.3f;
constexpr float kPunch = 0.15f;
}  // namespace

void GuideDialogView::OnInit(const plat::PanelDataPtr& data) {
    mPrivateData = std::dynamic_pointer_cast<GuideDialogViewData>(data);
    if (!mPrivateData) mPrivateData = std::make_shared<GuideDialogViewData>();
    Tap() = {};
    if (auto* cover = CoverBtn.Get()) {
        plat::Ref<GuideDialogView> self = this;
        cover->onClick
            .AddListener([self] {
                if (auto* view = self.Get()) view->OnCoverBtnClick();
            })
            .UnregisterWhenDestroyed(*this);
    }
    // Without a manager or a resolver the panel still opens, but this call registers nothing.
    if (auto* manager = GuidanceManager::Instance(); manager && manager->FunctionResolver)
        manager->FunctionResolver->RegisterFunction("ClickDialog", &GuideDialogView::ClickDialog);
}

void GuideDialogView::OnOpen(const plat::PanelDataPtr&) {
    if (auto* label = Content.Get()) label->text.clear();
}

void GuideDialogView::ClearUIComponents() {
    Panel.Reset();
    Content.Reset();
    CoverBtn.Reset();
    PanelAnchor_Up.Reset();
    PanelAnchor_Mid.Reset();
    PanelAnchor_Down.Reset();
    mPrivateData.reset();
}

GuideDialogViewData& GuideDialogView::Data() {
    if (!mPrivateData) mPrivateData = std::make_shared<GuideDialogViewData>();
    return *mPrivateData;
}

void GuideDialogView::OnCoverBtnClick() {
    auto* manager = GuidanceManager::Instance();
    if (!manager || !manager->CurrentGroup) return;
    Tap() = {manager->CurrentGroup->GroupId, manager->CurrentGroup->CurrentStepIndex};
}

Result GuideDialogView::ClickDialog(const Params& p) {
    const int32_t group = IntArg(p, 0);
    const int32_t step = IntArg(p, 1);
    // The group number is compared as text, so 7 matches the id "7" but not "07". With no tap
    // recorded the id is empty, which no number equals, so the answer is false.
    return std::to_string(group) == Tap().groupId && step == Tap().stepIndex;
}

GuideDialogView* GuideDialogView::SetPosition(const std::string& position) {
    plat::RectTransform* anchor = position == "Up"     ? PanelAnchor_Up.Get()
                                  : position == "Down" ? PanelAnchor_Down.Get()
                                                       : PanelAnchor_Mid.Get();
    if (auto* panel = Panel.Get(); panel && anchor) panel->SetPosition(anchor->position());
    return this;
}

GuideDialogView* GuideDialogView::SetCover(bool on) {
    if (auto* cover = CoverBtn.Get()) cover->gameObject()->SetActive(on);
    return this;
}

void GuideDialogView::ShowSimpleText(const std::string& text) {
    Data().Content = text;
    UpdateText();
}

void GuideDialogView::UpdateText() {
    if (auto* panel = Panel.Get()) panel->SetLocalScale({1, 1, 1});
    // Zero starts the punch; a negative value means idle, which Update leaves at once.
    punchTime_ = 0;
    if (auto* label = Content.Get()) label->text = Data().Content;
}

void GuideDialogView::Update() {
    if (punchTime_ < 0) return;
    punchTime_ += plat::Time::deltaTime();
    plat::RectTransform* panel = Panel.Get();
    if (punchTime_ >= kPunchSeconds) {
        punchTime_ = -1;
        if (panel) panel->SetLocalScale({1, 1, 1});
        return;
    }
    // One swing out and back, fading over the punch.
    const float t = punchTime_ / kPunchSeconds;
    // At t = 0.25 the scale is 1 + 0.15 * 1 * 0.75 = 1.1125; at t = 0.75 it is 1 - 0.15 * 0.25 =
    // 0.9625.
    const float s = 1 + kPunch * std::sin(2 * 3.14159265f * t) * (1 - t);
    if (panel) panel->SetLocalScale({s, s, 1});
}

}  // namespace ore::Lintor
