/*
 * Interns property names as process-wide integer ids and looks up a material's values by them.
 */
#include "platform/render/Material.hpp"

namespace plat {

int Material::PropertyToID(std::string_view name) {
    static std::map<std::string, int, std::less<>> ids;
    auto it = ids.find(name);
    if (it != ids.end()) return it->second;
    // Entries are never removed, so the size plus one is unused; ids start at 1.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

float Material::GetFloat(int id, float fallback) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? fallback : it->second;
}

glm::vec4 Material::GetVector(int id, glm::vec4 fallback) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? fallback : it->second;
}

}  // namespace plat
