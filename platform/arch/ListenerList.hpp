#pragma once
// An ordered list of listeners with the delivery rules every notifier of the architecture shares (event bus,
// bindable values, bindable dictionaries):
// - Notify calls, synchronously and in registration order, the listeners registered when it starts: one added
//   during a notification misses it; one removed during a notification is not called after its removal.
// - Notifications may nest (a listener may notify the same list again); each works on its own snapshot.
// - A listener removed while it runs stays alive until the outermost notification returns, so a listener may
//   unregister itself.
// - An exception from a listener stops that notification and reaches the caller of Notify.
// Main thread only. Not copyable: registrations point at this list.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/arch/Registration.hpp"

namespace plat {

template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() : core_(std::make_shared<Core>()) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() { core_->RemoveAll(); }

    Registration Add(Listener listener) {
        uint64_t id = core_->nextId++;
        core_->slots.push_back(Slot{id, std::move(listener), true});
        ++core_->live;
        return Registration(core_, id);
    }

    // Returns the number of listeners called.
    int Notify(Args... args) const {
        std::shared_ptr<Core> core = core_;  // the owner may be destroyed by a listener
        const size_t count = core->slots.size();
        ++core->depth;
        DepthGuard guard{*core};
        int called = 0;
        for (size_t i = 0; i < count; ++i) {
            // deque: appending during the loop moves no element, so the reference stays valid.
            Slot& slot = core->slots[i];
            if (!slot.alive) continue;
            ++called;
            slot.listener(args...);
        }
        return called;
    }

    size_t Count() const { return core_->live; }
    void Clear() { core_->RemoveAll(); }

private:
    struct Slot {
        uint64_t id;
        Listener listener;
        bool alive;
    };

    struct Core final : detail::ListenerSource {
        std::deque<Slot> slots;  // in registration order, so ids ascend
        uint64_t nextId = 1;
        size_t live = 0;
        int depth = 0;
        bool hasDead = false;

        Slot* FindAlive(uint64_t id) {
            auto it = std::lower_bound(slots.begin(), slots.end(), id,
                                       [](const Slot& s, uint64_t v) { return s.id < v; });
            return it != slots.end() && it->id == id && it->alive ? &*it : nullptr;
        }
        void RemoveListener(uint64_t id) override {
            if (Slot* s = FindAlive(id)) {
                s->alive = false;
                --live;
                hasDead = true;
                CompactWhenIdle();
            }
        }
        bool HasListener(uint64_t id) const override {
            return const_cast<Core*>(this)->FindAlive(id) != nullptr;
        }
        void RemoveAll() {
            for (Slot& s : slots) s.alive = false;
            live = 0;
            hasDead = true;
            CompactWhenIdle();
        }
        void CompactWhenIdle() {
            if (depth != 0 || !hasDead) return;
            // Move the dead listeners out before destroying them: a listener's destructor may unregister
            // others.
            std::deque<Slot> dead;
            auto keep =
                std::stable_partition(slots.begin(), slots.end(), [](const Slot& s) { return s.alive; });
            std::move(keep, slots.end(), std::back_inserter(dead));
            slots.erase(keep, slots.end());
            hasDead = false;
        }
    };

    struct DepthGuard {
        Core& core;
        ~DepthGuard() {
            --core.depth;
            core.CompactWhenIdle();
        }
    };

    std::shared_ptr<Core> core_;
};

}  // namespace plat
