/*
 * Turns hit points and attack into a whole-second countdown, writes it to a bar and a label, and
 * switches between the widget's two looks. Computing and showing are separate static steps, so
 * MineStoneUI can run them with its own references.
 */
#include "ui/sceneui/MineralUI.hpp"

#include "framework/core/TimeExtensions.hpp"

#include <algorithm>
#include <cmath>

namespace ore {

namespace {

void SetActive(const plat::Ref<plat::GameObject>& g, bool on) {
    if (plat::GameObject* o = g.Get()) o->SetActive(on);
}

// Rounds up, so any fraction of a second left still counts as 1, and negative values give 0. The
// negated test also catches NaN, which a plain >= would let through to the cast. The limit is the
// largest float below 2^31, so the cast fits an int.
int WholeSeconds(float v) {
    // A non-finite or huge value (broken hit points) shows as the largest count rather than undefined.
    if (!(v < 2147483520.0f)) return std::isnan(v) ? 0 : 2147483520;
    return std::max(0, static_cast<int>(std::ceil(v)));
}

}  // namespace

MineralUI::Countdown MineralUI::ComputeCountdown(float hp, float maxHp, float totalAttack) {
    const float t = std::max(1.0f, totalAttack);
    Countdown c;
    // With hp 7000, maxHp 18000 and attack 50 this gives 2.33, rounded up to 3, against a full 6,
    // so the fill is 0.5. The fill uses the rounded seconds and so moves in step with the label.
    c.seconds = WholeSeconds(hp / 60.0f / t);
    const int full = WholeSeconds(maxHp / 60.0f / t);
    c.fill = full > 0 ? static_cast<float>(c.seconds) / static_cast<float>(full) : 0.0f;
    return c;
}

void MineralUI::ShowCountdown(const Countdown& c, plat::Image* bar, plat::Label* text) {
    if (bar) bar->SetFillAmount(c.fill);
    if (text) text->SetText(TimeExtensions::FormatHMMS(static_cast<float>(c.seconds)));
}

void MineralUI::SetStatic() {
    SetActive(_Static, true);
    SetActive(_Dynamic, false);
}

void MineralUI::SetDynamic() {
    SetActive(_Static, false);
    SetActive(_Dynamic, true);
}

void MineralUI::Hide() {
    SetActive(_Static, false);
    SetActive(_Dynamic, false);
}

void MineralUI::UpdateLv(int rank) {
    if (plat::Label* t = _TxtRankStatic.Get()) t->SetText(std::to_string(rank));
    if (plat::Label* t = _TxtRankDynamic.Get()) t->SetText(std::to_string(rank));
}

void MineralUI::UpdateCountdown(float hp, float maxHp, float totalAttack) {
    ShowCountdown(ComputeCountdown(hp, maxHp, totalAttack), _PBCountdown.Get(), _TxtCountdown.Get());
}

}  // namespace ore
