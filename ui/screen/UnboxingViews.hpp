#pragma once
// The reward reveal: openers open UnboxingListView first and UnboxingOpenView second, at the same level
// (Dialog; View for a mineshaft launch), so the reveal lies over the list (GameScreens queues a second pair
// behind the first).
//
// UnboxingOpenView shows the rewards one per tap in its cell: the first face up at once, each later one 0.3 s
// after its tap (a pending delayed update is dropped by the next tap, so fast taps never show an older reward
// after a newer one). The counter shows how many stay hidden behind the current one and hides at the last.
// A tap after the last reward, or Skip, closes it; closing announces ShowUnboxingListMsg with every reward.
// Each reveal plays its feedback (chest_firstopen for the first, chest_nextopen for the later ones, after
// stopping both); the list plays click_fb when it fills.
// An empty reward list shows no card and closes on the first tap.
// UnboxingListView fills its list from that message (cells of UnboxingListCell, one UnboxingCard each).
// Closing it applies the rewards (ApplyRewardCmd) unless the opener applies them itself
// (ApplyRewardsOnComplete false), then runs the opener's completion; each list does this once.
//
// UnboxingCard draws one reward: coins, gems and items (1, 2, 6) as a resource view, cards (5) as a card view
// with the fragment bars at (revealed + held) / cost, "LEVEL {n}", "x{n}", the upgrade marks from the
// fragments already held, and MaxLv at the top level. Any other reward type is the opener's error
// ("非法资源类型: {0}"). Main thread only.
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/commands/ScreenService.hpp"
#include "ui/lists/ListViewBinder.hpp"
#include "ui/screen/View.hpp"
#include "ui/widgets/ProgressBar.hpp"

#include <memory>
#include <optional>

namespace ore {

class UnboxingCard : public plat::UIElement {
public:
    plat::Ref<plat::GameObject> CardInfo, Background1, Background2, Background3, Background4, Background5;
    plat::Ref<plat::Label> CardTitle;
    plat::Ref<plat::Image> CardBigIcon, AffectSmallIcon;
    plat::Ref<plat::Label> AffectText;
    plat::Ref<ProgressBar> Slider, BlueSlider;
    plat::Ref<plat::Image> Glow;
    plat::Ref<plat::GameObject> CardCantUpgradeIcon, CardCanUpgradeIcon;
    plat::Ref<plat::Label> FragmentsCountsText, CardLevel;
    plat::Ref<plat::GameObject> CurrencyInfo;
    plat::Ref<plat::Label> CurrencyTitle;
    plat::Ref<plat::Image> CurrencyBigIcon;
    plat::Ref<plat::Label> CurrencyCount;
    plat::Ref<plat::GameObject> IsNewFlag;
    plat::Ref<plat::Label> CardCount;
    plat::Ref<plat::GameObject> MaxLv;

    static void DescribeFields(plat::FieldList<UnboxingCard>& f);
    std::string ComponentName() const override { return "UnboxingCard"; }

    void UpdateView(const RuntimeReward& reward);
    static bool IsResourceInfo(int32_t type);
    static bool IsCustomResourceInfo(int32_t type) { return type == 6; }
    void SetQuality(int32_t quality);
    // The upgrade mark's animation ("Show" when the card can level up, else "Idle"), when the card can grow.
    void PlayUpgradeAnim(bool canLvUp, bool canCardUp);
    void Clear();
    void OnBeforeDestroy() override {}

    // The state PlayUpgradeAnim last asked of the upgrade mark ("" before any).
    const std::string& UpgradeAnimState() const { return upgradeAnim_; }

private:
    void ShowResource(const RuntimeReward& reward);
    void ShowCard(const RuntimeReward& reward);
    std::string upgradeAnim_;
};

// The records, as panel records (the commands fill the state's plain records).
struct UnboxingOpenViewRecord : plat::PanelData, UnboxingOpenViewData {};
struct UnboxingListViewRecord : plat::PanelData, UnboxingListViewData {};

class UnboxingOpenView : public View<UnboxingOpenViewRecord> {
public:
    static constexpr const char* Name = "UnboxingOpenView";
    static constexpr float NextCardDelay = 0.3f;

    plat::Ref<UnboxingCard> UnboxingOpenCell;
    plat::Ref<plat::GameObject> CounterBackground;
    plat::Ref<plat::Label> CounterText;
    plat::Ref<plat::Button> BtnAction, SkipBtn;
    plat::Ref<plat::FeedbackPlayer> chest_firstopen, chest_nextopen;
    static void DescribeFields(plat::FieldList<UnboxingOpenView>& f);

    static UnboxingOpenView* Open(UnboxingOpenViewData data, plat::PanelLevel level);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override;
    void OnHide() override;
    void OnClose() override {}
    void ClearUIComponents() override;

    void OnBtnActionClick();
    void OnSkipBtnClick();
    void UpdateMain();

private:
    void UpdateCell(int index);
    // Bumped by every tap: a delayed card update of an older tap finds it changed and does nothing.
    int cellTween = 0;
};

class UnboxingListView : public View<UnboxingListViewRecord> {
public:
    static constexpr const char* Name = "UnboxingListView";
    static constexpr const char* CellLocation =
        "Assets/MorvaneAssets/Modules/GUI/Unboxing/Prefabs/Cells/UnboxingListCell";

    plat::Ref<plat::RectTransform> Container;
    plat::Ref<plat::Button> BtnClose;
    plat::Ref<plat::FeedbackPlayer> click_fb;
    static void DescribeFields(plat::FieldList<UnboxingListView>& f);

    static UnboxingListView* Open(UnboxingListViewData data, plat::PanelLevel level);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override {}
    void OnHide() override;
    void OnClose() override {}
    void ClearUIComponents() override;

    void OnUnboxingListShow(const std::vector<RuntimeReward>& rewards);

private:
    std::optional<ListViewBinder<RuntimeReward, UnboxingCard>> viewBinder;
    std::shared_ptr<plat::Template> cellTemplate_;
    bool settled_ = false;
};

}  // namespace ore
