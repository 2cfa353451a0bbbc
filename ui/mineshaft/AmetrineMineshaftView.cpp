/*
 * Fills the preview from the panel's record: the record's layout entry leads to a chest, and the
 * chest leads to a scene reward whose items become cells. UpdateView runs on opening and again
 * when the double-profit flag changes. Visibility is set on each run, while lists and titles are
 * bound only when their binder does not exist yet. Launching reads the record, runs its callback,
 * closes the screen and then announces the ids.
 */
#include "ui/mineshaft/AmetrineMineshaftView.hpp"

#include <stdexcept>

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/panels/PanelKit.hpp"
#include "state/Messages.hpp"
#include "state/commands/LevelFlowCommands.hpp"
#include "state/home/HomeModel.hpp"

namespace ore {

void OpenDoubleIncomeOffer() {
    plat::PanelKit::OpenPanel("DoubleIncomeAdView", plat::PanelLevel::Dialog);
}

// The record is taken first because UpdateView, which the binding below can call, reads it through
// Data().
void AmetrineMineshaftView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    if (LaunchButton) {
        if (auto* b = LaunchButton->GetComponentInChildren<plat::Button>(true))
            OnClick(plat::Ref<plat::Button>(b), [this] { OnLaunchBtnClick(); });
    }
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
    OnClick(DoubleIncomeBtn, [] { OpenDoubleIncomeOffer(); });
    // The card bought from the offer (or anywhere) hides the offer.
    Bind(GetModel<HomeModel>().IsDoubleProfitCard, [this](bool) { UpdateView(); });
}

// Dropping the binders and the template along with the widget references makes the next UpdateView
// load and bind everything again, against the new widgets. A binder left in place would skip that
// step and keep pointing at the old content.
void AmetrineMineshaftView::ClearUIComponents() {
    FadeBtn = CloseBtn = DoubleIncomeBtn = nullptr;
    ChestTitle = LockTips = BuildTitle = nullptr;
    RewardBox = nullptr;
    GuarantBox = LaunchButton = DoubleIncomeBox = nullptr;
    viewBinder.reset();
    vbGuaranteeContent.reset();
    cellTemplate_.reset();
    View::ClearUIComponents();
}

void AmetrineMineshaftView::UpdateView() {
    const auto& d = Data();
    if (auto* l = LockTips.Get()) l->gameObject()->SetActive(!d.IsLaunch);
    if (auto* g = LaunchButton.Get()) g->SetActive(d.IsLaunch);
    if (!d.UnitInfo) throw std::invalid_argument("mineshaft preview without its layout entry");
    const auto& tables = *Benrow::Tables();
    const auto chest = tables.TbChestMould()->Get(d.UnitInfo->Reward.Subtype);
    const auto sceneReward = tables.TbSceneReward()->Get(chest->DropId);
    if (auto* g = DoubleIncomeBox.Get()) g->SetActive(!GetModel<HomeModel>().IsDoubleProfitCard.Value());
    // Loaded once and shared by both lists; cellTemplate_ has to stay held because the binders are
    // given only its root object.
    if (!cellTemplate_) {
        cellTemplate_ = ResourceLoader::LoadPrefab("DefaultPackage", RandomRewardInfo::Location);
        if (!cellTemplate_)
            throw std::runtime_error(std::string("cell template missing: ") + RandomRewardInfo::Location);
    }
    // The existing binder doubles as the "already bound" mark, so a redraw for the card flag does
    // not refill the cells. The reward is captured by value since the callback outlives this call.
    if (!viewBinder) {
        viewBinder.emplace();
        viewBinder->WithData([sceneReward] { return sceneReward->RewardItems; })
            .WithItemTemplate(cellTemplate_->Root())
            .WithContent(RewardBox.Get())
            .WithDataViewBinder([](RandomRewardInfo* v, const RandomCommonReward& r, int) {
                v->UpdateView(r);
                return v;
            });
        viewBinder->UpdateUI();
        if (auto* t = ChestTitle.Get()) t->SetText(chest->NameText.Str());
        if (auto* t = BuildTitle.Get(); t && d.BuildMould) t->SetText(d.BuildMould->BuildingName.Str());
    }
    if (chest->RewardGuarante.empty()) {
        if (auto* g = GuarantBox.Get()) g->SetActive(false);
        return;
    }
    // Uses the same cell component as the random list, but fills it through UpdateGuarantee
    // because these records are plain CommonReward entries.
    if (!vbGuaranteeContent) {
        vbGuaranteeContent.emplace();
        vbGuaranteeContent->WithData([chest] { return chest->RewardGuarante; })
            .WithItemTemplate(cellTemplate_->Root())
            .WithContent(GuarantBox ? GuarantBox->transform() : nullptr)
            .WithDataViewBinder([](RandomRewardInfo* v, const CommonReward& r, int) {
                v->UpdateGuarantee(r);
                return v;
            });
        vbGuaranteeContent->UpdateUI();
    }
}

void AmetrineMineshaftView::OnLaunchBtnClick() {
    SettleDisplayCmd display;
    display.DisplaySceneUI = false;
    display.DisplayHomeWithPiggy = true;
    display.DisplayHome = false;
    SendCommand(std::move(display));
    // The ids are copied before the callback and the close, so the message sent last does not
    // depend on the record still being there.
    const int32_t unitId = Data().UnitId, unitSubId = Data().UnitSubId;
    Run(Data().OnComplete);
    CloseSelf();
    plat::EventBus::Send(Messages::LaunchBuildMsg{unitId, unitSubId});
}

}  // namespace ore
