#pragma once
// The window layers, back to front. Windows and the panel kit share one layer object per layer; the panel kit
// has one more level (SceneOverlay) after Scene, so its level numbers are one higher from Background on.
#include <array>
#include <string_view>

namespace plat {

enum class UIWindowLayer { Scene = 0, Background, Window, View, Dialog, Screen, System, Notification, Main };

inline constexpr std::array<std::string_view, 9> kWindowLayerNames{
    "Scene", "Background", "Window", "View", "Dialog", "Screen", "System", "Notification", "Main"};

inline std::string_view WindowLayerName(UIWindowLayer layer) {
    return kWindowLayerNames[static_cast<int>(layer)];
}

}  // namespace plat
