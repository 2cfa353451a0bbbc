#pragma once
// The one global typed event bus. Events are plain value records; handlers register by record type.
//
//   auto reg = plat::EventBus::Register<NextMineMsg>([this](const NextMineMsg& m) { ... });
//   plat::EventBus::Send(NextMineMsg{true});     // or Send<NextMineLoadedMsg>() for a record without fields
//   reg.Unregister();
//
// - Send delivers at once, on the caller's thread, a copy of the record to the handlers of its exact type
//   registered when the send starts, in registration order (ListenerList rules: a handler added during the
//   send misses it, one removed during the send is not called after its removal; sends may nest). It returns
//   the number of handlers reached; with none the event is dropped (0).
// - Register returns a Registration; dropping it keeps the handler for the life of the process. Objects that
//   die hold a ScopedRegistration, or tie the registration to their scene object's destruction.
// Main thread only. ResetForTests drops every handler.
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

#include "platform/arch/ListenerList.hpp"
#include "platform/arch/Registration.hpp"

namespace plat {

namespace detail {
struct EventChannelBase {
    virtual ~EventChannelBase() = default;
    virtual void Clear() = 0;
};
}  // namespace detail

class EventBus {
public:
    template <typename E>
    static Registration Register(std::function<void(const E&)> handler) {
        return ChannelFor<E>(true)->listeners.Add(std::move(handler));
    }

    template <typename E>
    static int Send(E event) {
        std::shared_ptr<Channel<E>> channel = ChannelFor<E>(false);
        if (!channel) return 0;
        return channel->listeners.Notify(event);
    }
    template <typename E>
    static int Send() {
        return Send(E{});
    }

    // Handlers registered now for the record type.
    template <typename E>
    static size_t HandlerCount() {
        auto channel = ChannelFor<E>(false);
        return channel ? channel->listeners.Count() : 0;
    }

    static void ResetForTests();

private:
    using ChannelBase = detail::EventChannelBase;
    template <typename E>
    struct Channel final : ChannelBase {
        ListenerList<const E&> listeners;
        void Clear() override { listeners.Clear(); }
    };

    // The channel of a record type, created when `create` is set; nullptr when there is none.
    static std::shared_ptr<ChannelBase> Find(std::type_index type, std::shared_ptr<ChannelBase> (*create)());

    template <typename E>
    static std::shared_ptr<Channel<E>> ChannelFor(bool create) {
        auto make = +[]() -> std::shared_ptr<ChannelBase> { return std::make_shared<Channel<E>>(); };
        return std::static_pointer_cast<Channel<E>>(Find(typeid(E), create ? make : nullptr));
    }
};

}  // namespace plat
