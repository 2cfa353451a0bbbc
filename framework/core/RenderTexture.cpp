/*
 * Manages the life of a render target: Create asks the current renderer for one and remembers
 * which renderer made it, and Release gives it back. A texture id of 0 means not created.
 */
#include "framework/core/RenderTexture.hpp"

#include "platform/render/RenderLoop.hpp"

#include <stdexcept>

namespace ore {

std::string_view RenderTextureFormatName(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::ARGB32:
            return "ARGB32";
    }
    return "Unknown";
}

void RenderTexture::Create() {
    // A repeated call keeps the existing target, since overwriting the id would lose it.
    if (IsCreated()) return;
    if (width <= 0 || height <= 0) throw std::runtime_error("a render texture needs a positive size");
    plat::Renderer* renderer = plat::RenderLoop::Current();
    if (!renderer) throw std::runtime_error("no renderer is installed to create the render texture on");
    texture_ = renderer->CreateRenderTarget(width, height);
    if (texture_ == 0) throw std::runtime_error("the renderer could not create the render texture");
    renderer_ = renderer;
}

void RenderTexture::Release() {
    // The renderer may have been replaced since; free only on the one that made the texture.
    if (texture_ != 0 && renderer_ && renderer_ == plat::RenderLoop::Current())
        renderer_->FreeTexture(texture_);
    // Cleared even when nothing was freed, so a second Release does nothing.
    texture_ = 0;
    renderer_ = nullptr;
}

}  // namespace ore
