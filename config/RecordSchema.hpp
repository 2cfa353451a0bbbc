#pragma once
// The machinery every design record is made of. A record lists its fields once, in declaration order, as
// `static constexpr auto Fields()` (label for the debug text, JSON key, member); from that list come its
// reading from a sheet object, its debug text and its ResolveRef walk. ORE_CONFIG_RECORD (placed last in the
// body, after Fields) adds the members every record has: the type id constant `__ID__`, the constructor from
// a JSON value, the factory `Deserialize<Name>`, `ResolveRef`, `ToString` and `GetTypeId`.
//
// Field kinds: std::int32_t, std::int64_t, float, bool, ConfigText (text, big-number text, named-function
// text), a configuration enumeration (read as an int, any number kept), a nested record (the key must hold an
// object), std::optional<record> (absent key gives none; a present key must hold an object),
// std::vector<record> (a list or fixed array, from a JSON array of objects) and OrderedMap<std::int32_t,
// record> (a JSON array of pairs [key, object]; further pair elements are ignored; a repeated key fails).
#include "config/ConfigBean.hpp"
#include "config/ConfigEnums.hpp"
#include "config/ConfigError.hpp"
#include "config/ConfigText.hpp"
#include "config/OrderedMap.hpp"
#include "config/SheetReader.hpp"

#include <fmt/format.h>

#include <charconv>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace ore {

class Tables;

template <class R, class T>
struct FieldDef {
    std::string_view label;  // name in the debug text
    std::string_view key;    // JSON key in the sheet
    T R::*member;
};

// A field whose JSON key and debug label are its name.
template <class R, class T>
constexpr FieldDef<R, T> Field(std::string_view name, T R::*member) {
    return {name, name, member};
}
// A field read from another key (and possibly labelled differently).
template <class R, class T>
constexpr FieldDef<R, T> Field(std::string_view label, std::string_view key, T R::*member) {
    return {label, key, member};
}

template <class T>
concept ConfigRecord = std::derived_from<T, ConfigBean> && requires {
    T::Fields();
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};

namespace detail {

std::string_view JsonKindName(const simdjson::dom::element& value);

inline simdjson::dom::object RequireObject(const simdjson::dom::element* value, const SheetPath& path) {
    if (value == nullptr) ThrowConfigError(ConfigErrorKind::NullReference, path, "missing object");
    if (value->type() != simdjson::dom::element_type::OBJECT)
        ThrowConfigError(ConfigErrorKind::NullReference, path,
                         fmt::format("expected an object, got {}", JsonKindName(*value)));
    return value->get_object().value_unsafe();
}

inline simdjson::dom::array RequireArray(const simdjson::dom::element* value, const SheetPath& path) {
    if (value == nullptr) ThrowConfigError(ConfigErrorKind::NullReference, path, "missing array");
    if (value->type() != simdjson::dom::element_type::ARRAY)
        ThrowConfigError(ConfigErrorKind::NullReference, path,
                         fmt::format("expected an array, got {}", JsonKindName(*value)));
    return value->get_array().value_unsafe();
}

}  // namespace detail

template <ConfigRecord R>
void ReadFields(R& record, simdjson::dom::object object, const SheetPath& path);

template <class T>
void ReadField(T& out, const simdjson::dom::element* value, const SheetPath& path) {
    if constexpr (ConfigEnum<T>) {
        std::int32_t number = 0;
        ReadValue(number, value, path);
        out = static_cast<T>(number);
    } else if constexpr (ConfigRecord<T>) {
        ReadFields(out, detail::RequireObject(value, path), path);
    } else if constexpr (IsOptional<T>::value) {
        if (value == nullptr) {
            out.reset();
        } else {
            ReadFields(out.emplace(), detail::RequireObject(value, path), path);
        }
    } else if constexpr (IsVector<T>::value) {
        simdjson::dom::array array = detail::RequireArray(value, path);
        out.clear();
        out.reserve(array.size());
        int index = 0;
        for (simdjson::dom::element item : array) {
            SheetPath itemPath = path.Element(index++);
            ReadFields(out.emplace_back(), detail::RequireObject(&item, itemPath), itemPath);
        }
    } else if constexpr (IsOrderedMap<T>::value) {
        simdjson::dom::array array = detail::RequireArray(value, path);
        out = T();
        out.reserve(array.size());
        int index = 0;
        for (simdjson::dom::element pair : array) {
            SheetPath pairPath = path.Element(index++);
            if (pair.type() != simdjson::dom::element_type::ARRAY)
                ThrowConfigError(ConfigErrorKind::JsonReader, pairPath,
                                 fmt::format("a map entry must be a [key, value] array, got {}",
                                             detail::JsonKindName(pair)));
            simdjson::dom::array items = pair.get_array().value_unsafe();
            auto it = items.begin();
            if (it == items.end())
                ThrowConfigError(ConfigErrorKind::JsonReader, pairPath,
                                 "a map entry needs a key and a value");
            simdjson::dom::element keyElement = *it;
            ++it;
            if (it == items.end())
                ThrowConfigError(ConfigErrorKind::JsonReader, pairPath,
                                 "a map entry needs a key and a value");
            simdjson::dom::element valueElement = *it;
            typename T::key_type key{};
            ReadValue(key, &keyElement, pairPath);
            if (out.Contains(key))
                ThrowConfigError(ConfigErrorKind::DuplicateKey, pairPath,
                                 fmt::format("key {} is already used by entry {}", key, out.IndexOf(key)));
            ReadFields(out.EmplaceNew(key), detail::RequireObject(&valueElement, pairPath), pairPath);
        }
    } else {
        ReadValue(out, value, path);
    }
}

