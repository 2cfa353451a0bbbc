#pragma once
// RenderTexture: an off-screen colour target described by size, depth-buffer bits, colour format, sample
// count and random-write flag. Create() allocates its colour storage (a render target of transparent pixels)
// on the installed renderer (plat::RenderLoop::Current()) and throws std::runtime_error when there is none or
// it cannot make one; Release() frees it. A camera draws into it in painter's order (far to near), which is
// what the depth bits ask of it; they are kept as the description. Main thread only.
#include <string>

#include "platform/render/Renderer.hpp"

namespace ore {

enum class RenderTextureFormat { ARGB32 };
std::string_view RenderTextureFormatName(RenderTextureFormat format);

class RenderTexture {
public:
    RenderTexture(int pixelWidth, int pixelHeight, int depthBits,
                  RenderTextureFormat textureFormat = RenderTextureFormat::ARGB32)
        : width(pixelWidth), height(pixelHeight), depth(depthBits), format(textureFormat) {}
    ~RenderTexture() { Release(); }
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width;
    int height;
    int depth;  // depth-buffer bits; 0: none
    RenderTextureFormat format;
    int antiAliasing = 1;  // samples
    bool enableRandomWrite = false;

    bool IsCreated() const { return texture_ != 0; }
    void Create();
    void Release();
    plat::TextureId Texture() const { return texture_; }

private:
    plat::Renderer* renderer_ = nullptr;
    plat::TextureId texture_ = 0;
};

}  // namespace ore
