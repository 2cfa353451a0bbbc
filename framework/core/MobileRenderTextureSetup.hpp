#pragma once
// MobileRenderTextureSetup: gives the camera on its object its own render texture.
// - Awake remembers the camera on the same object (renderCamera) and schedules the set-up 0.01 s later.
// - Set-up prepares the texture (creates one of textureWidth x textureHeight with depthBufferBits when none
// is
//   preset, creates a preset one not yet created, replaces a preset one without depth by one with depth and
//   its format, random-write flag and samples), then redirects the camera; on success isInitialized is set
//   and "RenderTexture初始化成功" logged, any failure is logged as "RenderTexture初始化失败: <message>\n".
// - Redirecting points the camera's target texture at the render texture: from the next drawn frame the
// camera
//   draws the world into it instead of onto the screen. Without a camera on the object nothing is redirected.
// - OnDestroy releases a created texture ("RenderTexture已释放").
// - TestMobileSetup runs the preparation and redirect and logs whether the texture is valid.
// Main thread only.
#include <memory>

#include "framework/core/RenderTexture.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Camera.hpp"

namespace ore {

class MobileRenderTextureSetup final : public plat::Component {
public:
    std::shared_ptr<RenderTexture> renderTexture;
    int depthBufferBits = 24;
    int textureWidth = 512;
    int textureHeight = 512;
    plat::Ref<plat::Camera> renderCamera;
    bool isInitialized = false;

    // Documents carry the sizes of a texture it creates (the texture and camera are set in code).
    static void DescribeFields(plat::FieldList<MobileRenderTextureSetup>& f) {
        f.Field("depthBufferBits", &MobileRenderTextureSetup::depthBufferBits)
            .Field("textureWidth", &MobileRenderTextureSetup::textureWidth)
            .Field("textureHeight", &MobileRenderTextureSetup::textureHeight);
    }

    bool IsInitialized() const { return isInitialized; }
    void TestMobileSetup();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Setup();
    void PrepareTexture();
    void RedirectCamera();
};

}  // namespace ore
