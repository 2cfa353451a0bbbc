#pragma once
// The window framework's messenger: typed publish and subscribe. Publish delivers at once, inside the call,
// to the subscribers of the message's exact type registered when it starts (the listener-list rules of the
// event bus). Subscribe returns a Registration; Unregister ends the subscription (also from inside a
// delivery). Default() is the process-wide messenger the start-up messages travel on. Main thread only.
#include "platform/arch/ListenerList.hpp"
#include "platform/arch/Registration.hpp"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace plat {

class Messenger {
public:
    static Messenger& Default();

    template <typename T>
    Registration Subscribe(std::function<void(const T&)> handler) {
        return ChannelFor<T>()->listeners.Add(std::move(handler));
    }
    // Returns the number of subscribers reached.
    template <typename T>
    int Publish(const T& message) {
        auto it = channels_.find(typeid(T));
        if (it == channels_.end()) return 0;
        auto channel = std::static_pointer_cast<Channel<T>>(it->second);
        return channel->listeners.Notify(message);
    }
    template <typename T>
    size_t SubscriberCount() const {
        auto it = channels_.find(typeid(T));
        return it == channels_.end() ? 0
                                     : std::static_pointer_cast<Channel<T>>(it->second)->listeners.Count();
    }
    void Clear() { channels_.clear(); }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
    };
    template <typename T>
    struct Channel final : ChannelBase {
        ListenerList<const T&> listeners;
    };
    template <typename T>
    std::shared_ptr<Channel<T>> ChannelFor() {
        auto& slot = channels_[typeid(T)];
        if (!slot) slot = std::make_shared<Channel<T>>();
        return std::static_pointer_cast<Channel<T>>(slot);
    }

    std::unordered_map<std::type_index, std::shared_ptr<ChannelBase>> channels_;
};

inline Messenger& Messenger::Default() {
    static Messenger m;
    return m;
}

}  // namespace plat
