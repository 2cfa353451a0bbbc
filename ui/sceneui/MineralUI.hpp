#pragma once
// MineralUI: an ore's rank and, while miners dig it, its countdown: the seconds its hit points last at 60
// attack rounds a second against the miners' total attack (at least 1), and a filled image of those seconds
// over the seconds a full ore lasts. _Static shows while nobody digs, _Dynamic while someone does.
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "ui/sceneui/BaseSceneUI.hpp"

namespace ore {

class MineralUI : public BaseSceneUI<MineralUI> {
public:
    plat::Ref<plat::GameObject> _Static;
    plat::Ref<plat::GameObject> _Dynamic;
    plat::Ref<plat::Image> _PBCountdown;
    plat::Ref<plat::Label> _TxtRankStatic;
    plat::Ref<plat::Label> _TxtRankDynamic;
    plat::Ref<plat::Label> _TxtCountdown;

    static void DescribeFields(plat::FieldList<MineralUI>& f) {
        DescribeSceneUIFields(f);
        f.Field("_Static", &MineralUI::_Static)
            .Field("_Dynamic", &MineralUI::_Dynamic)
            .Field("_PBCountdown", &MineralUI::_PBCountdown)
            .Field("_TxtRankStatic", &MineralUI::_TxtRankStatic)
            .Field("_TxtRankDynamic", &MineralUI::_TxtRankDynamic)
            .Field("_TxtCountdown", &MineralUI::_TxtCountdown);
    }

    struct Countdown {
        int seconds = 0;
        float fill = 0;  // 0 when a full ore lasts no time
    };
    // In single precision, as the rounds are counted: seconds = ceil(hp / 60 / t), full = ceil(maxHp / 60 /
    // t), t = max(1, totalAttack).
    static Countdown ComputeCountdown(float hp, float maxHp, float totalAttack);
    // Shows a countdown on a filled image and a label (either may be missing).
    static void ShowCountdown(const Countdown& c, plat::Image* bar, plat::Label* text);

    void SetStatic();
    void SetDynamic();
    void Hide();
    void UpdateLv(int rank);
    void UpdateCountdown(float hp, float maxHp, float totalAttack);
};

}  // namespace ore
