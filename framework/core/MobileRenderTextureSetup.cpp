/*
 * Sends a camera's picture into an off-screen texture. Awake finds the camera and delays the work,
 * Setup runs PrepareTexture and then RedirectCamera, and OnDestroy undoes both. The order matters:
 * preparing may replace the texture object, so the camera must be given the id afterwards.
 * Failures come up as exceptions from RenderTexture or RedirectCamera and end as log lines in
 * Setup or TestMobileSetup.
 */
#include "framework/core/MobileRenderTextureSetup.hpp"

#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"

#include <exception>
#include <stdexcept>

namespace ore {

void MobileRenderTextureSetup::Awake() {
    renderCamera = gameObject()->GetComponent<plat::Camera>();
    plat::DelayedActions::Run(0.01f, GetHandle(), [this] { Setup(); });
}

void MobileRenderTextureSetup::Setup() {
    try {
        PrepareTexture();
        RedirectCamera();
        // Reached only when neither step threw; a missing camera does not throw, so the flag can
        // be set with nothing redirected.
        isInitialized = true;
        plat::Log::Info("RenderTexture初始化成功");
    } catch (const std::exception& e) {
        plat::Log::Error(std::string("RenderTexture初始化失败: ") + e.what() + "\n");
    }
}

void MobileRenderTextureSetup::PrepareTexture() {
    if (!renderTexture) {
        plat::Log::Warning("没有指定RenderTexture，正在自动创建");
        renderTexture = std::make_shared<RenderTexture>(textureWidth, textureHeight, depthBufferBits);
        renderTexture->Create();
        plat::Log::Info("已创建新的RenderTexture: {0}x{1}, 深度{2}位", textureWidth, textureHeight,
                        depthBufferBits);
        return;
    }
    if (!renderTexture->IsCreated()) {
        plat::Log::Info("RenderTexture未创建，正在手动创建");
        renderTexture->Create();
    }
    if (renderTexture->depth == 0) {
        plat::Log::Warning("RenderTexture没有深度缓冲区，创建新的带深度的纹理");
        // These settings are read before the member is pointed at the new texture; the size comes
        // from the component's fields instead.
        const RenderTextureFormat format = renderTexture->format;
        const bool randomWrite = renderTexture->enableRandomWrite;
        const int samples = renderTexture->antiAliasing;
        renderTexture->Release();
        renderTexture = std::make_shared<RenderTexture>(textureWidth, textureHeight, depthBufferBits, format);
        renderTexture->enableRandomWrite = randomWrite;
        renderTexture->antiAliasing = samples;
        renderTexture->Create();
        plat::Log::Info("已创建带深度缓冲区的RenderTexture");
    }
}

void MobileRenderTextureSetup::RedirectCamera() {
    if (!renderCamera || !renderTexture) return;
    if (!renderTexture->IsCreated()) throw std::runtime_error("the render texture was not created");
    renderCamera->targetTexture = renderTexture->Texture();
}

void MobileRenderTextureSetup::OnDestroy() {
    // This must come before Release, which sets the texture id to 0. The comparison leaves alone a
    // target that other code has set since.
    if (renderCamera && renderTexture && renderCamera->targetTexture == renderTexture->Texture())
        renderCamera->targetTexture = 0;
    if (renderTexture && renderTexture->IsCreated()) {
        renderTexture->Release();
        plat::Log::Info("RenderTexture已释放");
    }
}

void MobileRenderTextureSetup::TestMobileSetup() {
    // A run after a successful Setup keeps a created texture that has depth bits and assigns its
    // id again; isInitialized is not touched here.
    try {
        PrepareTexture();
        RedirectCamera();
    } catch (const std::exception& e) {
        plat::Log::Error(std::string("RenderTexture初始化失败: ") + e.what() + "\n");
    }
    if (!renderTexture || !renderTexture->IsCreated()) {
        plat::Log::Error("测试失败: RenderTexture无效");
        return;
    }
    plat::Log::Info("测试结果: RenderTexture有效 - 尺寸: {0}x{1}, 深度: {2}位, 格式: {3}",
                    renderTexture->width, renderTexture->height, renderTexture->depth,
                    RenderTextureFormatName(renderTexture->format));
}

}  // namespace ore
