#pragma once
// How saved records map to JSON. A record declares its stored fields once, in declaration order:
//
//   static constexpr auto Fields() { return std::make_tuple(StoredField("Id", &PropData::Id), ...); }
//
// and may add computed members after them with `void WriteExtra(nlohmann::ordered_json&) const`.
// Writing gives one member per field, named as the field: integers and enumerations as JSON numbers, booleans,
// floats as JSON numbers, texts as strings, a missing text (std::nullopt) as null. Reading sets each field that has
// a member; a member the record does not have is ignored, a field without a member (or with null) keeps its zero
// value, and a member of the wrong kind is an error (nlohmann::json::type_error).
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace ore {

template <typename R, typename T>
struct StoredFieldDef {
    const char* name;
    T R::*member;
};

template <typename R, typename T>
constexpr StoredFieldDef<R, T> StoredField(const char* name, T R::*member) {
    return {name, member};
}

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
void WriteValue(nlohmann::ordered_json& out, const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (value) WriteValue(out, *value);
        else out = nullptr;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out = static_cast<double>(value);
    } else {
        out = value;
    }
}

template <typename J, typename T>
void ReadValue(const J& in, T& value) {
    if (in.is_null()) {
        value = T{};
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        ReadValue(in, inner);
        value = std::move(inner);
    } else if constexpr (std::is_enum_v<T>) {
        if (!in.is_number_integer()) throw nlohmann::json::type_error::create(302, "an enumeration must be a whole number", &in);
        value = static_cast<T>(in.template get<std::underlying_type_t<T>>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) throw nlohmann::json::type_error::create(302, "type must be boolean", &in);
        value = in.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!in.is_number_integer()) throw nlohmann::json::type_error::create(302, "type must be a whole number", &in);
        value = in.template get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) throw nlohmann::json::type_error::create(302, "type must be number", &in);
        value = in.template get<T>();
    } else {
        value = in.template get<T>();
    }
}

}  // namespace detail

namespace detail {

inline void AppendJsonString(std::string& out, const std::string& text) {
    bool plain = true;
    for (unsigned char c : text) {
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += nlohmann::json(text).dump();
    }
}

template <typename T>
void AppendValue(std::string& out, const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (value) AppendValue(out, *value);
        else out += "null";
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        out += std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out += nlohmann::json(static_cast<double>(value)).dump();
    } else {
        AppendJsonString(out, value);
    }
}

}  // namespace detail

// Appends the record's compact JSON text; the same text as RecordToJson(record).dump().
template <typename R>
void AppendRecordText(std::string& out, const R& record) {
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... f) {
            ((out += (first ? "\"" : ",\""), first = false, out += f.name, out += "\":",
              detail::AppendValue(out, record.*(f.member))),
             ...);
        },
        R::Fields());
    if constexpr (requires(nlohmann::ordered_json& j) { record.WriteExtra(j); }) {
        nlohmann::ordered_json extra = nlohmann::ordered_json::object();
        record.WriteExtra(extra);
        for (const auto& [k, v] : extra.items()) {
            out += ",\"";
            out += k;
            out += "\":";
            out += v.dump();
        }
    }
    out += '}';
}

template <typename R>
nlohmann::ordered_json RecordToJson(const R& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    std::apply([&](const auto&... f) { ((detail::WriteValue(out[f.name], record.*(f.member))), ...); }, R::Fields());
    if constexpr (requires { record.WriteExtra(out); }) record.WriteExtra(out);
    return out;
}

template <typename R, typename J>
R RecordFromJson(const J& in) {
    if (!in.is_object()) throw nlohmann::json::type_error::create(302, "a record must be an object", &in);
    R record{};
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 auto it = in.find(f.name);
                 if (it != in.end()) detail::ReadValue(*it, record.*(f.member));
             }()),
             ...);
        },
        R::Fields());
    return record;
}

// Field-by-field equality of two records (used by list repositories and tests).
template <typename R>
bool RecordEquals(const R& a, const R& b) {
    return std::apply([&](const auto&... f) { return ((a.*(f.member) == b.*(f.member)) && ...); }, R::Fields());
}

}  // namespace ore
