#pragma once
// Runs one callback of the frame (an Update, a delayed action, a hook) so that an exception it throws is
// logged as an error and the frame goes on with the next callback, as a game engine does.
#include "platform/core/Log.hpp"

#include <exception>

namespace plat {

template <typename F>
void RunGuarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in {}: {}", where, e.what());
    } catch (...) {
        Log::Error("Exception in {}: unknown exception", where);
    }
}

}  // namespace plat
