/*
 * Runs the reward reveal in two panels that share one reward list. UnboxingOpenView steps through
 * the rewards by tap and, when it hides, sends the whole list over the event bus;
 * UnboxingListView, which must already be open to hear that message, stores the rewards and draws
 * them as cells. Both panels draw a reward through UnboxingCard::UpdateView, which picks a
 * resource or a card layout by reward type. Nothing is granted while the cards turn: an
 * ApplyRewardCmd is sent only when the list hides, and then only if its record asks for it.
 */
#include "ui/screen/UnboxingViews.hpp"

#include "config/Benrow.hpp"
#include "framework/core/Exceptions.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DelayedActions.hpp"
#include "state/Messages.hpp"
#include "state/PropHandler.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/rules/CardHandler.hpp"
#include "ui/screen/GameScreens.hpp"

#include <fmt/format.h>

namespace ore {

namespace {
constexpr const char* kPackage = "DefaultPackage";
// Currency rows carry just a sprite name, so their atlas is fixed here, as is the one for card
// pictures; items and card types name their own atlas in the tables.
constexpr const char* kIconAtlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png";
constexpr const char* kCardsAtlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/CardsAtlas.png";

// Like the helpers below, skips a reference that resolves to nothing, so a layout without that
// widget still draws the rest.
void SetActive(const plat::Ref<plat::GameObject>& g, bool on) {
    if (plat::GameObject* o = g.Get()) o->SetActive(on);
}
template <typename T>
void SetActiveOf(const plat::Ref<T>& c, bool on) {
    if (T* o = c.Get()) o->gameObject()->SetActive(on);
}
void SetText(const plat::Ref<plat::Label>& l, std::string text) {
    if (plat::Label* o = l.Get()) o->SetText(std::move(text));
}
// The sprite is looked up only once the image is known to exist, so a missing widget costs no
// atlas load.
void SetSprite(const plat::Ref<plat::Image>& image, const std::string& atlas, const std::string& name) {
    if (plat::Image* i = image.Get()) i->SetSprite(ResourceLoader::LoadAtlasSprite(kPackage, atlas, name));
}
void SetFill(const plat::Ref<ProgressBar>& bar, float fill) {
    if (ProgressBar* b = bar.Get()) b->SetFillAmount(fill);
}
}  // namespace

// ---- UnboxingCard ----

void UnboxingCard::DescribeFields(plat::FieldList<UnboxingCard>& f) {
    f.Field("CardInfo", &UnboxingCard::CardInfo)
        .Field("Background1", &UnboxingCard::Background1)
        .Field("Background2", &UnboxingCard::Background2)
        .Field("Background3", &UnboxingCard::Background3)
        .Field("Background4", &UnboxingCard::Background4)
        .Field("Background5", &UnboxingCard::Background5)
        .Field("CardTitle", &UnboxingCard::CardTitle)
        .Field("CardBigIcon", &UnboxingCard::CardBigIcon)
        .Field("AffectSmallIcon", &UnboxingCard::AffectSmallIcon)
        .Field("AffectText", &UnboxingCard::AffectText)
        .Field("Slider", &UnboxingCard::Slider)
        .Field("BlueSlider", &UnboxingCard::BlueSlider)
        .Field("Glow", &UnboxingCard::Glow)
        .Field("CardCantUpgradeIcon", &UnboxingCard::CardCantUpgradeIcon)
        .Field("CardCanUpgradeIcon", &UnboxingCard::CardCanUpgradeIcon)
        .Field("FragmentsCountsText", &UnboxingCard::FragmentsCountsText)
        .Field("CardLevel", &UnboxingCard::CardLevel)
        .Field("CurrencyInfo", &UnboxingCard::CurrencyInfo)
        .Field("CurrencyTitle", &UnboxingCard::CurrencyTitle)
        .Field("CurrencyBigIcon", &UnboxingCard::CurrencyBigIcon)
        .Field("CurrencyCount", &UnboxingCard::CurrencyCount)
        .Field("IsNewFlag", &UnboxingCard::IsNewFlag)
        .Field("CardCount", &UnboxingCard::CardCount)
        .Field("MaxLv", &UnboxingCard::MaxLv);
}

// Type 5, a card, is the one accepted type that answers false. An unknown type throws instead of
// falling into either layout, since each layout reads SubType or Type against its own tables.
bool UnboxingCard::IsResourceInfo(int32_t type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
            return true;
        case 5:
            return false;
        default:
            throw ArgumentException("type", fmt::format("非法资源类型: {}", type));
    }
}

