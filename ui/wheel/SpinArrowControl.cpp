/*
 * Turns the rotor's angle into pointer clashes by polling: Update compares the gap under the
 * pointer with that of the previous frame and fires the trigger when they differ.
 */
#include "ui/wheel/SpinArrowControl.hpp"

#include <cmath>

#include "platform/core/Time.hpp"

namespace ore {

namespace {
// Which gap between two pegs an angle lies in.
int Gap(float degrees) {
    // At 10 degrees this gives 0, at 30 it gives 1, and at 350 the modulo brings 8 back to 0.
    return static_cast<int>(std::floor((degrees + 22.5f) / 45.0f)) % 8;
}
}  // namespace

void SpinArrowControl::Update() {
    if (clashLeft_ > 0) {
        clashLeft_ -= plat::Time::deltaTime();
        if (clashLeft_ <= 0) OnTriggerExit();
    }
    const SpinWheelControl* wheel = Wheel.Get();
    if (!wheel) return;
    const float angle = wheel->Angle();
    // The negative start value keeps the first frame from counting as a clash.
    if (lastAngle_ >= 0 && Gap(angle) != Gap(lastAngle_)) OnTriggerEnter();
    lastAngle_ = angle;
}

void SpinArrowControl::OnTriggerEnter() {
    if (IsPlaying) return;
    IsPlaying = true;
    ++Clashes;
    clashLeft_ = ClashSeconds;
    transform()->SetLocalEulerAngles({0, 0, 14});  // "Clash": the pointer is knocked aside
    if (auto* fb = TriggerFB.Get()) fb->Play();
}

void SpinArrowControl::OnTriggerExit() {
    IsPlaying = false;
    clashLeft_ = 0;
    transform()->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace ore
