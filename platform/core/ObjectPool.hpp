#pragma once
// ObjectPool<T>: a pool of reusable items with create, get, release and destroy actions.
// Get pops an idle item (or creates one) and runs the get action; Release runs the release action and keeps
// the item for the next Get, or, when maxSize items are idle already, runs the destroy action instead. With
// the collection check on, releasing an item that is idle already is logged and ignored. defaultCapacity only
// reserves room; nothing is created up front. Clear runs the destroy action on every idle item. Items are
// held as given (pointers to scene objects stay valid only while their objects live). Main thread only.
#include "platform/core/Log.hpp"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace plat {

template <typename T>
class ObjectPool {
public:
    ObjectPool(std::function<T*()> create, std::function<void(T*)> onGet, std::function<void(T*)> onRelease,
               std::function<void(T*)> onDestroy, bool collectionCheck = true, int defaultCapacity = 10,
               int maxSize = 10000)
        : create_(std::move(create)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          onDestroy_(std::move(onDestroy)),
          collectionCheck_(collectionCheck),
          maxSize_(maxSize) {
        if (!create_) throw std::invalid_argument("createFunc");
        if (maxSize_ <= 0) throw std::invalid_argument("maxSize must be positive");
        idle_.reserve(static_cast<size_t>(std::max(0, defaultCapacity)));
    }

    T* Get() {
        T* item = nullptr;
        if (idle_.empty()) {
            item = create_();
            ++countAll_;
        } else {
            item = idle_.back();
            idle_.pop_back();
        }
        if (onGet_) onGet_(item);
        return item;
    }
    void Release(T* item) {
        if (collectionCheck_ && std::find(idle_.begin(), idle_.end(), item) != idle_.end()) {
            Log::Warning("[ObjectPool] an item was released twice; the second release is ignored");
            return;
        }
        if (onRelease_) onRelease_(item);
        if (static_cast<int>(idle_.size()) < maxSize_) {
            idle_.push_back(item);
        } else {
            --countAll_;
            if (onDestroy_) onDestroy_(item);
        }
    }
    void Clear() {
        for (T* item : idle_) {
            if (onDestroy_) onDestroy_(item);
        }
        countAll_ -= static_cast<int>(idle_.size());
        idle_.clear();
    }
    int CountInactive() const { return static_cast<int>(idle_.size()); }
    int CountAll() const { return countAll_; }
    int CountActive() const { return countAll_ - CountInactive(); }

private:
    std::vector<T*> idle_;
    std::function<T*()> create_;
    std::function<void(T*)> onGet_, onRelease_, onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
};

}  // namespace plat
