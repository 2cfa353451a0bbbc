#pragma once
// The card collection (CardListView, Single mode at View). Every card of the card table, in table order, is
// sorted into found, not found and locked (not found and behind a mine level); the found cards whose next
// upgrade can be paid now also form the upgradeable group, which AdjustBtn shows in place of the full list
// (NoCardsBox when it is empty; pressed again, back to the full list). FoundTitle reads "{found}/{all}". The
// lists live in the record (always emptied before they are filled) and are rebuilt, and the cells redrawn, on
// every card upgrade while the screen exists. Cells ("CardListCell") are filled five a frame.
//
// Also here: the help panel CardFunctionDetailsView (Dialog; its close and background buttons close it), and
// two template screens with empty records that nothing opens (CardUnlockedView, CardUpgradeIntroductionView).
#include "platform/scene/Template.hpp"
#include "platform/ui/Label.hpp"
#include "ui/cards/CardCells.hpp"
#include "ui/controls/StateSwitchButtons.hpp"
#include "ui/lists/MultiListViewBinder.hpp"
#include "ui/screen/View.hpp"
#include "ui/widgets/CommonTopHUD.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace ore {

struct CardListViewData : plat::PanelData {
    std::vector<CardData> FoundCardData;
    std::vector<CardData> NoFoundCardData;
    std::vector<CardData> LockCardData;
    std::vector<CardData> UpgradeCardData;
};

class CardListView : public View<CardListViewData> {
public:
    static constexpr const char* Name = "CardListView";
    static constexpr const char* CellLocation =
        "Assets/MorvaneAssets/Modules/GUI/Card/Prefabs/Cells/CardListCell";

    plat::Ref<ore::CommonTopHUD> CommonTopHUD;
    plat::Ref<plat::Button> CardPromptBtn, CloseBtn, AdjustBtn;
    plat::Ref<plat::GameObject> CardList;
    plat::Ref<plat::Label> FoundTitle;
    plat::Ref<plat::Transform> FoundList, NotFoundList, LockedList;
    plat::Ref<plat::GameObject> UpgradeCardList;
    plat::Ref<plat::Transform> UpgradeContent;
    plat::Ref<plat::GameObject> NoCardsBox;
    static void DescribeFields(plat::FieldList<CardListView>& f);

    void OnShow() override {}
    void OnHide() override {}
    void ClearUIComponents() override;
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void OnClose() override {}

    void UpdateData();
    void UpdateView();
    void OnAdjustBtnClick();

private:
    std::optional<MultiListViewBinder<CardData, BackPackCardInfo>> m_ViewBinder;
    std::shared_ptr<plat::Template> m_CellTemplate;
};

struct CardFunctionDetailsViewData : plat::PanelData {};
class CardFunctionDetailsView : public View<CardFunctionDetailsViewData> {
public:
    static constexpr const char* Name = "CardFunctionDetailsView";
    plat::Ref<plat::Button> FadeBtn, CloseBtn;
    static void DescribeFields(plat::FieldList<CardFunctionDetailsView>& f) {
        f.Field("FadeBtn", &CardFunctionDetailsView::FadeBtn)
            .Field("CloseBtn", &CardFunctionDetailsView::CloseBtn);
    }
    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
    void ClearUIComponents() override;
};

struct CardUnlockedViewData : plat::PanelData {};
class CardUnlockedView : public View<CardUnlockedViewData> {
public:
    static constexpr const char* Name = "CardUnlockedView";
    void OnInit(const plat::PanelDataPtr& data) override { TakeRecord(data); }
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
};

struct CardUpgradeIntroductionViewData : plat::PanelData {};
class CardUpgradeIntroductionView : public View<CardUpgradeIntroductionViewData> {
public:
    static constexpr const char* Name = "CardUpgradeIntroductionView";
    void OnInit(const plat::PanelDataPtr& data) override { TakeRecord(data); }
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
};

}  // namespace ore
