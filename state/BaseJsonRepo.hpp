#pragma once
// A key/value repository: loosely typed values (bool, 32/64-bit integers, float, double, text, null) under
// text keys, stored as one compact JSON object. Storage and write-back follow RepoBase; the constructor
// loads. Reads call OnInit while the store has no entry (so OnInit must only add what is missing), convert
// the stored value with TypeConverter::ConvertTo (a value written as a 32-bit integer comes back after a
// restart as a JSON integer and reads as the same 32-bit integer), and never write. A stored null reads as
// E's default (with the converter's warning); an absent key reads as `returnOnDefault`. Callers get copies,
// never the map.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Exceptions.hpp"
#include "framework/core/TypeConverter.hpp"
#include "state/RepoBase.hpp"
#include "state/RepoInterfaces.hpp"

namespace ore {

class BaseJsonRepo : public RepoBase,
                     public IJsonRepo,
                     public IDBSerializer<std::vector<std::pair<std::string, nlohmann::json>>> {
public:
    using Map = std::vector<std::pair<std::string, nlohmann::json>>;

    template <typename E>
    E GetValue(const std::string& key, E returnOnDefault) {
        InitIfNeeded();
        const nlohmann::json* v = Find(key);
        return v != nullptr ? TypeConverter::ConvertTo<E>(*v) : std::move(returnOnDefault);
    }
    std::string GetValue(const std::string& key, const char* returnOnDefault) {
        return GetValue<std::string>(key, std::string(returnOnDefault));
    }

    template <typename E>
    void SetValue(const std::string& key, E value) {
        Change([&] { Put(key, nlohmann::json(std::move(value))); });
        if (SaveAtOnce(key)) SavePersistent();
    }
    void SetValue(const std::string& key, const char* value) { SetValue(key, std::string(value)); }

    void Remove(const std::string& key) override;
    bool Contains(const std::string& key);
    void Save() override { RepoBase::Save(); }

    // The stored value must be text holding JSON, read into E.
    template <typename E>
    E GetValueFromStr(const std::string& key, E returnOnDefault) {
        InitIfNeeded();
        const nlohmann::json* v = Find(key);
        if (v == nullptr) return returnOnDefault;
        if (!v->is_string())
            throw InvalidCastException("GetValueFromStr: the value of " + key + " is not text");
        return nlohmann::json::parse(v->get<std::string>()).get<E>();
    }
    template <typename E>
    void SetValueAsStr(const std::string& key, const E& value) {
        SetValue(key, nlohmann::json(value).dump());
    }

    std::string Serialize(const Map& content) const override;
    Map Deserialize(const std::string& text) const override;

protected:
    explicit BaseJsonRepo(std::string key);

    bool ContainsWOInit(const std::string& key) const { return Find(key) != nullptr; }
    // Keys whose changes are stored at once, whatever the interval.
    virtual bool SaveAtOnce(const std::string& /*key*/) const { return false; }

    std::string SerializeContent() const override { return Serialize(cacheSpace_); }
    void DeserializeContent(const std::string& text) override { cacheSpace_ = Deserialize(text); }
    void ClearContent() override { cacheSpace_.clear(); }

    // The value under the key as held (no seeding), or null.
    const nlohmann::json* Find(const std::string& key) const;

private:
    void Put(const std::string& key, nlohmann::json value);

    Map cacheSpace_;
};

}  // namespace ore
