#pragma once
// A process-wide cache of values grouped by type: each type keeps the list of values stored under it, in
// the order they were added. Lives for the whole process and is never cleared by the program (tests may).
// Main thread only.
#include <any>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ore {

class DataAssets {
public:
    using Cache = std::unordered_map<std::type_index, std::vector<std::any>>;
    static Cache& DataCache();

    template <typename T>
    static void Add(T value) {
        DataCache()[std::type_index(typeid(T))].emplace_back(std::move(value));
    }
    // Stores the value under an explicitly named type (which need not be the value's own).
    static void Add(std::any value, std::type_index type) { DataCache()[type].push_back(std::move(value)); }
    // Each value under its own stored type.
    static void AddAll(const std::vector<std::any>& values) {
        for (const std::any& v : values) DataCache()[std::type_index(v.type())].push_back(v);
    }

    // All values stored under T, or nothing when T has no list. A value of another type stored under T
    // throws std::bad_any_cast.
    template <typename T>
    static std::optional<std::vector<T>> Get() {
        auto it = DataCache().find(std::type_index(typeid(T)));
        if (it == DataCache().end()) return std::nullopt;
        std::vector<T> out;
        out.reserve(it->second.size());
        for (const std::any& v : it->second) out.push_back(std::any_cast<const T&>(v));
        return out;
    }

    // The first value stored under T, or nothing.
    template <typename T>
    static std::optional<T> GetItem() {
        auto it = DataCache().find(std::type_index(typeid(T)));
        if (it == DataCache().end() || it->second.empty()) return std::nullopt;
        return std::any_cast<const T&>(it->second.front());
    }

    // Removes the first stored value under T equal to `value`; true when one was removed.
    template <typename T>
    static bool Remove(const T& value) {
        auto it = DataCache().find(std::type_index(typeid(T)));
        if (it == DataCache().end()) return false;
        auto& list = it->second;
        for (auto v = list.begin(); v != list.end(); ++v) {
            const T* held = std::any_cast<T>(&*v);
            if (held && *held == value) {
                list.erase(v);
                return true;
            }
        }
        return false;
    }
};

}  // namespace ore
