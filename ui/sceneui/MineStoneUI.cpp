/*
 * Writes a stone's picture, rank and countdown into the template's references, skipping those that
 * are missing. The countdown is worked out and formatted by MineralUI's static helpers, so a
 * change there changes stones as well as ores.
 */
#include "ui/sceneui/MineStoneUI.hpp"

#include "ui/sceneui/MineralUI.hpp"

namespace ore {

void MineStoneUI::SetImage(const std::optional<plat::Sprite>& sprite) {
    for (const plat::Ref<plat::Image>& ref : ImgMine) {
        if (plat::Image* image = ref.Get()) image->SetSprite(sprite);
    }
}

// Unlike MineralUI::SetStatic this leaves _Static alone; only _Dynamic tells the two states apart.
void MineStoneUI::SetStatic() {
    if (plat::GameObject* d = _Dynamic.Get()) d->SetActive(false);
}

void MineStoneUI::SetDynamic() {
    if (plat::GameObject* d = _Dynamic.Get()) d->SetActive(true);
}

void MineStoneUI::UpdateLv(int rank) {
    if (plat::Label* t = TxtRank.Get()) t->SetText(std::to_string(rank));
}

void MineStoneUI::UpdateCountdown(float hp, float maxHp, float totalAttack) {
    MineralUI::ShowCountdown(MineralUI::ComputeCountdown(hp, maxHp, totalAttack), PBCountdown.Get(),
                             TxtCountdown.Get());
}

}  // namespace ore
