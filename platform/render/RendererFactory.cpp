/*
 * Creates the SDL renderer for a window or an off-screen surface and wraps either one in the same
 * SdlRenderer class. The two report failure differently: the window version returns null, the
 * headless one throws.
 */
#include "platform/render/RendererFactory.hpp"

#include "platform/core/Log.hpp"
#include "platform/render/SdlHost.hpp"
#include "platform/render/SdlRenderer.hpp"

#include <SDL.h>

namespace plat {

std::unique_ptr<Renderer> CreateWindowRenderer(SdlHost& host, const std::string& fontPath) {
    SDL_Renderer* r = SDL_CreateRenderer(host.Window(), -1, 0);
    // The first attempt sets no flags, which lets SDL pick a driver; software is then asked for
    // explicitly.
    if (!r) r = SDL_CreateRenderer(host.Window(), -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error("[Render] cannot make a window renderer: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r, nullptr, false, fontPath);
}

std::unique_ptr<Renderer> CreateHeadlessRenderer(int width, int height, const std::string& fontPath) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("headless renderer needs a positive size");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) {
        // Nothing else owns the surface yet, so it is released before throwing.
        if (target) SDL_FreeSurface(target);
        throw std::runtime_error(std::string("cannot make the off-screen renderer: ") + SDL_GetError());
    }
    return std::make_unique<SdlRenderer>(r, target, true, fontPath);
}

}  // namespace plat
