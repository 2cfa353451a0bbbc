#pragma once
// UIEvent: the listener list of a widget event (a button's click, a toggle's or slider's value change).
// Listeners run synchronously in the order they were added, with the delivery rules of ListenerList (a
// listener added during an Invoke misses it; one removed during it is not called after its removal).
// AddListener returns a Registration; tie it to an object with UnregisterWhenDestroyed when the listener
// refers to something that may die first.
#include "platform/arch/ListenerList.hpp"

namespace plat {

template <typename... Args>
class UIEvent {
public:
    Registration AddListener(std::function<void(Args...)> listener) { return list_.Add(std::move(listener)); }
    void RemoveAllListeners() { list_.Clear(); }
    size_t ListenerCount() const { return list_.Count(); }
    void Invoke(Args... args) const { list_.Notify(args...); }

private:
    ListenerList<Args...> list_;
};

}  // namespace plat
