#pragma once
// PiggyBankAnimsView (View, Single): the breaking of the piggy bank. On opening the currency bar above it
// (when the template has one) is refreshed; on show the "view_play" feedbacks of BackWindow play. The
// breaking animation is the template's: an animator whose clip calls, through its relay (AnimEvents,
// "CallAnim"), "OnBreak" when the pig breaks (the broken pig and its burst of gems show) and "OnAnimComplete"
// at its end, when the record's OnComplete runs and the panel closes (once).
//
// PiggyBankRulesView (Dialog): the rules text; FadeBtn and BtnClose close it.
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "ui/screen/View.hpp"
#include "ui/widgets/CommonTopHUD.hpp"
#include "ui/widgets/UIFeedbacks.hpp"
#include "ui/widgets/UnitAnimEvent.hpp"

#include <functional>

namespace ore {

struct PiggyBankAnimsViewData : plat::PanelData {
    std::function<void()> OnComplete;
};

class PiggyBankAnimsView : public View<PiggyBankAnimsViewData> {
public:
    static constexpr const char* Name = "PiggyBankAnimsView";
    plat::Ref<UIFeedbacks> BackWindow;
    plat::Ref<ore::CommonTopHUD> CommonTopHUD;
    plat::Ref<UnitAnimEvent> AnimEvents;
    plat::Ref<plat::GameObject> Pig, BrokenPig, Burst;
    static void DescribeFields(plat::FieldList<PiggyBankAnimsView>& f) {
        f.Field("BackWindow", &PiggyBankAnimsView::BackWindow)
            .Field("CommonTopHUD", &PiggyBankAnimsView::CommonTopHUD)
            .Field("AnimEvents", &PiggyBankAnimsView::AnimEvents)
            .Field("Pig", &PiggyBankAnimsView::Pig)
            .Field("BrokenPig", &PiggyBankAnimsView::BrokenPig)
            .Field("Burst", &PiggyBankAnimsView::Burst);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void OnShow() override;
    void ClearUIComponents() override;
    // Called by the animation: the pig breaks; the animation has ended.
    void OnBreak();
    void OnAnimComplete();
};

struct PiggyBankRulesViewData : plat::PanelData {};

class PiggyBankRulesView : public View<PiggyBankRulesViewData> {
public:
    static constexpr const char* Name = "PiggyBankRulesView";
    plat::Ref<plat::Button> FadeBtn, BtnClose;
    static void DescribeFields(plat::FieldList<PiggyBankRulesView>& f) {
        f.Field("FadeBtn", &PiggyBankRulesView::FadeBtn).Field("BtnClose", &PiggyBankRulesView::BtnClose);
    }
    void OnInit(const plat::PanelDataPtr& data) override;
    void ClearUIComponents() override {
        FadeBtn = BtnClose = nullptr;
        View::ClearUIComponents();
    }
};

}  // namespace ore
