#pragma once
// How saved records map to JSON. A record declares its stored fields once, in declaration order:
//
//   static constexpr auto Fields() { return std::make_tuple(StoredField("Id", &PropData::Id), ...); }
//
// and may add computed members after them with `void WriteExtra(nlohmann::ordered_json&) const`.
// Writing gives one member per field, named as the field: integers and enumerations as JSON numbers,
// booleans, floats as JSON numbers, texts as strings, a missing text (std::nullopt) as null. Reading sets
// each field that has a member; a member the record does not have is ignored, a field without a member (or
// with null) keeps its zero value, and a member of the wrong kind, a whole number outside its field's range
// or a number past a float field's range is an error (StoredRecordError naming the field): nothing is
// narrowed on reading.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace ore {

// A stored record the game cannot read as it stands; the message names the field ("Main.CurrentLv: ...").
class StoredRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The StoredRecordError of one field; the message starts with the field's name ("CurrentLv: ...").
class StoredFieldError : public StoredRecordError {
public:
    using StoredRecordError::StoredRecordError;
};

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
        if (value)
            WriteValue(out, *value);
        else
            out = nullptr;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out = static_cast<double>(value);
    } else {
        out = value;
    }
}

// A stored value as it is shown in an error (cut short: the message names it, it does not hold it).
template <typename J>
std::string Shown(const J& in) {
    std::string text = in.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// A JSON whole number read into the integer type I, refused (never wrapped) outside I's range.
template <typename I, typename J>
I ReadWhole(const J& in) {
    if (!in.is_number_integer()) throw StoredRecordError("must be a whole number, not " + Shown(in));
    if (in.is_number_unsigned()) {
        const uint64_t v = in.template get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<I>::max())) return static_cast<I>(v);
    } else {
        const int64_t v = in.template get<int64_t>();
        if (v >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
            (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<I>::max()))) {
            return static_cast<I>(v);
        }
    }
    throw StoredRecordError(Shown(in) + " is outside the field's range");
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
        value = static_cast<T>(ReadWhole<std::underlying_type_t<T>>(in));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) throw StoredRecordError("must be true or false, not " + Shown(in));
        value = in.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadWhole<T>(in);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) throw StoredRecordError("must be a number, not " + Shown(in));
        const double v = in.template get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            throw StoredRecordError(Shown(in) + " is outside the field's range");
        }
        value = static_cast<T>(v);
    } else {
        if (!in.is_string()) throw StoredRecordError("must be a text, not " + Shown(in));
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
        if (value)
            AppendValue(out, *value);
        else
            out += "null";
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
            ((out += (first ? "\"" : ",\""), first = false, out += f.name,
              out += "\":", detail::AppendValue(out, record.*(f.member))),
             ...);
        },
        R::Fields());
    if constexpr (requires(nlohmann::ordered_json & j) { record.WriteExtra(j); }) {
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
    std::apply([&](const auto&... f) { ((detail::WriteValue(out[f.name], record.*(f.member))), ...); },
               R::Fields());
    if constexpr (requires { record.WriteExtra(out); }) record.WriteExtra(out);
    return out;
}

template <typename R, typename J>
R RecordFromJson(const J& in) {
    if (!in.is_object()) throw StoredRecordError("a record must be an object, not " + detail::Shown(in));
    R record{};
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 auto it = in.find(f.name);
                 if (it == in.end()) return;
                 try {
                     detail::ReadValue(*it, record.*(f.member));
                 } catch (const std::exception& e) {
                     throw StoredFieldError(std::string(f.name) + ": " + e.what());
                 }
             }()),
             ...);
        },
        R::Fields());
    return record;
}

// Field-by-field equality of two records (used by list repositories and tests).
template <typename R>
bool RecordEquals(const R& a, const R& b) {
    return std::apply([&](const auto&... f) { return ((a.*(f.member) == b.*(f.member)) && ...); },
                      R::Fields());
}

}  // namespace ore
