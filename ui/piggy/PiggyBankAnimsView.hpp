#pragma once
// PiggyBankAnimsView (View, Single): the breaking of the piggy bank. On show the pig shakes harder and harder
// for ShakeSeconds, breaks (OnBreak: the broken pig and the burst show) and, BreakSeconds later, the
// animation ends (OnAnimComplete): the record's OnComplete runs, then the panel closes. The currency bar
// above it is refreshed on opening. The timings are set on the template.
//
// PiggyBankRulesView (Dialog): the rules text; FadeBtn and BtnClose close it.
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "ui/screen/View.hpp"

#include <functional>

namespace ore {

struct PiggyBankAnimsViewData : plat::PanelData {
    std::function<void()> OnComplete;
};

class PiggyBankAnimsView : public View<PiggyBankAnimsViewData> {
public:
    static constexpr const char* Name = "PiggyBankAnimsView";
    plat::Ref<plat::GameObject> Pig, BrokenPig, Burst;
    float ShakeSeconds = 1.2f;
    float BreakSeconds = 0.8f;
    static void DescribeFields(plat::FieldList<PiggyBankAnimsView>& f) {
        f.Field("Pig", &PiggyBankAnimsView::Pig)
            .Field("BrokenPig", &PiggyBankAnimsView::BrokenPig)
            .Field("Burst", &PiggyBankAnimsView::Burst)
            .Field("ShakeSeconds", &PiggyBankAnimsView::ShakeSeconds)
            .Field("BreakSeconds", &PiggyBankAnimsView::BreakSeconds);
    }

    void OnInit(const plat::PanelDataPtr& data) override { TakeRecord(data); }
    void OnShow() override;
    void ClearUIComponents() override;
    // Called by the animation: the pig breaks; the animation has ended.
    void OnBreak();
    void OnAnimComplete();

protected:
    void Update() override;

private:
    float elapsed_ = -1;  // < 0: not playing
    bool broken_ = false;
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
