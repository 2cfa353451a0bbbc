#pragma once
// MineStoneUI: a mineshaft stone's picture, rank and countdown (counted as for an ore, see MineralUI);
// _Dynamic shows while miners dig it.
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "ui/sceneui/BaseSceneUI.hpp"

#include <vector>

namespace ore {

class MineStoneUI : public BaseSceneUI<MineStoneUI> {
public:
    plat::Ref<plat::GameObject> _Static;  // not written
    plat::Ref<plat::GameObject> _Dynamic;
    std::vector<plat::Ref<plat::Image>> ImgMine;
    plat::Ref<plat::Image> PBCountdown;
    plat::Ref<plat::Label> TxtCountdown;
    plat::Ref<plat::Label> TxtRank;

    static void DescribeFields(plat::FieldList<MineStoneUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_Static", &MineStoneUI::_Static)
            .Field("_Dynamic", &MineStoneUI::_Dynamic)
            .Field("ImgMine", &MineStoneUI::ImgMine)
            .Field("PBCountdown", &MineStoneUI::PBCountdown)
            .Field("TxtCountdown", &MineStoneUI::TxtCountdown)
            .Field("TxtRank", &MineStoneUI::TxtRank);
    }

    void SetImage(const std::optional<plat::Sprite>& sprite);
    void SetStatic();
    void SetDynamic();
    void UpdateLv(int rank);
    void UpdateCountdown(float hp, float maxHp, float totalAttack);
};

}  // namespace ore
