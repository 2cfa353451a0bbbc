/*
 * Parses an atlas's JSON into a map of sprite rectangles, turning each malformed shape it checks
 * for into a ManifestError that names the source.
 */
#include "platform/assets/AtlasTable.hpp"

#include "platform/assets/PackageManifest.hpp"
#include "platform/core/JsonDepth.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace plat {

std::map<std::string, SpriteRect> ParseAtlasTable(std::string_view bytes, const std::string& source) {
    using nlohmann::json;
    json root;
    try {
        // Nesting is checked before parsing, inside the same try, so a refusal here also surfaces
        // as a ManifestError.
        CheckJsonDepth(bytes);
        root = json::parse(bytes);
    } catch (const std::exception& e) {
        throw ManifestError(fmt::format("{}: not valid JSON ({})", source, e.what()));
    }
    auto sprites = root.is_object() ? root.find("sprites") : root.end();
    if (!root.is_object() || sprites == root.end() || !sprites->is_object())
        throw ManifestError(
            fmt::format("{}: an atlas needs a \"sprites\" object of name -> rectangle", source));
    std::map<std::string, SpriteRect> table;
    for (const auto& [name, rect] : sprites->items()) {
        SpriteRect r;
        // Parallel to names: index i pairs a JSON key with the member it fills.
        int* fields[] = {&r.x, &r.y, &r.w, &r.h};
        const char* names[] = {"x", "y", "w", "h"};
        for (int i = 0; i < 4; ++i) {
            auto it = rect.is_object() ? rect.find(names[i]) : rect.end();
            // The range is tested as long long before narrowing to int. 0 and 1000000 pass, while
            // -1, 1000001 and 64.0 (a floating-point number) are refused.
            if (!rect.is_object() || it == rect.end() || !it->is_number_integer() ||
                it->get<long long>() < 0 || it->get<long long>() > 1'000'000)
                throw ManifestError(fmt::format("{}: sprite \"{}\": \"{}\" must be a non-negative integer",
                                                source, name, names[i]));
            *fields[i] = it->get<int>();
        }
        table.emplace(name, r);
    }
    return table;
}

}  // namespace plat
