#include "HostSelection.hpp"

#include "platform/audio/Audio.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/render/SdlHost.hpp"
#include "platform/scene/Engine.hpp"

#include <cstdlib>

namespace ore::app {
namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

HostChoice ChooseHost(bool headlessRequested) {
    HostChoice choice;
    if (!headlessRequested) {
        if (!HasDisplay()) {
            plat::Log::Info("No display found; running headless");
        } else if (auto sdl = plat::CreateSdlHost()) {
            // The window renderer lives as long as the host and draws in the frame loop's draw phase.
            std::shared_ptr<plat::Renderer> renderer = plat::CreateWindowRenderer(*sdl);
            if (renderer) plat::RenderLoop::Install(renderer.get());
            // Sound is heard in a window only; headless runs never open an audio device.
            plat::Audio::OpenDevice();
            choice.shutdown = [renderer]() mutable {
                plat::Audio::CloseDevice();
                plat::RenderLoop::Install(nullptr);
                renderer.reset();
            };
            choice.host = std::move(sdl);
            return choice;
        } else {
            plat::Log::Info("No window could be opened; running headless");
        }
    }
    choice.host = std::make_unique<plat::HeadlessHost>();
    return choice;
}

}  // namespace ore::app
