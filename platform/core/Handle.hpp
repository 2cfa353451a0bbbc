#pragma once
// Weak, generation-checked handles. Anything that can die while others still refer to it (scene objects,
// components, screens, requests) takes a slot in the one handle table; a Handle names the slot and the slot's
// generation at the time it was taken. Releasing the slot bumps the generation, so every old Handle then
// reports "gone" and yields nullptr, and a reused slot is never mistaken for the old owner.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

class Handle {
public:
    Handle() = default;
    // Takes a fresh slot pointing at `target`.
    static Handle Acquire(void* target);
    // Frees the slot; every copy of this handle reports gone from now on. Releasing twice is harmless.
    void Release() const;

    bool IsAlive() const { return Target() != nullptr; }
    void* Target() const;
    bool IsEmpty() const { return generation_ == 0; }
    uint32_t Index() const { return index_; }
    uint32_t Generation() const { return generation_; }
    // A key unique over the life of the process (index and generation together).
    uint64_t Key() const { return (uint64_t(generation_) << 32) | index_; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }

    // Number of slots in use (tests and leak checks).
    static size_t LiveCount();

private:
    Handle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 = empty handle; live slots always have a generation >= 1
};

}  // namespace plat
