#pragma once
// Three kinds of small screens.
// - MineOpeningView: the banner "FORESTRY {n}" of a newly loaded level (Level + 1). The game-play manager
// opens
//   it (Single mode) after a level change and closes it 1.5 s later; every close raises the progress event
//   "EntryLevel({n})" with the current level + 1 for the data-function service's listeners.
// - HavingFunView: the five-star rating popup the popup queue opens. A star lights itself and those below
//   it; the stars left dark sparkle; Text1 shows below four stars, Text2 from four. Rate is disabled until a
//   star is chosen; with four or five stars it opens the store page (CommonRepo's StoreUrl, when it is an
//   https link), then closes.
// - DailyTaskView, DailyTaskInfoView, DailyTaskInformationView, DailyTaskResourceRewardsView: templates with
//   the screen contract's plumbing only; nothing opens them.
// Main thread only.
#include "platform/ui/Label.hpp"
#include "ui/controls/StateSwitchButtons.hpp"
#include "ui/screen/TemplateOnlyView.hpp"
#include "ui/screen/View.hpp"

#include <array>

namespace ore {

struct MineOpeningViewData : plat::PanelData {
    int32_t Level = 0;
};

class MineOpeningView : public View<MineOpeningViewData> {
public:
    static constexpr const char* Name = "MineOpeningView";
    plat::Ref<plat::Label> Title;
    static void DescribeFields(plat::FieldList<MineOpeningView>& f) {
        f.Field("Title", &MineOpeningView::Title);
    }

    void OnInit(const plat::PanelDataPtr& data) override { TakeRecord(data); }
    void OnOpen(const plat::PanelDataPtr&) override;
    void OnShow() override {}
    void OnHide() override;
    void OnClose() override {}
    void ClearUIComponents() override {
        Title = nullptr;
        View::ClearUIComponents();
    }
};

struct HavingFunViewData : plat::PanelData {
    int32_t CurrentStar = -1;
};

class HavingFunView : public View<HavingFunViewData> {
public:
    static constexpr const char* Name = "HavingFunView";
    plat::Ref<SpriteSwitchButton> StarBtn1, StarBtn2, StarBtn3, StarBtn4, StarBtn5, RateNowBtn;
    plat::Ref<plat::Label> Text1, Text2;
    static void DescribeFields(plat::FieldList<HavingFunView>& f);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override { UpdateView(); }
    void OnShow() override { UpdateView(); }
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;

    void UpdateView();
    void OnRateNowBtnClick();
    // Whether star k (1..5) sparkles now.
    bool Sparkles(int star) const { return sparkling_[static_cast<size_t>(star - 1)]; }

private:
    std::array<const plat::Ref<SpriteSwitchButton>*, 5> Stars() const {
        return {&StarBtn1, &StarBtn2, &StarBtn3, &StarBtn4, &StarBtn5};
    }
    std::array<bool, 5> sparkling_{};
};

struct DailyTaskViewData : plat::PanelData {};
struct DailyTaskInfoViewData : plat::PanelData {};
struct DailyTaskInformationViewData : plat::PanelData {};
struct DailyTaskResourceRewardsViewData : plat::PanelData {};

class DailyTaskView : public TemplateOnlyView<DailyTaskViewData> {
public:
    static constexpr const char* Name = "DailyTaskView";
};
class DailyTaskInfoView : public TemplateOnlyView<DailyTaskInfoViewData> {
public:
    static constexpr const char* Name = "DailyTaskInfoView";
};
class DailyTaskInformationView : public TemplateOnlyView<DailyTaskInformationViewData> {
public:
    static constexpr const char* Name = "DailyTaskInformationView";
};
class DailyTaskResourceRewardsView : public TemplateOnlyView<DailyTaskResourceRewardsViewData> {
public:
    static constexpr const char* Name = "DailyTaskResourceRewardsView";
};

}  // namespace ore
