// The camera render-texture set-up: the texture it prepares in each starting state, its success and failure
// reports, the manual check, and the release on destruction.
#include "framework/core/CoreComponents.hpp"
#include "framework/core/MobileRenderTextureSetup.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/WorldDraw.hpp"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ore {
namespace {

// Gives each test its own engine and a headless 64x64 renderer. The render loop gets a raw
// pointer, so the fixture keeps ownership and must outlast the loop's use of it.
class MobileRenderTextureSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<plat::Engine>();
        renderer_ = plat::CreateHeadlessRenderer(64, 64);
        plat::RenderLoop::Install(renderer_.get());
    }
    void TearDown() override {
        // The engine goes first, while the renderer is still alive and installed. Member
        // destruction alone would run in reverse order and free the renderer before the engine.
        engine_.reset();
        plat::RenderLoop::ResetForTests();
    }
    std::unique_ptr<plat::Engine> engine_;
    std::unique_ptr<plat::Renderer> renderer_;
};

// Covers the path with neither a camera nor a texture: the missing camera is no failure, and the
// missing texture gives a warning rather than an error.
TEST_F(MobileRenderTextureSetupTest,
       WithoutACameraAMissingTextureIsCreatedAfterTheFirstFrameAndTheSetUpSucceeds) {
    plat::LogCapture log;
    plat::GameObject* go = plat::GameObject::Create("rt");
    auto* setup = go->AddComponent<MobileRenderTextureSetup>();
    // The sizes are set after AddComponent and still count, because the texture is not created
    // until frames run. The two checks below confirm that nothing has happened yet.
    setup->textureWidth = 32;
    setup->textureHeight = 16;
    EXPECT_FALSE(setup->IsInitialized());
    EXPECT_FALSE(setup->renderTexture);
    engine_->StepFrames(2);
    ASSERT_TRUE(setup->IsInitialized());
    ASSERT_TRUE(setup->renderTexture && setup->renderTexture->IsCreated());
    EXPECT_EQ(renderer_->GetTextureInfo(setup->renderTexture->Texture()).width, 32);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "没有指定RenderTexture，正在自动创建"));
    EXPECT_TRUE(log.Contains("已创建新的RenderTexture: 32x16, 深度24位"));
    EXPECT_TRUE(log.Contains("RenderTexture初始化成功"));

    // This second reference keeps the texture object alive past its component. IsCreated turning
    // false therefore shows an explicit release in the component's destruction, not the effect of
    // the last reference going away.
    auto texture = setup->renderTexture;
    plat::Object::DestroyImmediate(go);
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_TRUE(log.Contains("RenderTexture已释放"));
}

TEST_F(MobileRenderTextureSetupTest, APresetTextureWithoutDepthIsReplacedByOneWithDepthAndItsSettings) {
    plat::GameObject* go = plat::GameObject::Create("rt");
    // The object stays inactive until the preset is in place, and the log capture opens before
    // activation, so set-up sees the preset and its messages are recorded.
    go->SetActive(false);
    auto* setup = go->AddComponent<MobileRenderTextureSetup>();
    auto preset = std::make_shared<RenderTexture>(8, 8, 0);
    preset->antiAliasing = 4;
    preset->enableRandomWrite = true;
    setup->renderTexture = preset;
    plat::LogCapture log;
    go->SetActive(true);
    engine_->StepFrames(2);
    ASSERT_TRUE(setup->IsInitialized());
    // Replacement makes a new object and releases the preset, which the log shows was first
    // created by hand. Size and depth come from the component, so the width is its default 512 and
    // not the preset's 8, while antiAliasing and enableRandomWrite are carried over.
    EXPECT_NE(setup->renderTexture, preset);
    EXPECT_FALSE(preset->IsCreated());
    EXPECT_EQ(setup->renderTexture->width, 512);
    EXPECT_EQ(setup->renderTexture->depth, 24);
    EXPECT_EQ(setup->renderTexture->antiAliasing, 4);
    EXPECT_TRUE(setup->renderTexture->enableRandomWrite);
    EXPECT_TRUE(setup->renderTexture->IsCreated());
    EXPECT_TRUE(log.Contains("RenderTexture未创建，正在手动创建"));
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "RenderTexture没有深度缓冲区，创建新的带深度的纹理"));
    EXPECT_TRUE(log.Contains("已创建带深度缓冲区的RenderTexture"));
}

