/*
 * Draws the piggy bank from the current gem balance and two configured thresholds, and starts its
 * purchase. OnInit puts the goods record into the panel's data, where UpdateView reads its id for
 * the price and OnBuyBtnClick for the order. After a purchase the work passes through two nested
 * callbacks, first the animation panel and then the collecting command, and neither refers to this
 * view.
 */
#include "ui/piggy/PiggyBankInfoView.hpp"

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/panels/PanelKit.hpp"
#include "state/CurrencyModel.hpp"
#include "state/GoodsHandler.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/ShopCommands.hpp"
#include "ui/piggy/PiggyBankAnimsView.hpp"
#include "ui/screen/ScreenSprites.hpp"

namespace ore {

namespace {

void Show(const plat::Ref<plat::GameObject>& g, bool shown) {
    if (auto* o = g.Get()) o->SetActive(shown);
}
void SetText(const plat::Ref<plat::Label>& l, std::string text) {
    if (auto* label = l.Get()) label->SetText(std::move(text));
}

}  // namespace

void PiggyBankInfoView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(LaterBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { OnFadeBtnClick(); });
    // The inner button is wrapped in a Ref to suit OnClick; BuyBtn is tested first because it is
    // dereferenced here.
    if (BuyBtn) OnClick(plat::Ref<plat::Button>(BuyBtn->Button()), [this] { OnBuyBtnClick(); });
    OnClick(InfoBtn, [this] { OnInfoBtnClick(); });
    // Has to follow TakeRecord, since it writes into the record taken there; whatever goods the
    // opener supplied are replaced.
    Data().GoodsInfoData = GoodsHandler::Instance().GetGoods(kGoodsId);
}

void PiggyBankInfoView::ClearUIComponents() {
    FadeBtn = LaterBtn = InfoBtn = nullptr;
    FullTip = IconTips = Progress1Count = Progress2Count = Price = BuyTip = nullptr;
    LightRays = Stars = FullIcon = BestIcon = nullptr;
    PiggyIcon = nullptr;
    ProgressBar = nullptr;
    BuyBtn = nullptr;
    View::ClearUIComponents();
}

// With thresholds 100 and 200, a balance of 150 fills the bar to 0.75, lights the rays and enables
// buying, yet still counts as not full.
void PiggyBankInfoView::UpdateView() {
    const auto& config = *Benrow::Tables()->TbDataConfig();
    const BNumber g = GetModel<CurrencyModel>().PiggyGems().Value();
    const BNumber m(config.PiggyBankMidGem());
    const BNumber f(config.PiggyBankFinalGem());
    const bool full = g >= f;
    const bool openable = g >= m;

    // A final amount of zero shows a full bar instead of dividing by zero.
    if (auto* bar = ProgressBar.Get()) bar->SetFillAmount(f > BNumber::Zero ? (g / f).ToFloat() : 1.0f);
    SetText(IconTips, g.ToString(true));
    SetText(Progress1Count, std::to_string(config.PiggyBankMidGem()));
    SetText(Progress2Count, std::to_string(config.PiggyBankFinalGem()));
    // Two decimals are forced, so 5 reads "$5.00"; without a goods row the label keeps its text.
    if (auto row = Benrow::Tables()->TbStoreGoods()->GetOrDefault(Data().GoodsInfoData.Id))
        SetText(Price, fmt::format("${:.2f}", row->Mount));

    // The state-dependent parts are hidden first, so the branches below need only switch on their
    // own and a redraw leaves nothing over from the previous state.
    Show(Stars, false);
    Show(LightRays, openable);
    if (auto* b = BuyBtn.Get()) b->ChangeState(openable ? ButtonState::Active : ButtonState::Disabled);
    Show(BestIcon, false);
    Show(FullIcon, false);
    if (auto* tip = BuyTip.Get()) tip->gameObject()->SetActive(false);

    // The key splits at its last slash: "a/b/pig" means sprite "pig" in atlas "a/b". A missing
    // index or a key without a slash leaves the picture unchanged.
    auto pig = [this](size_t i) {
        if (auto* icon = PiggyIcon.Get(); icon && i < PigIconList.size()) {
            const std::string& key = PigIconList[i];
            const size_t slash = key.rfind('/');
            if (slash != std::string::npos)
                ShowSprite(icon, ResourceLoader::LoadAtlasSprite("DefaultPackage", key.substr(0, slash),
                                                                 key.substr(slash + 1)));
        }
    };
    if (full) {
        pig(2);
        Show(BestIcon, true);
        Show(FullIcon, true);
        Show(Stars, true);
        SetText(FullTip, kFullTip);
    } else if (openable) {
        pig(1);
        Show(BestIcon, true);
    } else {
        pig(0);
        if (auto* tip = BuyTip.Get()) tip->gameObject()->SetActive(true);
        SetText(FullTip, kFillTip);
    }
}

void PiggyBankInfoView::OnBuyBtnClick() {
    const auto& config = *Benrow::Tables()->TbDataConfig();
    // The balance is read again at the click, so the check does not depend on the state the button
    // was last drawn in.
    if (GetModel<CurrencyModel>().PiggyGems().Value() < BNumber(config.PiggyBankMidGem())) return;
    // The position is copied now because the view closes right after the order is sent, while the
    // callbacks use it later.
    const glm::vec3 from = LightRays ? LightRays->transform()->position() : transform()->position();
    PurchaseGoodsCmd buy;
    buy.GoodsId = Data().GoodsInfoData.Id;
    buy.DoNotModifyOnComplete = true;
    buy.OnSuccess = [from] {
        auto anims = std::make_shared<PiggyBankAnimsViewData>();
        anims->OnComplete = [from] {
            CollectPiggyBankCmd collect;
            collect.Position = from;
            RuntimeAppAccess().SendCommand(std::move(collect));
        };
        plat::PanelKit::OpenPanel<PiggyBankAnimsView>(plat::PanelLevel::View, std::move(anims));
    };
    SendCommand(std::move(buy));
    CloseSelf();
}

void PiggyBankInfoView::OnInfoBtnClick() {
    plat::PanelKit::OpenPanel<PiggyBankRulesView>(plat::PanelLevel::Dialog);
}

void PiggyBankInfoView::OnFadeBtnClick() {
    if (Data().IsActiveOpen) CloseSelf();
}

}  // namespace ore
