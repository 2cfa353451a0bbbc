#pragma once
// Making a Renderer. `fontPath` empty: the default CJK-capable font (FontLocator.hpp).
#include "platform/render/Renderer.hpp"

#include <memory>
#include <string>

namespace plat {

class SdlHost;

// Draws into the host's window (hardware accelerated when available, else SDL's software renderer);
// nullptr (logged) when SDL cannot make one. Destroy it before the host.
std::unique_ptr<Renderer> CreateWindowRenderer(SdlHost& host, const std::string& fontPath = {});

// A renderer needing no display, of a fixed output size. Drawing starts switched off: turn it on
// (SetDrawingEnabled) to paint frames into its off-screen surface, for SaveScreenshot.
std::unique_ptr<Renderer> CreateHeadlessRenderer(int width, int height, const std::string& fontPath = {});

}  // namespace plat
