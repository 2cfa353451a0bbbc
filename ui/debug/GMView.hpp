#pragma once
// GMView (View): the test panel for jumping to any chapter and level and granting currencies, items, cards,
// miners and barrels. It is built only into builds made for testing (the ORE_DEBUG_PANEL configuration and
// the test programs); the release game has neither the panel nor a way to it. Bad input is written to the
// error log (in Chinese, as the designers read it) and changes nothing.
//
// - Jump: whole numbers, not negative, the level below the chapter's level count: the door bonuses are
//   undone, chapter and level set, segment, summon count and unit count zeroed, the building records cleared
//   and saved, the grid cleared, the new level's building records created, and the level reloaded (through
//   the reload the world registers with SetReloadGame).
// - Item: "any,id,count" (full-width commas too); coins, gems, piggy gems (capped at the full bank) as big
//   numbers; a card's level (capped at its ladder) and fragments; a miner barrel of a level (within the unit
//   limit); a green (free summon) and a golden (delivery) barrel.
#include "platform/ui/InputField.hpp"
#include "ui/screen/View.hpp"

#include <functional>

namespace ore {

struct GMViewData : plat::PanelData {};

class GMView : public View<GMViewData> {
public:
    static constexpr const char* Name = "GMView";

    plat::Ref<plat::InputField> InputField_Chapters, InputField_Levels, InputField_Props, InputField_Coins,
        InputField_Gems, InputField_PiggyGems, InputField_Cards_Id, InputField_Cards_Level,
        InputField_Cards_Count, InputField_Roles_Level;
    plat::Ref<plat::Button> BtnAction_ChapterLevels, BtnAction_Props, BtnAction_Coins, BtnAction_Gems,
        BtnAction_PiggyGems, BtnAction_Cards, BtnAction_Roles, BtnAction_GreenBarrel, BtnAction_GoldenBarrel,
        BtnClose;
    static void DescribeFields(plat::FieldList<GMView>& f);

    // The world's level reload (GamePlayManager::ForceLoadGame); until one is set a jump only logs.
    static void SetReloadGame(std::function<void()> reload);

    void OnInit(const plat::PanelDataPtr& data) override;
    void ClearUIComponents() override;

    void OnBtnChapterLevelsClick();
    void OnBtnPropsClick();
    void OnBtnCoinsClick();
    void OnBtnGemsClick();
    void OnBtnPiggyGemsClick();
    void OnBtnCardsClick();
    void OnBtnRolesClick();
    void OnBtnGreenBarrelClick();
    void OnBtnGoldenBarrelClick();

protected:
    void Awake() override;
};

// Registers the panel for the panel kit (opened by name "GMView" at View) and installs the game's ways to it
// (the hub's debug button and key G, DebugPanelEntry).
void RegisterDebugPanel();

}  // namespace ore
