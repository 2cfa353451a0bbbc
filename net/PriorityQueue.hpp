#pragma once
// PriorityQueue<T>: a binary min-heap of (priority, item) pairs kept in array order (children of i at 2i+1
// and 2i+2). The lowest priority leaves first. There is no arrival stamp: equal priorities leave in the order
// the heap operations leave them (A, B, C, D queued at one priority leave as A, D, C, B). Remove restores the
// heap order, so mixed priorities stay served lowest first after a removal.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ore::net {

template <typename T>
class PriorityQueue {
public:
    size_t Count() const { return items.size(); }

    void Enqueue(T item, int priority) {
        items.emplace_back(priority, std::move(item));
        SiftUp(items.size() - 1);
    }

    // Called only when Count() is above 0.
    T Dequeue() {
        T first = std::move(items.front().second);
        items.front() = std::move(items.back());
        items.pop_back();
        if (!items.empty()) SiftDown(0);
        return first;
    }

    // The first item, in array order, that satisfies the predicate.
    std::optional<T> FirstOrDefault(const std::function<bool(const T&)>& predicate) const {
        for (const auto& [priority, item] : items)
            if (predicate(item)) return item;
        return std::nullopt;
    }

    // Removes the first entry holding the item; true when one was found.
    bool Remove(const T& item) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!(items[i].second == item)) continue;
            items[i] = std::move(items.back());
            items.pop_back();
            if (i < items.size()) {
                SiftDown(i);
                SiftUp(i);
            }
            return true;
        }
        return false;
    }

    void Swap(size_t a, size_t b) { std::swap(items[a], items[b]); }

private:
    void SiftUp(size_t i) {
        while (i > 0) {
            const size_t parent = (i - 1) / 2;
            if (!(items[i].first < items[parent].first)) break;
            Swap(i, parent);
            i = parent;
        }
    }
    void SiftDown(size_t i) {
        for (;;) {
            size_t pick = i;
            const size_t left = 2 * i + 1, right = 2 * i + 2;
            if (left < items.size() && items[left].first < items[pick].first) pick = left;
            if (right < items.size() && items[right].first < items[pick].first) pick = right;
            if (pick == i) return;
            Swap(i, pick);
            i = pick;
        }
    }

    std::vector<std::pair<int, T>> items;
};

}  // namespace ore::net
