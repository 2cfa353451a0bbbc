/*
 * Keeps one process-wide table of layer names, in which a layer's index doubles as its bit in a
 * mask. Look-ups scan from index 0, so when two layers share a name the lower index wins, and
 * renaming a layer leaves masks built earlier unchanged.
 */
#include "platform/scene/Layers.hpp"

#include <array>
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

std::array<std::string, Layers::kCount> Defaults() {
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::kCount>& Names() {
    static auto names = Defaults();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i) {
        if (n[i] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

void Layers::Define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // The unsigned shift keeps layer 31 well defined. "Water" and "UI" give 16 | 32 = 48.
        if (l >= 0) mask |= int(1u << l);
    }
    return mask;
}

void Layers::ResetForTests() {
    Names() = Defaults();
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Layers::ResetForTests);
}  // namespace
