/*
 * Keeps a list of named functions and calls the one whose name matches an event exactly.
 */
#include "platform/anim/AnimationEventReceiver.hpp"

namespace plat {

bool AnimationEventReceiver::ReceiveAnimationEvent(std::string_view function,
                                                   const std::string& argument) const {
    for (auto& [name, fn] : functions_) {
        if (name == function) {
            fn(argument);
            // Stopping at the first match is enough, because OnAnimationFunction keeps each name
            // unique in the list.
            return true;
        }
    }
    return false;
}

void AnimationEventReceiver::OnAnimationFunction(std::string name, Function function) {
    for (auto& entry : functions_) {
        if (entry.first == name) {
            entry.second = std::move(function);
            return;
        }
    }
    functions_.emplace_back(std::move(name), std::move(function));
}

}  // namespace plat
