#pragma once
// A dictionary that enumerates its entries in insertion order (the order of the sheet, or of a map field's
// JSON pairs), with hashed look-up. Keys are int32, enumerations or text (looked up by std::string_view).
// Filled once while a table is built, read-only afterwards. Iteration yields std::pair<const Key, Value>-like
// entries
// (`.first`, `.second`, structured bindings).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ore {

namespace detail {

template <class K>
struct OrderedMapKey {
    using Lookup = K;
    static std::size_t Hash(K key) {
        std::uint64_t v = static_cast<std::uint64_t>(static_cast<std::int64_t>(key));
        v *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(v ^ (v >> 29));
    }
};

template <>
struct OrderedMapKey<std::string> {
    using Lookup = std::string_view;
    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
};

}  // namespace detail

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using Lookup = typename detail::OrderedMapKey<K>::Lookup;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;

    void reserve(std::size_t n) {
        entries_.reserve(n);
        if (SlotCountFor(n) > slots_.size()) Rehash(SlotCountFor(n));
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    // Entry at an insertion position.
    const value_type& EntryAt(std::size_t index) const { return entries_[index]; }

    // The value stored under the key, or nullptr.
    const V* Find(Lookup key) const {
        std::size_t index = IndexOf(key);
        return index == kNone ? nullptr : &entries_[index].second;
    }
    bool Contains(Lookup key) const { return IndexOf(key) != kNone; }
    // Insertion position of the key, or kNone.
    std::size_t IndexOf(Lookup key) const {
        if (slots_.empty()) return kNone;
        std::size_t mask = slots_.size() - 1;
        for (std::size_t s = detail::OrderedMapKey<K>::Hash(key) & mask;; s = (s + 1) & mask) {
            std::uint32_t slot = slots_[s];
            if (slot == 0) return kNone;
            if (entries_[slot - 1].first == key) return slot - 1;
        }
    }

    // Appends an entry under a key that must not be present yet (check with Contains); returns the new value.
    V& EmplaceNew(K key, V value = V()) {
        if (SlotCountFor(entries_.size() + 1) > slots_.size()) Rehash(SlotCountFor(entries_.size() + 1) * 2);
        entries_.emplace_back(std::move(key), std::move(value));
        Place(entries_.size() - 1);
        return entries_.back().second;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

private:
    // Power of two with at most half of the slots in use.
    static std::size_t SlotCountFor(std::size_t n) {
        std::size_t slots = 8;
        while (slots < n * 2) slots *= 2;
        return slots;
    }

    void Rehash(std::size_t slotCount) {
        slots_.assign(slotCount, 0);
        for (std::size_t i = 0; i < entries_.size(); ++i) Place(i);
    }

    void Place(std::size_t index) {
        std::size_t mask = slots_.size() - 1;
        std::size_t s = detail::OrderedMapKey<K>::Hash(Lookup(entries_[index].first)) & mask;
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = static_cast<std::uint32_t>(index + 1);
    }

    std::vector<value_type> entries_;
    std::vector<std::uint32_t> slots_;  // 0 = empty, else entry index + 1
};

}  // namespace ore
