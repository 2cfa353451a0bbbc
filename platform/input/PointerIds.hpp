#pragma once
// What PlatformEvent::button means for pointer events. The game is played with one pointer: the primary
// pointer is button 0, which is the left mouse button or the first finger on the screen. Other mouse buttons
// are 1 (right) and 2 (middle); a second, third ... finger held at the same time is TouchButton(1),
// TouchButton(2) ...
namespace plat {

constexpr int kPrimaryButton = 0;
constexpr int kRightButton = 1;
constexpr int kMiddleButton = 2;
constexpr int kTouchButtonBase = 16;

// The button of the finger in touch slot `slot` (slot 0, the first finger, is the primary pointer).
constexpr int TouchButton(int slot) {
    return slot == 0 ? kPrimaryButton : kTouchButtonBase + slot;
}
constexpr bool IsExtraTouchButton(int button) {
    return button >= kTouchButtonBase;
}

}  // namespace plat
