#pragma once
// The panel levels, back to front: each level is a layer drawn above the lower ones. The kit has one level
// per window layer plus SceneOverlay after Scene.
#include <array>
#include <optional>
#include <string_view>

namespace plat {

enum class PanelLevel {
    Scene = 0,
    SceneOverlay = 1,
    Background = 2,
    Window = 3,
    View = 4,
    Dialog = 5,
    Screen = 6,
    System = 7,
    Notification = 8,
    Main = 9,
};

inline constexpr int kPanelLevelCount = 10;

inline constexpr std::array<std::string_view, kPanelLevelCount> kPanelLevelNames{
    "Scene",  "SceneOverlay", "Background", "Window",       "View",
    "Dialog", "Screen",       "System",     "Notification", "Main"};

inline std::string_view PanelLevelName(PanelLevel level) {
    return kPanelLevelNames[static_cast<int>(level)];
}

inline std::optional<PanelLevel> PanelLevelFromName(std::string_view name) {
    for (int i = 0; i < kPanelLevelCount; ++i) {
        if (kPanelLevelNames[i] == name) return static_cast<PanelLevel>(i);
    }
    return std::nullopt;
}

// How an open treats an instance of the same panel that is already open. Single: at most one instance per
// panel name; the open one is reused.
enum class PanelOpenMode { Single = 0 };

}  // namespace plat
