/*
 * Opens an SDL window, passes its queued events through the translator and closes it again.
 * CreateSdlHost brings up the video and event subsystems before the window, and the destructor
 * undoes both in reverse order.
 */
#include "platform/render/SdlHost.hpp"

#include "platform/core/AppPaths.hpp"

#include "platform/core/Log.hpp"

#include <SDL.h>

namespace plat {

std::unique_ptr<SdlHost> CreateSdlHost(const SdlHostOptions& options) {
    // Touches arrive as finger events; SDL's mouse copies of them (and touch copies of the mouse) would
    // report every press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("[Render] no display: {}", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(
        options.title.empty() ? AppPaths::AppName().c_str() : options.title.c_str(), SDL_WINDOWPOS_CENTERED,
        SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        Log::Warning("[Render] cannot open a window: {}", SDL_GetError());
        // No SdlHost exists yet whose destructor could do this, so the successful init is balanced
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it; this friend function
    // can.
    return std::unique_ptr<SdlHost>(new SdlHost(window));
}

SdlHost::~SdlHost() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlHost::ScreenWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlHost::ScreenHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void SdlHost::PollEvents(std::vector<PlatformEvent>& out) {
    // The size is read again for each event, since it can change while the queue drains.
    SDL_Event e;
    while (SDL_PollEvent(&e)) translator_.Translate(e, ScreenWidth(), ScreenHeight(), out);
}

}  // namespace plat