// Maps a quality to one of five frames. The scale has no 3, so the frame number is not the
// quality: 2 shows Background2, but 4 shows Background3 and 6 shows Background5.
void UnboxingCard::SetQuality(int32_t quality) {
    const plat::Ref<plat::GameObject>* frames[] = {&Background1, &Background2, &Background3, &Background4,
                                                   &Background5};
    // Stays -1 for 3 or an unlisted quality; it then matches no frame and all five are hidden.
    int shown = -1;
    switch (quality) {
        case 1:
            shown = 0;
            break;
        case 2:
            shown = 1;
            break;
        case 4:
            shown = 2;
            break;
        case 5:
            shown = 3;
            break;
        case 6:
            shown = 4;
            break;
        default:
            break;
    }
    // Every frame is set, not just the chosen one, because a cell may be redrawn for another
    // reward and must lose its earlier frame.
    for (int i = 0; i < 5; ++i) SetActive(*frames[i], i == shown);
}

// Stores the wanted state for UpgradeAnimState. ShowCard passes canCardUp for enough fragments and
// canLvUp for enough fragments plus the price, so a card that lacks only the price gets "Idle".
// Without enough fragments the stored state is left as it was.
void UnboxingCard::PlayUpgradeAnim(bool canLvUp, bool canCardUp) {
    if (!canCardUp) return;
    upgradeAnim_ = canLvUp ? "Show" : "Idle";
}

// The type is checked before any widget changes, so a bad type throws with the previous picture
// intact. Exactly one of the two layouts is left active.
void UnboxingCard::UpdateView(const RuntimeReward& reward) {
    const bool resource = IsResourceInfo(reward.Type);
    SetActive(CardInfo, !resource);
    SetActive(CurrencyInfo, resource);
    if (resource)
        ShowResource(reward);
    else
        ShowCard(reward);
}

void UnboxingCard::ShowResource(const RuntimeReward& reward) {
    auto tables = Benrow::Tables();
    const auto& row = tables->TbResourceType()->Get(reward.Type);
    // A reused cell may still carry the flag from a new card; resources are never marked new.
    SetActive(IsNewFlag, false);
    SetQuality(1);
    // For items (type 6) the name and icon belong to the single item found by SubType; for types 1
    // and 2 the resource row itself has them.
    if (IsCustomResourceInfo(reward.Type)) {
        const auto& item = tables->TbPropMould()->Get(reward.SubType);
        SetText(CurrencyTitle, item->PropName.Str());
        SetSprite(CurrencyBigIcon, item->IconId.IconAtlas.Str(), item->IconId.IconName.Str());
    } else {
        SetText(CurrencyTitle, row->Name.Str());
        SetSprite(CurrencyBigIcon, kIconAtlas, row->IconId.Str());
    }
    // The amount is shown as the text it arrives in, without parsing, unlike the card amount in
    // ShowCard.
    SetText(CurrencyCount, reward.Num);
}

