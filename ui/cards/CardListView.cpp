/*
 * Splits the card table into groups held in the view's record and draws them through one shared
 * list binder. UpdateData fills the record and UpdateView only reads it, so data must be computed
 * before each draw: OnInit computes, OnOpen draws, and an upgrade message does both in that order.
 * The adjust button recomputes nothing and only switches which prepared lists are visible. The
 * help panel at the end holds no state and just closes itself.
 */
#include "ui/cards/CardListView.hpp"

#include "config/Benrow.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "state/Messages.hpp"
#include "state/rules/CardHandler.hpp"
#include "ui/cards/CardTerms.hpp"
#include "ui/shop/UiBits.hpp"

#include <fmt/format.h>

namespace ore {

void CardListView::DescribeFields(plat::FieldList<CardListView>& f) {
    using C = CardListView;
    f.Field("CommonTopHUD", &C::CommonTopHUD)
        .Field("CardPromptBtn", &C::CardPromptBtn)
        .Field("CloseBtn", &C::CloseBtn)
        .Field("AdjustBtn", &C::AdjustBtn)
        .Field("CardList", &C::CardList)
        .Field("FoundTitle", &C::FoundTitle)
        .Field("FoundList", &C::FoundList)
        .Field("NotFoundList", &C::NotFoundList)
        .Field("LockedList", &C::LockedList)
        .Field("UpgradeCardList", &C::UpgradeCardList)
        .Field("UpgradeContent", &C::UpgradeContent)
        .Field("NoCardsBox", &C::NoCardsBox);
}

// Chained assignments work only between references of one type, hence one line per type. The base
// class clears its own part last.
void CardListView::ClearUIComponents() {
    CommonTopHUD = nullptr;
    CardPromptBtn = CloseBtn = AdjustBtn = nullptr;
    CardList = UpgradeCardList = NoCardsBox = nullptr;
    FoundTitle = nullptr;
    FoundList = NotFoundList = LockedList = UpgradeContent = nullptr;
    View::ClearUIComponents();
}

// The record is taken first because UpdateData writes into it through Data().
void CardListView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CardPromptBtn, [] {
        plat::PanelKit::OpenPanel<CardFunctionDetailsView>(plat::PanelLevel::Dialog,
                                                           std::make_shared<CardFunctionDetailsViewData>());
    });
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(AdjustBtn, [this] { OnAdjustBtnClick(); });
    Follow<Messages::UpgradeCardMsg>([this](const Messages::UpgradeCardMsg&) {
        UpdateData();
        UpdateView();
    });
    UpdateData();
}

// Found, not found and locked are disjoint and together cover every table row; the upgradeable
// group is a subset of found. With 10 rows, 2 locked and 5 found, 2 of them payable, the sizes are
// 5, 3, 2 and 2.
void CardListView::UpdateData() {
    CardListViewData& d = Data();
    d.FoundCardData.clear();
    d.NoFoundCardData.clear();
    d.LockCardData.clear();
    d.UpgradeCardData.clear();
    for (const auto& row : Benrow::Tables()->TbCardMould()->DataList()) {
        const CardData card = CardHandler::Instance().GetCard(row->Id);
        const CardTerms t = CardTerms::Of(card);
        // The lock is tested before found, so a card for which IsLocked holds never reaches the
        // found or upgradeable lists.
        if (t.IsLocked()) {
            d.LockCardData.push_back(card);
        } else if (card.IsFound()) {
            d.FoundCardData.push_back(card);
            if (t.CanPayNow()) d.UpgradeCardData.push_back(card);
        } else {
            d.NoFoundCardData.push_back(card);
        }
    }
}

void CardListView::OnOpen(const plat::PanelDataPtr&) {
    if (ore::CommonTopHUD* hud = CommonTopHUD.Get()) hud->UpdateUI();
    UpdateView();
}

void CardListView::UpdateView() {
    // The total counts locked cards too: 5 found of 10 rows reads "5/10".
    uibits::SetText(FoundTitle, fmt::format("{}/{}", Data().FoundCardData.size(),
                                            Benrow::Tables()->TbCardMould()->DataList().size()));
    // The template and binder are set up on the first draw and reused by later ones; the template
    // stays in a member because the binder is given its root.
    if (!m_ViewBinder) {
        m_CellTemplate = ResourceLoader::Require(ResourceLoader::LoadPrefab(uibits::kPackage, CellLocation),
                                                 uibits::kPackage, CellLocation);
        m_ViewBinder.emplace();
        m_ViewBinder
            ->WithData([this] {
                // Groups pair with the WithContent parents by position, so both lists must keep
                // the same order.
                const CardListViewData& d = Data();
                return std::vector<std::vector<CardData>>{d.FoundCardData, d.NoFoundCardData, d.LockCardData,
                                                          d.UpgradeCardData};
            })
            .WithContent({FoundList.Get(), NotFoundList.Get(), LockedList.Get(), UpgradeContent.Get()})
            .WithItemTemplate(m_CellTemplate->Root())
            .WithAsyncUpdate(true, 5)
            .WithRoutineRunner(this)
            .WithDataViewBinder([](BackPackCardInfo* cell, const CardData& card, int) {
                cell->UpdateView(card);
                return cell;
            });
    }
    m_ViewBinder->UpdateUI();
    // An empty group takes no room in the list.
    const CardListViewData& d = Data();
    // UpgradeContent is left out here, since the adjust button controls whether the upgradeable
    // list shows.
    if (plat::Transform* t = FoundList.Get()) t->gameObject()->SetActive(!d.FoundCardData.empty());
    if (plat::Transform* t = NotFoundList.Get()) t->gameObject()->SetActive(!d.NoFoundCardData.empty());
    if (plat::Transform* t = LockedList.Get()) t->gameObject()->SetActive(!d.LockCardData.empty());
}

// The mode is not stored but read from whether CardList is active. A missing switch component
// skips only the button's look; the lists still toggle.
void CardListView::OnAdjustBtnClick() {
    auto* sw = AdjustBtn ? AdjustBtn->gameObject()->GetComponent<SpriteSwitchButton>() : nullptr;
    plat::GameObject* list = CardList.Get();
    if (list && list->activeSelf()) {
        if (sw) sw->ChangeState(ButtonState::Highlight);
        list->SetActive(false);
        // Exactly one of the two is shown, so no earlier visibility carries over.
        const bool none = Data().UpgradeCardData.empty();
        uibits::Show(NoCardsBox, none);
        uibits::Show(UpgradeCardList, !none);
    } else {
        if (sw) sw->ChangeState(ButtonState::Active);
        uibits::Show(CardList, true);
        uibits::Show(NoCardsBox, false);
        uibits::Show(UpgradeCardList, false);
    }
}

void CardFunctionDetailsView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { CloseSelf(); });
    OnClick(FadeBtn, [this] { CloseSelf(); });
}

void CardFunctionDetailsView::ClearUIComponents() {
    FadeBtn = CloseBtn = nullptr;
    View::ClearUIComponents();
}

}  // namespace ore
