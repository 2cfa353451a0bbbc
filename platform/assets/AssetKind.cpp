/*
 * Maps asset kinds to their manifest names and back through one shared table, and tells which
 * kinds are parsed as JSON.
 */
#include "platform/assets/AssetKind.hpp"

#include <array>
#include <utility>

namespace plat {

namespace {
// Both lookups scan this table. A kind without a row would be written as "binary" and so read back
// as Binary.
constexpr std::array<std::pair<AssetKind, std::string_view>, 8> kNames{{
    {AssetKind::Sheet, "sheet"},
    {AssetKind::Config, "config"},
    {AssetKind::Template, "template"},
    {AssetKind::Scene, "scene"},
    {AssetKind::Atlas, "atlas"},
    {AssetKind::Texture, "texture"},
    {AssetKind::Text, "text"},
    {AssetKind::Binary, "binary"},
}};
}  // namespace

std::string_view AssetKindName(AssetKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "binary";
}

std::optional<AssetKind> ParseAssetKind(std::string_view name) {
    // The match is exact and case-sensitive: "Sheet" gives nullopt.
    for (const auto& [k, n] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

bool IsJsonKind(AssetKind kind) {
    return kind == AssetKind::Sheet || kind == AssetKind::Config || kind == AssetKind::Template ||
           kind == AssetKind::Scene || kind == AssetKind::Atlas;
}

}  // namespace plat
