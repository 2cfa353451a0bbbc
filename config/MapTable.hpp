#pragma once
// A keyed design table: the records of one sheet, in sheet order (DataList) and by key (DataMap, which also
// enumerates in sheet order). The key is one field of the record: int, text or an enumeration. Built once
// from the sheet's JSON array; afterwards read-only, and shared: tables and records are handed out as shared
// pointers, so a reader may keep them after the holder that made them has been replaced.
//
// Building fails with an invalid-cast error for an element that is not an object, a duplicate-key error for a
// repeated key, and a null-reference error for a text key that is absent ("" is a valid key). Get and the
// indexer raise a missing-key error for a key the table lacks; GetOrDefault gives nullptr.
#include "config/RecordSchema.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ore {

namespace detail {

template <class T>
struct TableKey {
    using Type = T;
};
template <>
struct TableKey<ConfigText> {
    using Type = std::string;
};

template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
    using Record = R;
    using Field = T;
};

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::int32_t>(key));
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        return fmt::format("\"{}\"", std::string_view(key));
    }
}

}  // namespace detail

template <class R, auto KeyMember>
class MapTable {
public:
    using Record = R;
    using RecordPtr = std::shared_ptr<const R>;
    using Key = typename detail::TableKey<typename detail::MemberOf<decltype(KeyMember)>::Field>::Type;
    using Lookup = typename OrderedMap<Key, RecordPtr>::Lookup;

    MapTable(simdjson::dom::array rows, std::string_view sheetName) : sheet_(sheetName) {
        std::size_t n = rows.size();
        list_.reserve(n);
        map_.reserve(n);
        int row = 0;
        for (simdjson::dom::element element : rows) {
            SheetPath path = SheetPath::Row(sheetName, row);
            if (element.type() != simdjson::dom::element_type::OBJECT)
                ThrowConfigError(
                    ConfigErrorKind::InvalidCast, path,
                    fmt::format("a row must be an object, got {}", detail::JsonKindName(element)));
            auto record = std::make_shared<R>();
            ReadFields(*record, element.get_object().value_unsafe(), path);
            Key key = KeyOf(*record, path);
            if (std::size_t other = map_.IndexOf(key); other != OrderedMap<Key, RecordPtr>::kNone)
                ThrowConfigError(
                    ConfigErrorKind::DuplicateKey, path,
                    fmt::format("key {} is already used by row {}", detail::KeyText(key), other));
            map_.EmplaceNew(std::move(key), record);
            list_.push_back(std::move(record));
            ++row;
        }
    }

    std::string_view SheetName() const { return sheet_; }
    const OrderedMap<Key, RecordPtr>& DataMap() const { return map_; }
    const std::vector<RecordPtr>& DataList() const { return list_; }

    RecordPtr GetOrDefault(Lookup key) const {
        const RecordPtr* record = map_.Find(key);
        return record ? *record : RecordPtr();
    }
    const RecordPtr& Get(Lookup key) const {
        const RecordPtr* record = map_.Find(key);
        if (record == nullptr)
            throw ConfigError(ConfigErrorKind::MissingKey, std::string(sheet_), {},
                              fmt::format("no record with key {}", detail::KeyText(key)));
        return *record;
    }
    const RecordPtr& operator[](Lookup key) const { return Get(key); }

    void ResolveRef(const Tables& tables) const {
        for (const RecordPtr& record : list_) record->ResolveRef(tables);
    }

    // The key field's JSON key in the sheet and its label (the name the debug text and tools give it).
    static std::string_view KeyJsonName() { return KeyFieldNames().key; }
    static std::string_view KeyLabel() { return KeyFieldNames().label; }

private:
    static Key KeyOf(const R& record, const SheetPath& path) {
        const auto& field = record.*KeyMember;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, ConfigText>) {
            if (field.IsNull())
                ThrowConfigError(ConfigErrorKind::NullReference, path.Field(KeyJsonName()),
                                 "the key text is absent");
            return field.Str();
        } else {
            return field;
        }
    }

    struct KeyNames {
        std::string_view key;
        std::string_view label;
    };
    static KeyNames KeyFieldNames() {
        KeyNames names;
        std::apply(
            [&](const auto&... f) {
                (([&] {
                     if constexpr (std::is_same_v<decltype(f.member), decltype(KeyMember)>)
                         if (f.member == KeyMember) names = {f.key, f.label};
                 }()),
                 ...);
            },
            R::Fields());
        return names;
    }

    std::string_view sheet_;
    OrderedMap<Key, RecordPtr> map_;
    std::vector<RecordPtr> list_;
};

}  // namespace ore

// A map table class named after the sheet's table: `ORE_MAP_TABLE(TbChapter, Chapter, Id,
// "Level_TbChapter")`.
#define ORE_MAP_TABLE(TableName, RecordName, KeyField, Sheet)                           \
    class TableName final : public ::ore::MapTable<RecordName, &RecordName::KeyField> { \
    public:                                                                             \
        static constexpr std::string_view kSheetName = Sheet;                           \
        explicit TableName(simdjson::dom::array rows) : MapTable(rows, kSheetName) {}   \
    }
