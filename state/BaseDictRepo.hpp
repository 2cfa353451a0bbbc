#pragma once
// A dictionary repository: records of type T under keys of type K (32-bit integer or text), kept in insertion
// order and stored as one compact JSON object whose member names are the keys (an integer key as its decimal
// text) and whose values are the records (RecordJson). Storage and write-back follow RepoBase; the
// constructor loads. With `Shared` the repository holds std::shared_ptr<T> and hands out the very object it
// holds (a change made through it is in the map and reaches the store with the next save; a null pointer is
// stored as null: an empty entry); otherwise records are copied on every read and write. Get of an absent key
// throws std::out_of_range; GetIfContains and Contains are the checked forms. Reads call OnInit while the
// store has no entry (Count and GetAllKeys do not).
#include <charconv>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/RecordJson.hpp"
#include "state/RepoBase.hpp"
#include "state/RepoInterfaces.hpp"

namespace ore {

namespace detail {
// Reads a JSON text into a keyed tree and notes the order of the top-level member names on the way (the tree
// alone sorts them). A plain SAX pass: the library's callback parser rescans an object at each member's end,
// which made a large dictionary load in quadratic time.
struct MemberOrderReader : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
    explicit MemberOrderReader(nlohmann::json& document) : Base(document) {}

    bool start_object(std::size_t n) {
        ++depth;
        return Base::start_object(n);
    }
    bool end_object() {
        --depth;
        return Base::end_object();
    }
    bool start_array(std::size_t n) {
        ++depth;
        return Base::start_array(n);
    }
    bool end_array() {
        --depth;
        return Base::end_array();
    }
    bool key(std::string& name) {
        if (depth == 1) order.push_back(name);
        return Base::key(name);
    }

    std::vector<std::string> order;
    int depth = 0;
};
}  // namespace detail

template <typename K, typename T, bool Shared = false>
class BaseDictRepo
    : public RepoBase,
      public IDictRepo<K, std::conditional_t<Shared, std::shared_ptr<T>, T>>,
      public IDBSerializer<std::vector<std::pair<K, std::conditional_t<Shared, std::shared_ptr<T>, T>>>> {
    static_assert(std::is_same_v<K, int32_t> || std::is_same_v<K, std::string>, "keys are int32 or text");

public:
    using Value = std::conditional_t<Shared, std::shared_ptr<T>, T>;
    using Map = std::vector<std::pair<K, Value>>;

    Value Get(const K& key) override {
        InitIfNeeded();
        const Value* v = Find(key);
        if (v == nullptr) throw std::out_of_range(Key() + ": no entry under the key " + KeyText(key));
        return *v;
    }
    Value GetIfContains(const K& key, Value returnOnDefault) override {
        InitIfNeeded();
        const Value* v = Find(key);
        return v != nullptr ? *v : std::move(returnOnDefault);
    }
    bool Contains(const K& key) override {
        InitIfNeeded();
        return ContainsWOInit(key);
    }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    std::vector<Value> GetAll() override {
        InitIfNeeded();
        std::vector<Value> all;
        all.reserve(entries_.size());
        for (const auto& e : entries_) all.push_back(e.second);
        return all;
    }
    std::vector<K> GetAllKeys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }
    void Set(const K& key, Value value) override {
        this->Change([&] { Put(key, std::move(value)); });
    }
    void SetAndSave(const K& key, Value value) {
        Set(key, std::move(value));
        this->SavePersistent();
    }
    void Remove(const K& key) override {
        this->Change([&] { Erase(key); });
    }
    void ClearAll() override {
        this->Change([&] {
            entries_.clear();
            index_.clear();
        });
    }
    void Save() override { RepoBase::Save(); }

    std::string Serialize(const Map& content) const override {
        std::string out;
        out.reserve(64 + content.size() * 96);
        out += '{';
        bool first = true;
        for (const auto& [k, v] : content) {
            if (!first) out += ',';
            first = false;
            detail::AppendJsonString(out, KeyText(k));
            out += ':';
            if constexpr (Shared) {
                if (v)
                    AppendRecordText(out, *v);
                else
                    out += "null";
            } else {
                AppendRecordText(out, v);
            }
        }
        out += '}';
        return out;
    }

    // Linear in the number of members: the object is read into a keyed tree, with the member order kept
    // aside. A member read twice, a name that is not a key, or a record that does not read is an error naming
    // the member.
    Map Deserialize(const std::string& text) const override {
        Map map;
        if (text.empty()) return map;
        nlohmann::json parsed;
        detail::MemberOrderReader reader(parsed);
        nlohmann::json::sax_parse(text, &reader);
        const std::vector<std::string>& order = reader.order;
        if (!parsed.is_object()) throw StoredRecordError("the stored text must be an object");
        if (order.size() != parsed.size()) throw StoredRecordError("a member name appears twice");
        map.reserve(order.size());
        for (const std::string& name : order) {
            K key = ParseKey(name);
            try {
                const nlohmann::json& member = parsed.find(name).value();
                if constexpr (Shared) {
                    map.emplace_back(std::move(key), member.is_null()
                                                         ? nullptr
                                                         : std::make_shared<T>(RecordFromJson<T>(member)));
                } else {
                    map.emplace_back(std::move(key), member.is_null() ? T{} : RecordFromJson<T>(member));
                }
            } catch (const StoredFieldError& e) {
                throw StoredRecordError(name + "." + e.what());
            } catch (const std::exception& e) {
                throw StoredRecordError(name + ": " + e.what());
            }
        }
        return map;
    }

protected:
    explicit BaseDictRepo(std::string key) : RepoBase(std::move(key)) { this->Sync(); }

    bool ContainsWOInit(const K& key) const { return index_.find(key) != index_.end(); }
    // The record under the key as held (no seeding), or null.
    const Value* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    std::string SerializeContent() const override { return Serialize(entries_); }
    void DeserializeContent(const std::string& text) override {
        Map map = Deserialize(text);
        entries_.clear();
        index_.clear();
        index_.reserve(map.size());
        entries_.reserve(map.size());
        for (auto& [k, v] : map) Put(k, std::move(v));
    }
    void ClearContent() override {
        entries_.clear();
        index_.clear();
    }

private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, int32_t>)
            return std::to_string(key);
        else
            return key;
    }
    static K ParseKey(const std::string& name) {
        if constexpr (std::is_same_v<K, int32_t>) {
            int32_t v = 0;
            auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
            if (ec != std::errc() || p != name.data() + name.size() || name.empty()) {
                throw StoredRecordError("the member name \"" + name + "\" is not a whole number");
            }
            return v;
        } else {
            return name;
        }
    }
    void Put(const K& key, Value value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    void Erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        const size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : index_) {
            if (i > at) --i;
        }
    }

    Map entries_;
    std::unordered_map<K, size_t> index_;
};

}  // namespace ore
