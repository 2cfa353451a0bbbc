/*
 * Shows one reward and picks the buttons that fit the player's ad state. That state is two flags
 * kept in the record, HasNoAds and HasWatchedAds: OnInit sets them, the pass binding and the paid
 * ad raise them, and UpdateUI derives the visible buttons from them and the current ad readiness.
 * InitUI fills in the reward once per opening and then calls UpdateUI, which later changes call
 * alone.
 */
#include "ui/preview/ExpressView.hpp"

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "framework/core/BNumber.hpp"
#include "platform/panels/PanelKit.hpp"
#include "state/AdsServices.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/TypeHandler.hpp"
#include "state/home/HomeModel.hpp"

namespace ore {

namespace {

// Toggling the parent also takes along whatever sits beside the button; a button without a parent
// is toggled itself. Each button needs a parent of its own, since with a shared one the last call
// in UpdateUI would decide for both.
void ShowParent(const plat::Ref<plat::Button>& b, bool shown) {
    if (auto* button = b.Get()) {
        plat::Transform* parent = button->transform()->parent();
        (parent ? parent->gameObject() : button->gameObject())->SetActive(shown);
    }
}
template <typename C>
void Show(const plat::Ref<C>& c, bool shown) {
    if (C* component = c.Get()) component->gameObject()->SetActive(shown);
}

}  // namespace

void ExpressView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    HomeModel& home = GetModel<HomeModel>();
    // The flags go into the record taken above and are set before the bindings, so an UpdateUI run
    // by a binding finds them settled.
    Data().HasNoAds = home.IsAdsFree.Value();
    Data().HasWatchedAds = false;
    Bind(home.IsRewardedAdsReady, [this](bool) { UpdateUI(); });
    // The pass bought from the offer opened here (or anywhere) turns the offer into its ad-free state.
    Bind(home.IsAdsFree, [this](bool owned) {
        if (!owned) return;
        Data().HasNoAds = true;
        UpdateUI();
    });
    OnClick(CloseBtn, [this] { Answer(&ExpressViewData::OnCancel); });
    OnClick(ActivateBtn, [this] { Answer(&ExpressViewData::OnConfirm); });
    OnClick(AdsFreeGetBtn, [this] { Answer(&ExpressViewData::OnConfirm); });
    OnClick(LaterBtn, [this] { Answer(&ExpressViewData::OnClose); });
    OnClick(OpenAdFreeCardBtn, [] { plat::PanelKit::OpenPanel("SkipAdSlotView", plat::PanelLevel::Dialog); });
    OnClick(AdsGetBtn, [this] {
        // The flag is shared so that copies of the callback see the same value; each tap makes a
        // new one.
        auto paid = std::make_shared<bool>(false);
        AdsServices::RewardedAds().ShowRV(kPlacement, Guarded([this, paid] {
                                              if (*paid) return;  // once per ad
                                              *paid = true;
                                              Data().HasWatchedAds = true;
                                              UpdateUI();
                                          }),
                                          nullptr);
    });
}

void ExpressView::ClearUIComponents() {
    CoinsIcon = GemsIcon = PropsIcon = ZombieIcon = nullptr;
    MainValue = NoAdsTips = Title = nullptr;
    AdsGetBtn = AdsWaitingBtn = ActivateBtn = AdsFreeGetBtn = LaterBtn = CloseBtn = OpenAdFreeCardBtn =
        nullptr;
    View::ClearUIComponents();
}

// The member pointer selects which of the record's callbacks to run; it runs before the screen
// closes.
void ExpressView::Answer(std::function<void()> ExpressViewData::*callback) {
    Run(Data().*callback);
    CloseSelf();
}

void ExpressView::InitUI() {
    const RuntimeReward& r = Data().Reward;
    const auto type = static_cast<ResourceItem>(r.Type);
    Show(CoinsIcon, TypeHandler::IsCoin(type));
    Show(GemsIcon, type == ResourceItem::Gem);
    Show(PropsIcon, TypeHandler::IsProp(type));
    Show(ZombieIcon, TypeHandler::IsZombie(type));
    std::string value;
    // A kind outside these groups leaves value empty, so MainValue is blanked rather than keeping
    // an earlier text.
    if (TypeHandler::IsCoin(type) || type == ResourceItem::Gem) {
        value = BNumber::Parse(r.Num).ToString(true);
    } else if (TypeHandler::IsProp(type)) {
        value = r.Num;
    } else if (TypeHandler::IsZombie(type)) {
        value = fmt::format("LVL {}", Benrow::Tables()->TbZombieMould()->Get(r.TemplateId)->ZombieLevel);
    }
    if (auto* l = MainValue.Get()) l->SetText(value);
    if (auto* l = Title.Get()) l->SetText(DrawRewardsHandler::Instance().GetFormattedNameString(r.Type));
    UpdateUI();
    if (!Data().HasNoAds)
        AdsServices::RewardedAds().ImpressRV(kPlacement, GetModel<HomeModel>().IsRewardedAdsReady.Value());
}

void ExpressView::UpdateUI() {
    const auto& d = Data();
    Show(NoAdsTips, false);
    ShowParent(OpenAdFreeCardBtn, !d.HasNoAds);
    ShowParent(AdsWaitingBtn, false);
    const bool ready = GetModel<HomeModel>().IsRewardedAdsReady.Value();
    const bool adsFree = d.HasNoAds;
    // Exactly one of adsFree, watched and offer is true, and the pass wins: with both flags set,
    // only adsFree holds and AdsFreeGetBtn shows instead of ActivateBtn.
    const bool watched = !adsFree && d.HasWatchedAds;
    const bool offer = !adsFree && !watched;
    ShowParent(AdsFreeGetBtn, adsFree);
    ShowParent(ActivateBtn, watched);
    ShowParent(AdsGetBtn, offer && ready);
    ShowParent(LaterBtn, offer && !ready);
    Show(NoAdsTips, offer && !ready);
}

}  // namespace ore
