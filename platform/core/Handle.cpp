/*
 * Hands out numbered slots for objects and answers later whether the object a handle names is
 * still there. Freed slots are reused, last freed first, and the generation stored in the slot
 * decides whether a handle is current.
 */
#include "platform/core/Handle.hpp"

namespace plat {
namespace {

struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    size_t live = 0;
};

// Never destroyed: objects held by other static caches may release their handles during process exit.
Table& T() {
    static Table* table = new Table;
    return *table;
}

}  // namespace

Handle Handle::Acquire(void* target) {
    auto& t = T();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].target = target;
    ++t.live;
    return Handle(index, t.slots[index].generation);
}

void Handle::Release() const {
    auto& t = T();
    if (generation_ == 0 || index_ >= t.slots.size()) return;
    Slot& s = t.slots[index_];
    if (s.generation != generation_) return;
    s.target = nullptr;
    // Handles to a slot at generation 1 stop matching once it holds 2. Zero is skipped on
    // wrap-around because it marks the empty handle.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(index_);
    --t.live;
}

void* Handle::Target() const {
    auto& t = T();
    if (generation_ == 0 || index_ >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index_];
    return s.generation == generation_ ? s.target : nullptr;
}

size_t Handle::LiveCount() {
    return T().live;
}

}  // namespace plat