// Draws the card from its held state plus the revealed amount. The bars and the fraction count
// both, but the upgrade marks count held fragments only: with 8 held, 5 revealed and a cost of 10,
// the text reads "13/10" and the fill is 1.3, yet the cannot-upgrade icon shows because 8 is below
// 10.
void UnboxingCard::ShowCard(const RuntimeReward& reward) {
    auto tables = Benrow::Tables();
    const auto& mould = tables->TbCardMould()->Get(reward.SubType);
    const CardData card = CardHandler::Instance().GetCard(mould->Id);
    const auto& levels = tables->TbCardLevelUp()->Get(mould->Id)->LevelInfo;
    const int displayLv = card.DisplayLv();
    // A card past its ladder reads as its top level.
    const size_t costIndex =
        std::min<size_t>(static_cast<size_t>(displayLv - 1), levels.empty() ? 0 : levels.size() - 1);
    // An empty amount counts as 0, since std::stoll throws on text that holds no number.
    const int64_t n = std::stoll(reward.Num.empty() ? "0" : reward.Num);
    const int64_t e = card.Exp;
    // Level n reads entry n - 1: on a ladder of 5, level 3 reads entry 2 and level 7 is held at
    // entry 4. An empty ladder has no entry to read, so its cost is 0.
    const int64_t c = levels.empty() ? 0 : levels[costIndex].CardCost;

    SetActive(IsNewFlag, !card.IsFound());
    SetText(CardTitle, mould->CardName.Str());
    SetSprite(CardBigIcon, kCardsAtlas, mould->Icon.Str());
    SetSprite(AffectSmallIcon, mould->Type.TypeIconAtlas.Str(), mould->Type.TypeIcon.Str());
    SetText(AffectText, std::string(EnumName(mould->Type.TypeText)));
    // A zero cost would divide by zero, so it shows as a full bar.
    const float fill = c > 0 ? static_cast<float>(n + e) / static_cast<float>(c) : 1.0f;
    SetFill(Slider, fill);
    SetFill(BlueSlider, fill);
    SetText(CardLevel, fmt::format("LEVEL {}", displayLv));
    SetText(CardCount, fmt::format("x{}", n));
    SetText(FragmentsCountsText, fmt::format("{}/{}", n + e, c));
    // Hidden first because the cell may last have shown a maxed card; the top-level branch below
    // turns it on again.
    SetActive(MaxLv, false);
    SetQuality(mould->QualityFrame);
    // The ladder size is the top level: with 5 entries, level 4 can still grow, while level 5
    // takes the other branch and has no next cost to compare.
    if (displayLv < static_cast<int>(levels.size())) {
        SetActiveOf(Slider, true);
        const bool enough = e >= c;
        SetActiveOf(BlueSlider, !enough);
        SetActive(CardCantUpgradeIcon, !enough);
        SetActive(CardCanUpgradeIcon, enough);
        const auto& cost = levels[costIndex].ItemCost;
        // An empty price means there is nothing to pay. It is tested first so that std::stoll
        // never receives empty text.
        const bool canPay = cost.Num.Str().empty() ||
                            PropHandler::Instance().HasProp(cost.Subtype, std::stoll(cost.Num.Str()));
        PlayUpgradeAnim(enough && canPay, enough);
    } else {
        SetActiveOf(Slider, false);
        SetActive(MaxLv, true);
    }
}

void UnboxingCard::Clear() {
    CardInfo = Background1 = Background2 = Background3 = Background4 = Background5 = nullptr;
    CardTitle = AffectText = FragmentsCountsText = CardLevel = CurrencyTitle = CurrencyCount = CardCount =
        nullptr;
    CardBigIcon = AffectSmallIcon = Glow = CurrencyBigIcon = nullptr;
    Slider = BlueSlider = nullptr;
    CardCantUpgradeIcon = CardCanUpgradeIcon = CurrencyInfo = IsNewFlag = MaxLv = nullptr;
}

// ---- UnboxingOpenView ----

void UnboxingOpenView::DescribeFields(plat::FieldList<UnboxingOpenView>& f) {
    f.Field("UnboxingOpenCell", &UnboxingOpenView::UnboxingOpenCell)
        .Field("CounterBackground", &UnboxingOpenView::CounterBackground)
        .Field("CounterText", &UnboxingOpenView::CounterText)
        .Field("BtnAction", &UnboxingOpenView::BtnAction)
        .Field("SkipBtn", &UnboxingOpenView::SkipBtn)
        .Field("chest_firstopen", &UnboxingOpenView::chest_firstopen)
        .Field("chest_nextopen", &UnboxingOpenView::chest_nextopen);
}

