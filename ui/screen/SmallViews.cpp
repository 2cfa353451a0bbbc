/*
 * Implements two small panels. The mine-opening banner shows a level number and raises a progress
 * event when it hides. The rating panel keeps the chosen star in its record; a tap on a star
 * stores the index and calls UpdateView, which redraws the stars, texts and rate button from it,
 * and the rate button then acts on the same index.
 */
#include "ui/screen/SmallViews.hpp"

#include "platform/device/ExternalLinks.hpp"
#include "state/CommonRepo.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/DataFunc.hpp"
#include "state/rules/DataFuncService.hpp"

#include <fmt/format.h>

namespace ore {

void MineOpeningView::OnOpen(const plat::PanelDataPtr&) {
    if (plat::Label* t = Title.Get()) t->SetText(fmt::format("FORESTRY {}", Data().Level + 1));
}

// The event is raised on hiding, so it follows the banner instead of accompanying it. The number
// comes from the model, not from the banner's record: a CurrentLv of 2 raises "EntryLevel(3)".
void MineOpeningView::OnHide() {
    const int32_t level = RuntimeApp::Instance().GetModel<HomeModel>().CurrentLv.Value() + 1;
    DataFuncService::Instance().Raise(DataFunc::Parse(fmt::format("EntryLevel({})", level)));
}

void HavingFunView::DescribeFields(plat::FieldList<HavingFunView>& f) {
    f.Field("StarBtn1", &HavingFunView::StarBtn1)
        .Field("StarBtn2", &HavingFunView::StarBtn2)
        .Field("StarBtn3", &HavingFunView::StarBtn3)
        .Field("StarBtn4", &HavingFunView::StarBtn4)
        .Field("StarBtn5", &HavingFunView::StarBtn5)
        .Field("RateNowBtn", &HavingFunView::RateNowBtn)
        .Field("Text1", &HavingFunView::Text1)
        .Field("Text2", &HavingFunView::Text2);
}

void HavingFunView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    const auto stars = Stars();
    for (int k = 0; k < 5; ++k) {
        // The star index is captured by value, counting from 0, so a tap on the third star stores
        // 2. A star missing from the template is skipped and the others still work.
        if (SpriteSwitchButton* star = stars[static_cast<size_t>(k)]->Get())
            OnClick(plat::Ref<plat::Button>(star->gameObject()->GetComponent<plat::Button>()), [this, k] {
                Data().CurrentStar = k;
                UpdateView();
            });
    }
    if (SpriteSwitchButton* rate = RateNowBtn.Get())
        OnClick(plat::Ref<plat::Button>(rate->gameObject()->GetComponent<plat::Button>()),
                [this] { OnRateNowBtnClick(); });
}

// A negative CurrentStar means that nothing is chosen. With 2 stored, stars 1 to 3 are highlighted
// and lose their sparkle, while 4 and 5 stay active and keep it.
void HavingFunView::UpdateView() {
    const int current = Data().CurrentStar;
    const auto stars = Stars();
    for (int k = 1; k <= 5; ++k) {
        SpriteSwitchButton* star = stars[static_cast<size_t>(k - 1)]->Get();
        const bool lit = current >= k - 1;
        if (star) star->ChangeState(lit ? ButtonState::Highlight : ButtonState::Active);
        // Recorded even when the star or its sparkle child is missing, so the array follows the
        // choice and not the template.
        sparkling_[static_cast<size_t>(k - 1)] = !lit;
        // The sparkle is the star's first child.
        if (star && star->gameObject()->transform()->childCount() > 0)
            star->gameObject()->transform()->GetChild(0)->gameObject()->SetActive(!lit);
    }
    // The two conditions are complementary for whole numbers, so one text shows at a time: the
    // first up to three stars or with none chosen, the second from four stars on.
    if (plat::Label* t = Text1.Get()) t->gameObject()->SetActive(current < 3);
    if (plat::Label* t = Text2.Get()) t->gameObject()->SetActive(current > 2);
    if (SpriteSwitchButton* rate = RateNowBtn.Get())
        rate->ChangeState(current < 0 ? ButtonState::Disabled : ButtonState::Active);
}

void HavingFunView::OnRateNowBtnClick() {
    const int current = Data().CurrentStar;
    // Checked here as well as through the button's disabled look, so a click without a chosen star
    // neither opens a link nor closes the panel.
    if (current < 0) return;
    // An index above 2 means four or five stars, and those open the store page if its address is
    // not empty. Fewer stars just close the panel.
    if (current > 2) {
        const std::string url = CommonRepo::StoreUrl();
        if (!url.empty()) plat::ExternalLinks::Open(url);
    }
    CloseSelf();
}

void HavingFunView::ClearUIComponents() {
    StarBtn1 = StarBtn2 = StarBtn3 = StarBtn4 = StarBtn5 = RateNowBtn = nullptr;
    Text1 = Text2 = nullptr;
    View::ClearUIComponents();
}

}  // namespace ore