template <ConfigRecord R>
void ReadFields(R& record, simdjson::dom::object object, const SheetPath& path) {
    ObjectView view(object, path);
    std::apply(
        [&](const auto&... field) {
            (ReadField(record.*(field.member), view.Find(field.key), path.Field(field.key)), ...);
        },
        R::Fields());
}

// Reads a record from a JSON value that must be an object (anything else, null included, is a null-reference
// error).
template <ConfigRecord R>
void ReadRecordInto(R& record, const simdjson::dom::element* value, const SheetPath& path) {
    ReadFields(record, detail::RequireObject(value, path), path);
}

// ---- debug text ----

template <class T>
void AppendDebug(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, float>) {
        out += FloatText(value);
    } else if constexpr (std::is_integral_v<T>) {
        char buffer[24];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, r.ptr);
    } else if constexpr (std::is_same_v<T, ConfigText>) {
        out += value.Str();
    } else if constexpr (ConfigEnum<T>) {
        out += EnumText(value);
    } else if constexpr (ConfigRecord<T>) {
        out += value.ToString();
    } else if constexpr (IsOptional<T>::value) {
        if (value) out += value->ToString();
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            out += item.ToString();
        }
        out += ']';
    } else if constexpr (IsOrderedMap<T>::value) {
        out += '{';
        for (const auto& [key, item] : value) {
            AppendDebug(out, key);
            out += ':';
            out += item.ToString();
            out += ',';
        }
        out += '}';
    } else {
        static_assert(!sizeof(T), "field kind without a debug form");
    }
}

// "{ Label:value,Label:value,}" over the fields in declaration order.
template <ConfigRecord R>
std::string DebugText(const R& record) {
    std::string out = "{ ";
    std::apply(
        [&](const auto&... field) {
            ((out += field.label, out += ':', AppendDebug(out, record.*(field.member)), out += ','), ...);
        },
        R::Fields());
    out += '}';
    return out;
}

// ---- cross-table pass ----

template <class T>
void ResolveField(const T& value, const Tables& tables) {
    if constexpr (ConfigRecord<T>) {
        value.ResolveRef(tables);
    } else if constexpr (IsOptional<T>::value) {
        if (value) value->ResolveRef(tables);
    } else if constexpr (IsVector<T>::value) {
        for (const auto& item : value) item.ResolveRef(tables);
    } else if constexpr (IsOrderedMap<T>::value) {
        for (const auto& entry : value) entry.second.ResolveRef(tables);
    }
}

// Visits the nested records, lists, arrays and map values in field order. No field refers to another table,
// so the walk changes nothing; it is the hook where such references would be bound.
template <ConfigRecord R>
void ResolveFields(const R& record, const Tables& tables) {
    std::apply([&](const auto&... field) { (ResolveField(record.*(field.member), tables), ...); },
               R::Fields());
}

}  // namespace ore

// Members every record has; placed last in the record's body (after Fields, which they use).
// SchemaName: "CommonReward", "Config.DataConfig".
#define ORE_CONFIG_RECORD(Type, SchemaName)                                        \
public:                                                                            \
    static constexpr std::int32_t __ID__ = ::ore::ConfigTypeId(SchemaName);        \
    Type() = default;                                                              \
    explicit Type(const ::ore::SheetNode& node) {                                  \
        ::ore::ReadRecordInto(*this, &node.value, *node.path);                     \
    }                                                                              \
    static std::shared_ptr<Type> Deserialize##Type(const ::ore::SheetNode& node) { \
        return std::make_shared<Type>(node);                                       \
    }                                                                              \
    void ResolveRef(const ::ore::Tables& tables) const {                           \
        ::ore::ResolveFields(*this, tables);                                       \
    }                                                                              \
    std::string ToString() const override {                                        \
        return ::ore::DebugText(*this);                                            \
    }                                                                              \
    std::int32_t GetTypeId() const override {                                      \
        return __ID__;                                                             \
    }
