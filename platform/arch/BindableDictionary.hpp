#pragma once
// A bindable dictionary: a keyed map that tells its listeners about each change, separately by kind:
// add (key, value), replace (key, old value, new value), remove (key, removed value) and clear.
//
// - Entries keep their insertion order (iteration and Keys()); a replaced entry keeps its place.
// - Add of a key already present throws std::invalid_argument and changes nothing; Set adds or replaces (a
//   replace notifies even when the new value equals the old); Remove of an absent key does nothing; Clear
//   always notifies.
// - Listeners run synchronously after the change, in registration order (ListenerList rules), with copies of
//   the values involved, so a listener may change the dictionary again.
// Main thread only; neither copyable nor movable.
#include <functional>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/arch/ListenerList.hpp"
#include "platform/arch/Registration.hpp"

namespace plat {

template <typename K, typename V, typename Hash = std::hash<K>, typename KeyEqual = std::equal_to<K>>
class BindableDictionary {
public:
    using Entry = std::pair<K, V>;

    BindableDictionary() = default;
    BindableDictionary(const BindableDictionary&) = delete;
    BindableDictionary& operator=(const BindableDictionary&) = delete;

    size_t Count() const { return entries_.size(); }
    bool ContainsKey(const K& key) const { return index_.find(key) != index_.end(); }
    // The value under the key, or nullptr.
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool TryGetValue(const K& key, V& out) const {
        const V* v = Find(key);
        if (v != nullptr) out = *v;
        return v != nullptr;
    }
    // The value under the key; std::out_of_range when absent.
    const V& At(const K& key) const {
        const V* v = Find(key);
        if (v == nullptr) throw std::out_of_range("BindableDictionary: key not found");
        return *v;
    }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const Entry& e : entries_) keys.push_back(e.first);
        return keys;
    }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument("BindableDictionary: an entry with the key exists");
        Insert(key, std::move(value));
    }

    void Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            Insert(key, std::move(value));
            return;
        }
        K k = key;
        V& slot = entries_[it->second].second;
        V old = std::exchange(slot, std::move(value));
        V now = slot;
        onReplace_.Notify(k, old, now);
    }

    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t pos = it->second;
        index_.erase(it);
        K removedKey = std::move(entries_[pos].first);
        V removed = std::move(entries_[pos].second);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        onRemove_.Notify(removedKey, removed);
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
        onClear_.Notify();
    }

    Registration RegisterOnAdd(std::function<void(const K&, const V&)> listener) {
        return onAdd_.Add(std::move(listener));
    }
    Registration RegisterOnReplace(
        std::function<void(const K&, const V& oldValue, const V& newValue)> listener) {
        return onReplace_.Add(std::move(listener));
    }
    Registration RegisterOnRemove(std::function<void(const K&, const V&)> listener) {
        return onRemove_.Add(std::move(listener));
    }
    Registration RegisterOnClear(std::function<void()> listener) { return onClear_.Add(std::move(listener)); }

private:
    void Insert(const K& key, V value) {
        K k = key;  // the caller's key may live in this dictionary
        index_.emplace(k, entries_.size());
        entries_.emplace_back(k, std::move(value));
        V v = entries_.back().second;
        onAdd_.Notify(k, v);
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, size_t, Hash, KeyEqual> index_;
    ListenerList<const K&, const V&> onAdd_;
    ListenerList<const K&, const V&, const V&> onReplace_;
    ListenerList<const K&, const V&> onRemove_;
    ListenerList<> onClear_;
};

}  // namespace plat
