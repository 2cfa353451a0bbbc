#pragma once
// A dictionary that serialisers which only know lists can store: before serialisation it copies its pairs
// (in key order) into the parallel lists `keys` and `values`; after deserialisation it rebuilds itself from
// them. Lists of different lengths fail with std::runtime_error
// "Number of keys and values in dictionary does not match."; a repeated key with std::invalid_argument.
#include <map>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace ore {

template <typename K, typename V>
class SerializableDictionary : public std::map<K, V> {
public:
    std::vector<K> keys;
    std::vector<V> values;

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : *this) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    void OnAfterDeserialize() {
        this->clear();
        if (keys.size() != values.size())
            throw std::runtime_error("Number of keys and values in dictionary does not match.");
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!this->emplace(keys[i], values[i]).second)
                throw std::invalid_argument("An item with the same key has already been added.");
        }
    }
};

// JSON form {"keys": [...], "values": [...]}, as templates and settings assets store it.
template <typename K, typename V>
void to_json(nlohmann::json& j, const SerializableDictionary<K, V>& d) {
    SerializableDictionary<K, V> copy = d;
    copy.OnBeforeSerialize();
    j = nlohmann::json{{"keys", copy.keys}, {"values", copy.values}};
}

template <typename K, typename V>
void from_json(const nlohmann::json& j, SerializableDictionary<K, V>& d) {
    d.keys = j.value("keys", std::vector<K>{});
    d.values = j.value("values", std::vector<V>{});
    d.OnAfterDeserialize();
}

}  // namespace ore