// The opener's plain data is moved into the base part of a panel record, because the kit passes
// records as PanelData; TakeRecord casts it back in OnInit.
UnboxingOpenView* UnboxingOpenView::Open(UnboxingOpenViewData data, plat::PanelLevel level) {
    auto record = std::make_shared<UnboxingOpenViewRecord>();
    static_cast<UnboxingOpenViewData&>(*record) = std::move(data);
    return plat::PanelKit::OpenPanel<UnboxingOpenView>(level, record);
}

void UnboxingOpenView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(BtnAction, [this] { OnBtnActionClick(); });
    OnClick(SkipBtn, [this] { OnSkipBtnClick(); });
}

// Draws the current reward before any tap. With no rewards it hides the cell and the counter and
// leaves the panel open; the first tap then finds index 0 not below count 0 and closes it.
void UnboxingOpenView::OnShow() {
    UpdateMain();
    if (Data().Rewards.empty()) {
        if (UnboxingCard* cell = UnboxingOpenCell.Get()) cell->gameObject()->SetActive(false);
        if (plat::GameObject* counter = CounterBackground.Get()) counter->SetActive(false);
        return;
    }
    UpdateCell(Data().RewardIndex);
}

// Shows how many rewards follow the current one: of 3 rewards, index 0 gives "2" and index 2 gives
// "0" with the counter hidden. Past the end it changes nothing, so no negative number appears.
void UnboxingOpenView::UpdateMain() {
    const int count = static_cast<int>(Data().Rewards.size());
    const int index = Data().RewardIndex;
    if (index >= count) return;
    SetText(CounterText, fmt::format("{}", count - 1 - index));
    if (index >= count - 1) SetActive(CounterBackground, false);
}

void UnboxingOpenView::UpdateCell(int index) {
    const auto& rewards = Data().Rewards;
    if (index < 0 || index >= static_cast<int>(rewards.size())) return;
    if (UnboxingCard* cell = UnboxingOpenCell.Get()) cell->UpdateView(rewards[static_cast<size_t>(index)]);
}

// RewardIndex is the reward this tap reveals, and one past the last means done. From 0 with 3
// rewards, taps one to three reveal 0, 1 and 2, and the fourth closes the panel. The first tap
// redraws the card OnShow already drew and adds its feedback.
void UnboxingOpenView::OnBtnActionClick() {
    const int count = static_cast<int>(Data().Rewards.size());
    if (Data().RewardIndex >= count) {
        CloseSelf();
        return;
    }
    for (auto* fb : {chest_firstopen.Get(), chest_nextopen.Get()})
        if (fb) fb->Stop();
    // Taken before the branch, so each tap that reveals a reward cancels a delayed update still
    // waiting from the one before.
    const int tap = ++cellTween;
    UpdateMain();
    const int index = Data().RewardIndex;
    if (index == 0) {
        UpdateCell(0);
        if (auto* fb = chest_firstopen.Get()) fb->Play();
    } else {
        if (auto* fb = chest_nextopen.Get()) fb->Play();
        // The panel may close or go away during the delay, so the callback holds a Ref and checks
        // it instead of using this. The index is captured by value because RewardIndex moves on
        // below.
        plat::Ref<plat::UIPanel> self(this);
        plat::DelayedActions::Run(NextCardDelay, gameObject()->GetHandle(), [self, tap, index] {
            auto* view = dynamic_cast<UnboxingOpenView*>(self.Get());
            if (view && !view->isClosing() && view->cellTween == tap) view->UpdateCell(index);
        });
    }
    // Advances at once, not when the delayed card appears. If taps for rewards 1 and 2 come 0.1 s
    // apart, the update for 1 finds cellTween changed and only reward 2 is drawn; reward 1 still
    // reaches the list.
    Data().RewardIndex += 1;
}