TEST_F(MobileRenderTextureSetupTest, WithoutARendererTheSetUpFailsAndStaysUninitialised) {
    // Replaces the renderer installed by SetUp with none, so texture creation has nothing to work
    // with.
    plat::RenderLoop::Install(nullptr);
    plat::LogCapture log;
    plat::GameObject* go = plat::GameObject::Create("rt");
    go->AddComponent<plat::Camera>();
    auto* setup = go->AddComponent<MobileRenderTextureSetup>();
    // The camera on the same object is already picked up when AddComponent returns, before any
    // frame runs.
    EXPECT_TRUE(setup->renderCamera);
    engine_->StepFrames(2);
    EXPECT_FALSE(setup->IsInitialized());
    // A failed set-up must leave the camera's target at 0 rather than point it at a texture that
    // does not exist.
    EXPECT_EQ(setup->renderCamera->targetTexture, 0u);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "RenderTexture初始化失败: no renderer"));
    EXPECT_FALSE(log.Contains("RenderTexture初始化成功"));
}

TEST_F(MobileRenderTextureSetupTest, TheCameraDrawsTheWorldIntoItsTextureAndNoLongerOntoTheScreen) {
    plat::WorldDraw::Install();
    plat::GameObject* go = plat::GameObject::Create("rt");
    go->SetTag("MainCamera");
    // From (0, 10, -10), a 45 degree downward pitch sends the view axis through the origin, where
    // the quad is placed, so the quad has to cover the centre pixel.
    go->transform()->SetPosition({0, 10, -10});
    go->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(45, 0, 0))));
    auto* camera = go->AddComponent<plat::Camera>();
    camera->backgroundColor = plat::Color::Bytes(200, 40, 40);
    auto* setup = go->AddComponent<MobileRenderTextureSetup>();
    setup->textureWidth = 32;
    setup->textureHeight = 32;
    // A ground quad in front of the camera: it lands in the middle of the picture (as a placeholder).
    const int source = plat::WorldDraw::AddSource([](plat::WorldDrawList& list) {
        list.AddFlat(nullptr, "tile", {0, 0, 0}, {4, 4}, plat::Color::White());
    });
    plat::LogCapture log;
    engine_->StepFrames(2);
    ASSERT_TRUE(setup->IsInitialized());
    EXPECT_TRUE(log.Contains("RenderTexture初始化成功"));
    // The camera holds the texture's renderer id, so equality here proves that set-up redirected
    // it.
    ASSERT_EQ(camera->targetTexture, setup->renderTexture->Texture());

    // Drawing is switched on for one explicit frame, whose pixels are then read back from the
    // camera's target rather than from the screen.
    renderer_->SetDrawingEnabled(true);
    plat::RenderLoop::DrawFrame();
    std::vector<uint8_t> px;
    ASSERT_TRUE(renderer_->ReadTargetPixels(camera->targetTexture, px));
    ASSERT_EQ(px.size(), 32u * 32u * 4u);
    // Pixels are stored row by row with four bytes each: at(16, 16) starts at byte (16 * 32 + 16)
    // * 4 = 2112.
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 32 + static_cast<size_t>(x)) * 4]; };
    EXPECT_EQ(at(1, 1)[0], 200);  // the corner shows the camera's background
    EXPECT_EQ(at(1, 1)[1], 40);
    EXPECT_NE(at(16, 16)[0], 200);  // the quad covers the centre
    EXPECT_EQ(plat::WorldDraw::LastDrawnQuads(), 1);

    // The draw source and the object go before WorldDraw is reset and while the renderer is still
    // installed.
    plat::WorldDraw::RemoveSource(source);
    plat::Object::DestroyImmediate(go);
    plat::WorldDraw::ResetForTests();
}

TEST_F(MobileRenderTextureSetupTest, TestMobileSetupReportsWhetherTheTextureIsValid) {
    plat::GameObject* go = plat::GameObject::Create("rt");
    auto* setup = go->AddComponent<MobileRenderTextureSetup>();
    setup->textureWidth = 20;
    setup->textureHeight = 10;
    {
        plat::LogCapture log;
        // No frame has been stepped, so the manual check has to create the missing texture itself
        // before it can report 20x10.
        setup->TestMobileSetup();
        EXPECT_TRUE(log.Contains("测试结果: RenderTexture有效 - 尺寸: 20x10, 深度: 24位, 格式: ARGB32"));
    }
    // Both removals are needed for the failure: with a renderer still installed, the check could
    // create a texture again, as it did above.
    setup->renderTexture.reset();
    plat::RenderLoop::Install(nullptr);
    plat::LogCapture log;
    setup->TestMobileSetup();
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "测试失败: RenderTexture无效"));
}

TEST(MobileRenderTextureSetupRegistryTest, DocumentsCarryTheTextureSizes) {
    RegisterCoreComponents();
    const plat::ComponentType* type = plat::ComponentRegistry::Find("MobileRenderTextureSetup");
    ASSERT_TRUE(type);
    for (const char* field : {"depthBufferBits", "textureWidth", "textureHeight"})
        EXPECT_TRUE(type->FindField(field)) << field;
    // The flag is run-time state, so a document must not be able to mark a component as already
    // set up.
    EXPECT_FALSE(type->FindField("isInitialized"));
}

}  // namespace
}  // namespace ore
