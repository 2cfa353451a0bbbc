#pragma once
// The 32 object layers, by index and by name. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the game names the others at start-up with Define. Masks are bit sets of layer indices.
#include <initializer_list>
#include <string>
#include <string_view>

namespace plat {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void Define(int layer, std::string name);
    // The mask of the named layers (unknown names are skipped).
    static int GetMask(std::initializer_list<std::string_view> names);
    static void ResetForTests();
};

}  // namespace plat