void UnboxingOpenView::OnSkipBtnClick() {
    // The size is made signed before subtracting, so an empty list gives -1, which max raises to
    // 0, rather than a huge unsigned value.
    Data().RewardIndex = std::max(0, static_cast<int>(Data().Rewards.size()) - 1);
    CloseSelf();
}

// Both ways of closing end here, so the list is told whether the player skipped or tapped through.
// The record must still be held: after ClearUIComponents, Data() would make an empty one and the
// list would receive no rewards.
void UnboxingOpenView::OnHide() {
    ++cellTween;
    plat::EventBus::Send(Messages::ShowUnboxingListMsg{Data().Rewards});
}

void UnboxingOpenView::ClearUIComponents() {
    UnboxingOpenCell = nullptr;
    CounterBackground = nullptr;
    CounterText = nullptr;
    BtnAction = SkipBtn = nullptr;
    chest_firstopen = chest_nextopen = nullptr;
    View::ClearUIComponents();
}

// ---- UnboxingListView ----

void UnboxingListView::DescribeFields(plat::FieldList<UnboxingListView>& f) {
    f.Field("Container", &UnboxingListView::Container)
        .Field("BtnClose", &UnboxingListView::BtnClose)
        .Field("click_fb", &UnboxingListView::click_fb);
}

UnboxingListView* UnboxingListView::Open(UnboxingListViewData data, plat::PanelLevel level) {
    auto record = std::make_shared<UnboxingListViewRecord>();
    static_cast<UnboxingListViewData&>(*record) = std::move(data);
    return plat::PanelKit::OpenPanel<UnboxingListView>(level, record);
}

void UnboxingListView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(BtnClose, [this] { CloseSelf(); });
    Follow<Messages::ShowUnboxingListMsg>(
        [this](const Messages::ShowUnboxingListMsg& m) { OnUnboxingListShow(m.Rewards); });
}

// The binder is built on the first message only. Its data function reads the record at each
// refresh, so a later message needs just the new rewards and UpdateUI.
void UnboxingListView::OnUnboxingListShow(const std::vector<RuntimeReward>& rewards) {
    Data().Rewards = rewards;
    if (!viewBinder) {
        // Kept in a member so that the template whose root the binder is given stays alive after
        // this call.
        cellTemplate_ = ResourceLoader::Require(ResourceLoader::LoadPrefab(kPackage, CellLocation), kPackage,
                                                CellLocation);
        viewBinder.emplace();
        viewBinder->WithData([this] { return Data().Rewards; })
            .WithItemTemplate(cellTemplate_->Root())
            .WithContent(Container.Get())
            .WithDataViewBinder([](UnboxingCard* cell, const RuntimeReward& reward, int) {
                cell->UpdateView(reward);
                return cell;
            });
    }
    if (auto* fb = click_fb.Get()) fb->Play();
    viewBinder->UpdateUI();
}

void UnboxingListView::OnHide() {
    if (settled_) return;
    // Set before the command and the callbacks run, so a second OnHide, even one they cause,
    // cannot grant the rewards twice.
    settled_ = true;
    if (Data().ApplyRewardsOnComplete) {
        // Sent before the opener's completion, and GameScreens is told last, so whatever it opens
        // next comes after that completion.
        ApplyRewardCmd apply;
        apply.Rewards = Data().Rewards;
        RuntimeApp::Instance().SendCommand(apply);
    }
    Run(Data().OnComplete);
    if (GameScreens* screens = GameScreens::Current()) screens->OnRevealListClosed();
}

void UnboxingListView::ClearUIComponents() {
    // The binder's data function captures this and reads the record, so it goes before the base
    // drops that record.
    viewBinder.reset();
    Container = nullptr;
    BtnClose = nullptr;
    click_fb = nullptr;
    View::ClearUIComponents();
}

}  // namespace ore
