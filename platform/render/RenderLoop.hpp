#pragma once
// Puts a renderer into the frame loop's draw phase. Each drawn frame is BeginFrame(clear colour), then every
// drawer by ascending order (equal orders in the order they were added: the world first, then the canvases by
// level), then EndFrame. The frame loop skips its draw phase headless; a headless run that wants a picture
// calls DrawFrame itself (with drawing switched on) before SaveScreenshot. Main thread only.
#include "platform/render/Renderer.hpp"

#include <functional>

namespace plat {

class RenderLoop {
public:
    using Drawer = std::function<void(Renderer&)>;

    // Draws into `renderer` from now on (nullptr stops drawing). Registers the draw hook on first use and
    // again after FrameHooks::ResetForTests when called again.
    static void Install(Renderer* renderer, Color clear = Color::Black());
    // The installed renderer, or nullptr.
    static Renderer* Current();

    // Drawers stay until removed; a drawer added or removed while a frame is drawn takes effect next frame.
    static int AddDrawer(int order, Drawer drawer);
    static void RemoveDrawer(int id);

    // Draws one frame now into the installed renderer (nothing without one).
    static void DrawFrame();
    // Forgets the renderer and every drawer.
    static void ResetForTests();
};

}  // namespace plat
