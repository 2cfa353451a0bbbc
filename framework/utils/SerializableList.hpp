#pragma once
// A list that writes itself into a serialisation record as "Count" plus one member "Item{i}" per element,
// and reads itself back the same way. Elements must be JSON-convertible.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ore {

template <typename T>
class SerializableList : public std::vector<T> {
public:
    using std::vector<T>::vector;

    void GetObjectData(nlohmann::json& info) const {
        info["Count"] = this->size();
        for (size_t i = 0; i < this->size(); ++i) info["Item" + std::to_string(i)] = (*this)[i];
    }

    static SerializableList FromObjectData(const nlohmann::json& info) {
        SerializableList list;
        auto count = info.at("Count").get<size_t>();
        for (size_t i = 0; i < count; ++i) list.push_back(info.at("Item" + std::to_string(i)).get<T>());
        return list;
    }
};

}  // namespace ore
