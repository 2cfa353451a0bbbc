/*
 * Keeps text-keyed JSON values in a vector, in the order the keys were first added, and converts
 * that vector to one JSON object text and back. Lookup and replacement scan it from the front, so
 * their cost grows with the number of keys. The header's SetValue reaches Put inside Change, as
 * Remove does here, while reads go through Find.
 */
#include "state/BaseJsonRepo.hpp"

#include <algorithm>

namespace ore {

BaseJsonRepo::BaseJsonRepo(std::string key) : RepoBase(std::move(key)) {
    // Virtual calls made while this constructor runs reach the overrides of this class, not those
    // of a derived repository.
    Sync();
}

// The pointer leads into the vector, so a later Put or Remove may invalidate it.
const nlohmann::json* BaseJsonRepo::Find(const std::string& key) const {
    for (const auto& [k, v] : cacheSpace_) {
        if (k == key) return &v;
    }
    return nullptr;
}

void BaseJsonRepo::Put(const std::string& key, nlohmann::json value) {
    for (auto& [k, v] : cacheSpace_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    cacheSpace_.emplace_back(key, std::move(value));
}

void BaseJsonRepo::Remove(const std::string& key) {
    Change([&] {
        cacheSpace_.erase(std::remove_if(cacheSpace_.begin(), cacheSpace_.end(),
                                         [&](const auto& e) { return e.first == key; }),
                          cacheSpace_.end());
    });
}

bool BaseJsonRepo::Contains(const std::string& key) {
    InitIfNeeded();
    return ContainsWOInit(key);
}

std::string BaseJsonRepo::Serialize(const Map& content) const {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : content) {
        if (!first) out += ',';
        first = false;
        // Dumping the key as JSON adds the quotes and escapes characters such as a quote or
        // backslash inside it.
        out += nlohmann::json(k).dump();
        out += ':';
        out += v.dump();
    }
    out += '}';
    return out;
}

BaseJsonRepo::Map BaseJsonRepo::Deserialize(const std::string& text) const {
    Map map;
    if (text.empty()) return map;
    // The ordered type keeps the keys in text order; plain nlohmann::json would sort them by name.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
    if (!parsed.is_object())
        throw nlohmann::json::type_error::create(302, "the stored text must be an object", &parsed);
    for (auto& [k, v] : parsed.items()) map.emplace_back(k, nlohmann::json::parse(v.dump()));
    return map;
}

}  // namespace ore
