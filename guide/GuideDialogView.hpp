#pragma once
// The guide dialog, a panel of the Screen level ("GuideDialogView"): a speech bubble with one line of the
// guide character, placed at one of three anchors ("Up", "Down", anything else the middle), with an optional
// cover over the screen that the player taps. Each new line punches the bubble's scale (0.15 over 0.3 s,
// starting again from scale 1 when the last punch is still running). A tap on the cover remembers the current
// group and step; the tutorial function "ClickDialog(group, step)" answers whether the last tap was made
// there. What the tap remembers lives outside the panel, so the function stays sound after the panel is
// closed; each new panel starts with nothing remembered and registers the function again.
#include "guide/TutorialValue.hpp"
#include "platform/panels/PanelData.hpp"
#include "platform/panels/UIPanel.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"

#include <memory>
#include <string>

namespace ore::Lintor {

struct GuideDialogViewData : plat::PanelData {
    std::string Content;
};

class GuideDialogView final : public plat::UIPanel {
public:
    static constexpr const char* Name = "GuideDialogView";

    plat::Ref<plat::RectTransform> Panel;
    plat::Ref<plat::Label> Content;
    plat::Ref<plat::Button> CoverBtn;
    plat::Ref<plat::RectTransform> PanelAnchor_Up;
    plat::Ref<plat::RectTransform> PanelAnchor_Mid;
    plat::Ref<plat::RectTransform> PanelAnchor_Down;

    static void DescribeFields(plat::FieldList<GuideDialogView>& f) {
        f.Field("Panel", &GuideDialogView::Panel)
            .Field("Content", &GuideDialogView::Content)
            .Field("CoverBtn", &GuideDialogView::CoverBtn)
            .Field("PanelAnchor_Up", &GuideDialogView::PanelAnchor_Up)
            .Field("PanelAnchor_Mid", &GuideDialogView::PanelAnchor_Mid)
            .Field("PanelAnchor_Down", &GuideDialogView::PanelAnchor_Down);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void ClearUIComponents() override;

    void OnCoverBtnClick();
    static Result ClickDialog(const Params& parameters);
    GuideDialogView* SetPosition(const std::string& position);
    GuideDialogView* SetCover(bool on);
    void ShowSimpleText(const std::string& text);
    void UpdateText();
    GuideDialogViewData& Data();

    bool IsPunching() const { return punchTime_ >= 0; }

protected:
    void Update() override;

private:
    std::shared_ptr<GuideDialogViewData> mPrivateData;
    float punchTime_ = -1;
};

}  // namespace ore::Lintor
