#pragma once
// Chooses what the program runs on: a window when one is wanted and a display is there, else headless.
// This is the one place that knows the window back end; everything else sees an IPlatformHost.
#include "platform/core/PlatformEvent.hpp"

#include <functional>
#include <memory>

namespace ore::app {

struct HostChoice {
    std::unique_ptr<plat::IPlatformHost> host;
    // Releases what the window host needs (its renderer); call before the host goes.
    std::function<void()> shutdown;
};

// headlessRequested: --headless was given. Falls back to headless (with a log line) when no window opens.
HostChoice ChooseHost(bool headlessRequested);

}  // namespace ore::app
