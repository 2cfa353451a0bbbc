/*
 * Shows a number in a label above a unit, relying on BaseSceneUI for cloning and placement.
 */
#pragma once
// CharacterUI: a miner's level over the miner.
#include "platform/ui/Label.hpp"
#include "ui/sceneui/BaseSceneUI.hpp"

namespace ore {

class CharacterUI : public BaseSceneUI<CharacterUI> {
public:
    plat::Ref<plat::Label> _TxtRankStatic;

    static void DescribeFields(plat::FieldList<CharacterUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_TxtRankStatic", &CharacterUI::_TxtRankStatic);
    }

    // The level is written as given: 5 shows "5", with no offset or prefix.
    void UpdateLv(int level) {
        if (plat::Label* t = _TxtRankStatic.Get()) t->SetText(std::to_string(level));
    }
};

}  // namespace ore
