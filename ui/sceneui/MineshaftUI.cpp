/*
 * Switches the mineshaft widget between its looks and passes icon, bonus and affordability on to
 * the parts the template has.
 */
#include "ui/sceneui/MineshaftUI.hpp"

namespace ore {

namespace {
void Show(const plat::Ref<plat::GameObject>& g, bool on) {
    if (plat::GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

// The other look goes off first, so the switch itself never has both on.
void MineshaftUI::SetUnlocked() {
    Show(_Ready, false);
    Show(_Unlocked, true);
}

void MineshaftUI::SetReady() {
    Show(_Unlocked, false);
    Show(_Ready, true);
}

// The base call must stay qualified, or this method would call itself without end.
void MineshaftUI::InitActivated(bool affordable) {
    BuildingSceneUI::InitActivated(affordable);
    if (plat::Button* b = BtnAction.Get()) b->SetInteractable(affordable);
}

void MineshaftUI::SetProductIcon(std::optional<plat::Sprite> sprite) {
    if (plat::Image* i = _ProductIcon.Get()) i->SetSprite(std::move(sprite));
}

void MineshaftUI::SetAdBonus(bool on) {
    Show(AdsBonus, on);
}

}  // namespace ore
