#pragma once
// The start-up messages: value records with one field, Sender. LaunchCompleteMessage travels on the window
// framework's messenger; the two package messages on the messenger and then on the global typed event bus.
// Sender is the driver object of the environment, or the failed operation of the package start-up.
#include "platform/assets/AsyncOperation.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Ref.hpp"

#include <memory>
#include <variant>

namespace ore {

using MessageSender =
    std::variant<std::monostate, plat::Ref<plat::Object>, std::shared_ptr<plat::AsyncOperation>>;

struct LaunchCompleteMessage {
    MessageSender Sender;
};
struct InitializePackageSuccessMessage {
    MessageSender Sender;
};
struct InitializePackageErrorMessage {
    MessageSender Sender;
};

}  // namespace ore
