/*
 * Colours the rim lights from a state name and a clock that restarts with each new state,
 * redrawing on every update.
 */
#include "ui/wheel/SpinLightControl.hpp"

#include "platform/core/Time.hpp"

namespace ore {

void SpinLightControl::Play(std::string state) {
    state_ = std::move(state);
    clock_ = 0;
    Draw();
}

void SpinLightControl::Update() {
    clock_ += plat::Time::deltaTime();
    Draw();
}

void SpinLightControl::Draw() {
    // The floor of 0.01 prevents a division by zero.
    const int step = static_cast<int>(clock_ / std::max(ChaseSeconds, 0.01f));
    for (size_t i = 0; i < Lights.size(); ++i) {
        plat::Image* light = Lights[i].Get();
        if (!light) continue;
        bool lit = false;
        if (state_ == "Light") {
            lit = true;
        } else if (state_ == "Idle") {
            // Even and odd lights swap on each step; at step 1 indices 1, 3 and 5 are lit.
            lit = (static_cast<int>(i) + step) % 2 == 0;
        } else if (state_.rfind("Light", 0) == 0 && state_.size() > 5) {
            // "Light3" matches index 2, lit on even steps.
            lit = state_.substr(5) == std::to_string(i + 1) && step % 2 == 0;
        }
        light->color = lit ? LitColor : DarkColor;
    }
}

}  // namespace ore
