#pragma once
// A preferences type encoder for one JSON-convertible type T: it supports exactly T and encodes values as
// JSON text. Encode of a value of another type throws std::bad_any_cast; Decode of broken text throws
// nlohmann::json::exception.
#include <any>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace ore {

template <typename T>
class CustomDataTypeEncoder {
public:
    explicit CustomDataTypeEncoder(int encoderPriority = 0) : priority(encoderPriority) {}

    int Priority() const { return priority; }
    bool IsSupport(std::type_index type) const { return type == std::type_index(typeid(T)); }
    std::string Encode(const std::any& value) const {
        return nlohmann::json(std::any_cast<const T&>(value)).dump();
    }
    std::any Decode(std::type_index, const std::string& text) const {
        return nlohmann::json::parse(text).get<T>();
    }

private:
    int priority;
};

}  // namespace ore
