#pragma once
// MineshaftAutomationView (View, from the mineshaft's automation buttons): the automation card of a shaft
// against the card level the level layout asks for.
// - Shows the building (icon, name, a fixed line), the card (AutomationCardCell: icon, name, level), the
//   required level ("CARD\nLEVEL:{n}", red while the card is below it, with its tick once reached), the
//   quality names and the one frame of the card's quality, and, for a found card, the current and next bonus
//   ("x{value}"), the two costs (red when short) and the item's icon; a card not found yet shows its first
//   level's bonus instead and no upgrade.
// - AutoMateBtn shows once the card has the required level and the shaft is not automated; UpgradeBtn shows
//   for a found card below the required level or on an automated shaft, never at the card's last level.
// - Upgrade: with the cost met, UpgradeCardCmd, the card re-read and redrawn, and the result
// (CardUpgradeView,
//   Dialog); otherwise the missing resources (the card's experience first, then the item) go to
//   CardNeedResourceView (View), whose completion re-reads and redraws. OnUpgradeComplete runs last either
//   way.
// - Mount: MateCardToBuildMsg {1, 1, 1}, "AutomaticMineshafts()" raised with the button's position, the
//   opener's OnMateComplete, then the screen closes.
// - The double-profit offer as on the preview. CloseBtn and FadeBtn close.
#include "config/CardTables.hpp"
#include "config/ValueRecords.hpp"
#include "platform/render/Color.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "state/RuntimeRecords.hpp"
#include "state/SavedRecords.hpp"
#include "ui/screen/View.hpp"
#include "ui/widgets/CommonTopHUD.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace ore {

struct BuildingMould;

struct MineshaftAutomationViewData : plat::PanelData {
    CardData CardInfoData;
    CardUnit m_CardUnit;
    std::shared_ptr<const BuildingMould> BuildMould;
    bool IsAuto = false;
    std::function<void()> OnUpgradeComplete;
    std::function<void()> OnMateComplete;
};

// The card of the automation screen: its icon, name and level.
class AutomationCardCell : public plat::Component {
public:
    plat::Ref<plat::Image> CardIcon;
    plat::Ref<plat::Label> CardName, CardLv;
    static void DescribeFields(plat::FieldList<AutomationCardCell>& f) {
        f.Field("CardIcon", &AutomationCardCell::CardIcon)
            .Field("CardName", &AutomationCardCell::CardName)
            .Field("CardLv", &AutomationCardCell::CardLv);
    }
    void UpdateView(const CardData& card);
};

class MineshaftAutomationView : public View<MineshaftAutomationViewData> {
public:
    static constexpr const char* Name = "MineshaftAutomationView";
    static constexpr plat::Color colorWhite{1, 1, 1, 1};
    static constexpr plat::Color colorRed{0.9529412f, 0.28627452f, 0.33333334f, 1};

    plat::Ref<plat::Button> FadeBtn, CloseBtn, UpgradeBtn, AutoMateBtn, DoubleIncomeBtn;
    plat::Ref<plat::Image> StoneImage, CostIcon1, CostIcon2;
    plat::Ref<plat::Label> Stonename, StoneDesc, CardLevel, ShortCardName, CurrentCardValue, NextCardValue,
        NotFoundDataContent, CostText1, CostText2;
    plat::Ref<plat::Label> Quality1Text, Quality2Text, Quality4Text, Quality5Text, Quality6Text;
    plat::Ref<plat::GameObject> CardIconBlue, CardIconCyan, CardIconGreen, CardIconOrange, CardIconPurple;
    plat::Ref<plat::GameObject> CompleteTick1, CompleteTick2, FoundDataContent, DoubleIncomeBox;
    plat::Ref<AutomationCardCell> MineshaftAutomationCell;
    plat::Ref<ore::CommonTopHUD> CommonTopHUD;
    static void DescribeFields(plat::FieldList<MineshaftAutomationView>& f) {
        using V = MineshaftAutomationView;
        f.Field("FadeBtn", &V::FadeBtn)
            .Field("CommonTopHUD", &V::CommonTopHUD)
            .Field("StoneImage", &V::StoneImage)
            .Field("Stonename", &V::Stonename)
            .Field("StoneDesc", &V::StoneDesc)
            .Field("CardIconBlue", &V::CardIconBlue)
            .Field("Quality1Text", &V::Quality1Text)
            .Field("CardIconCyan", &V::CardIconCyan)
            .Field("Quality4Text", &V::Quality4Text)
            .Field("CardIconGreen", &V::CardIconGreen)
            .Field("Quality2Text", &V::Quality2Text)
            .Field("CardIconOrange", &V::CardIconOrange)
            .Field("Quality5Text", &V::Quality5Text)
            .Field("CardIconPurple", &V::CardIconPurple)
            .Field("Quality6Text", &V::Quality6Text)
            .Field("CompleteTick1", &V::CompleteTick1)
            .Field("CardLevel", &V::CardLevel)
            .Field("CompleteTick2", &V::CompleteTick2)
            .Field("MineshaftAutomationCell", &V::MineshaftAutomationCell)
            .Field("CloseBtn", &V::CloseBtn)
            .Field("ShortCardName", &V::ShortCardName)
            .Field("FoundDataContent", &V::FoundDataContent)
            .Field("CurrentCardValue", &V::CurrentCardValue)
            .Field("NextCardValue", &V::NextCardValue)
            .Field("NotFoundDataContent", &V::NotFoundDataContent)
            .Field("UpgradeBtn", &V::UpgradeBtn)
            .Field("CostIcon1", &V::CostIcon1)
            .Field("CostText1", &V::CostText1)
            .Field("CostIcon2", &V::CostIcon2)
            .Field("CostText2", &V::CostText2)
            .Field("AutoMateBtn", &V::AutoMateBtn)
            .Field("DoubleIncomeBox", &V::DoubleIncomeBox)
            .Field("DoubleIncomeBtn", &V::DoubleIncomeBtn);
    }

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr&) override;
    void ClearUIComponents() override;
    void UpdateView();
    void OnUpgradeBtnClick();
    void OnAutoMateBtnClick();

    bool CanLvUp() const { return _canLvUp; }
    const std::vector<RuntimeReward>& CostList() const { return _costList; }

private:
    void OnDifferStateActive();
    void CalcLevelState();
    void OncompleteRefresh();

    bool _canLvUp = false;
    std::vector<RuntimeReward> _costList;
};

}  // namespace ore
