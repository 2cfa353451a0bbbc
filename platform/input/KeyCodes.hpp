#pragma once
// Key codes carried by PlatformEvent::key. Letters and digits are their lower-case characters ('g', '7');
// the other keys use these codes (the same numbers SDL gives its key codes, so the window host passes them
// through unchanged).
namespace plat::Keys {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Delete = 127;
constexpr int Right = 0x40000000 | 79;
constexpr int Left = 0x40000000 | 80;
constexpr int Down = 0x40000000 | 81;
constexpr int Up = 0x40000000 | 82;
constexpr int F1 = 0x40000000 | 58;  // F1..F12 are consecutive

}  // namespace plat::Keys
