#include "platform/arch/EventBus.hpp"

#include <unordered_map>
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

std::unordered_map<std::type_index, std::shared_ptr<detail::EventChannelBase>>& Channels() {
    static std::unordered_map<std::type_index, std::shared_ptr<detail::EventChannelBase>> channels;
    return channels;
}

}  // namespace

std::shared_ptr<detail::EventChannelBase> EventBus::Find(std::type_index type,
                                                         std::shared_ptr<ChannelBase> (*create)()) {
    auto& channels = Channels();
    auto it = channels.find(type);
    if (it != channels.end()) return it->second;
    if (create == nullptr) return nullptr;
    std::shared_ptr<ChannelBase> channel = create();
    channels.emplace(type, channel);
    return channel;
}

void EventBus::ResetForTests() {
    // Channels held by a send in progress live on until it returns; their handlers are dropped now.
    for (auto& [type, channel] : Channels()) channel->Clear();
    Channels().clear();
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::EventBus::ResetForTests);
}  // namespace
