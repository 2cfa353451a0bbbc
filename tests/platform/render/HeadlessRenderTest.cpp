#include "platform/core/Log.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/RendererFactory.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace plat {
namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b, a;
};

// Reads a PNG back and answers pixel questions in the renderer's space (origin bottom-left).
class Image {
public:
    explicit Image(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Image() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Ok() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Pixel At(int x, int yUp) const {
        const int y = surface_->h - 1 - yUp;
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels inside the rectangle that differ from the colour by more than a little.
    int CountDifferent(int x0, int y0, int x1, int y1, Pixel from) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = At(x, y);
                if (std::abs(p.r - from.r) + std::abs(p.g - from.g) + std::abs(p.b - from.b) > 30) ++n;
            }
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

bool Near(Pixel p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ore_render_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        renderer = CreateHeadlessRenderer(320, 240);
        renderer->SetDrawingEnabled(true);
    }
    void TearDown() override {
        renderer.reset();
        fs::remove_all(dir);
    }
    std::string Shot() {
        const std::string path = (dir / "frame.png").string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return path;
    }
    fs::path dir;
    std::unique_ptr<Renderer> renderer;
};

const Pixel kBackground{20, 30, 40, 255};

TEST_F(HeadlessRenderTest, PrimitivesLandWhereTheyAreDrawn) {
    renderer->BeginFrame(Color::Bytes(20, 30, 40));
    renderer->FillRect({10, 10, 50, 30}, Color::Bytes(255, 0, 0));               // bottom-left corner
    renderer->FillRoundedRect({100, 150, 80, 60}, 20, Color::Bytes(0, 255, 0));  // upper middle
    renderer->FillCircle({260, 60}, 30, Color::Bytes(0, 0, 255));
    renderer->DrawLine({0, 239}, {319, 239}, Color::White(), 2);
    renderer->DrawRect({200, 150, 100, 70}, Color::Bytes(255, 255, 0), 3);
    renderer->FillRect({10, 100, 40, 40}, Color::Bytes(255, 255, 255, 128));  // half transparent
    renderer->EndFrame();

    Image img(Shot());
    ASSERT_TRUE(img.Ok());
    EXPECT_EQ(img.Width(), 320);
    EXPECT_EQ(img.Height(), 240);
    EXPECT_TRUE(Near(img.At(30, 20), 255, 0, 0));     // inside the red rect, near the screen's bottom
    EXPECT_TRUE(Near(img.At(30, 220), 20, 30, 40));   // the top-left stays background: y is not flipped twice
    EXPECT_TRUE(Near(img.At(140, 180), 0, 255, 0));   // rounded rect centre
    EXPECT_TRUE(Near(img.At(101, 151), 20, 30, 40));  // its corner is rounded off
    EXPECT_TRUE(Near(img.At(260, 60), 0, 0, 255));    // circle centre
    EXPECT_TRUE(Near(img.At(260 + 27, 60 + 27), 20, 30, 40));  // outside the circle, inside its box
    EXPECT_TRUE(Near(img.At(160, 239), 255, 255, 255));        // the line along the top edge
    EXPECT_TRUE(Near(img.At(201, 185), 255, 255, 0));          // outline edge
    EXPECT_TRUE(Near(img.At(250, 185), 20, 30, 40));           // outline inside is empty
    EXPECT_TRUE(Near(img.At(30, 120), 137, 142, 147, 12));     // blended half white over the background
}

TEST_F(HeadlessRenderTest, ChineseTextIsDrawnInsideItsBox) {
    FontLibrary probe;
    ASSERT_TRUE(probe.Available()) << "no CJK font installed (fonts-wqy-microhei)";
    TextStyle style;
    style.size = 32;
    style.color = Color::White();
    const glm::vec2 size = renderer->MeasureText("矿工合并 Miner", style);
    EXPECT_GT(size.x, 32 * 4);
    EXPECT_GT(size.y, 30);

    renderer->BeginFrame(Color::Bytes(20, 30, 40));
    renderer->DrawText("矿工合并 Miner", {10, 150, 300, 60}, style);
    renderer->EndFrame();
    Image img(Shot());
    ASSERT_TRUE(img.Ok());
    EXPECT_GT(img.CountDifferent(10, 150, 310, 210, kBackground), 200);  // glyphs drawn in the box
    EXPECT_EQ(img.CountDifferent(0, 0, 320, 100, kBackground), 0);       // nothing below it

    // A single CJK glyph has ink (a missing glyph box would be just its outline, which has far less).
    renderer->BeginFrame(Color::Bytes(20, 30, 40));
    renderer->DrawText("矿", {0, 0, 320, 240}, style);
    renderer->EndFrame();
    Image one(Shot());
    EXPECT_GT(one.CountDifferent(0, 200, 40, 240, kBackground), 60);
}

TEST_F(HeadlessRenderTest, TexturesTintSubRectsAndClips) {
    ::plat::LogCapture expectedErrors;  // the missing image is reported
    // A 4x2 atlas: left half red, right half blue.
    std::vector<uint8_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            px.insert(px.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), 255});
        }
    const TextureId atlas = renderer->CreateTextureRgba(4, 2, px.data());
    ASSERT_NE(atlas, 0u);
    EXPECT_EQ(renderer->GetTextureInfo(atlas).width, 4);

    renderer->BeginFrame(Color::Black());
    renderer->DrawTexture(atlas, {2, 0, 2, 2}, {0, 0, 100, 100});  // the blue sprite only
    renderer->DrawTexture(atlas, {0, 0, 2, 2}, {120, 0, 100, 100}, Color::Bytes(255, 255, 255, 128));
    renderer->PushClip({240, 0, 40, 40});
    renderer->FillRect({220, 0, 100, 100}, Color::White());
    renderer->PushClip({0, 200, 10, 10});  // does not meet the first clip: draws nothing
    renderer->FillRect({0, 0, 320, 240}, Color::White());
    renderer->PopClip();
    renderer->PopClip();
    renderer->DrawTexture(0, {}, {0, 200, 40, 40});  // no texture: nothing
    renderer->EndFrame();

    Image img(Shot());
    EXPECT_TRUE(Near(img.At(50, 50), 0, 0, 255));
    EXPECT_TRUE(Near(img.At(170, 50), 128, 0, 0, 10));  // half-alpha red over black
    EXPECT_TRUE(Near(img.At(260, 20), 255, 255, 255));  // inside the clip
    EXPECT_TRUE(Near(img.At(300, 20), 0, 0, 0));        // cut by the clip
    EXPECT_TRUE(Near(img.At(230, 60), 0, 0, 0));
    EXPECT_TRUE(Near(img.At(5, 205), 0, 0, 0));
    EXPECT_TRUE(Near(img.At(20, 220), 0, 0, 0));

    // A PNG written to disk loads back as a texture of its size; a missing file gives 0.
    const std::string shot = Shot();
    const TextureId fromFile = renderer->LoadTexture(shot);
    EXPECT_EQ(renderer->GetTextureInfo(fromFile).width, 320);
    EXPECT_EQ(renderer->LoadTexture((dir / "missing.png").string()), 0u);
    renderer->FreeTexture(fromFile);
    EXPECT_EQ(renderer->GetTextureInfo(fromFile).width, 0);
}

TEST_F(HeadlessRenderTest, PlaceholderShowsTheSpriteName) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawPlaceholder({60, 60, 200, 120}, "icon_gold_coin");
    renderer->EndFrame();
    Image img(Shot());
    const Pixel grey = img.At(70, 160);
    EXPECT_GT(grey.r, 150);                                      // the box is filled
    EXPECT_TRUE(Near(img.At(61, 61), 0, 0, 0));                  // with rounded corners
    EXPECT_GT(img.CountDifferent(80, 90, 240, 150, grey), 100);  // and the name written in it
    EXPECT_EQ(img.CountDifferent(0, 0, 320, 50, Pixel{0, 0, 0, 255}), 0);
}

TEST(HeadlessRenderer, DrawsNothingUntilDrawingIsSwitchedOn) {
    auto r = CreateHeadlessRenderer(64, 64);
    EXPECT_TRUE(r->IsHeadless());
    EXPECT_FALSE(r->DrawingEnabled());
    r->BeginFrame(Color::Bytes(255, 0, 0));
    r->FillRect({0, 0, 64, 64}, Color::White());
    r->EndFrame();
    // Measuring works without drawing, so layouts match a window's.
    TextStyle style;
    style.size = 20;
    EXPECT_GT(r->MeasureText("abc", style).x, 0);
    const auto path =
        (fs::temp_directory_path() / ("ore_render_off_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(r->SaveScreenshot(path));
    Image img(path);
    EXPECT_TRUE(Near(img.At(10, 10), 0, 0, 0));
    fs::remove(path);
}

TEST(FontLayout, WrapsBetweenWordsAndBetweenChineseCharacters) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Available());
    const float one = fonts.LineWidth("矿", 20, false);
    auto lines = [&](std::string_view text, float width) {
        std::vector<std::string> out;
        for (const auto& l : fonts.LayOut(text, 20, false, width).lines) out.push_back(l.text);
        return out;
    };
    EXPECT_EQ(lines("矿工合并矿工", one * 4.5f), (std::vector<std::string>{"矿工合并", "矿工"}));
    const float word = fonts.LineWidth("gold coin", 20, false);
    EXPECT_EQ(lines("gold coin gold coin", word + 2), (std::vector<std::string>{"gold coin", "gold coin"}));
    EXPECT_EQ(lines("line one\nline two", 0), (std::vector<std::string>{"line one", "line two"}));
    EXPECT_EQ(lines("abcdefghijkl", fonts.LineWidth("abcd", 20, false) + 1).size(),
              3u);  // a long word breaks
    EXPECT_EQ(lines("", 100), (std::vector<std::string>{""}));
    const TextLayout two = fonts.LayOut("a\nb", 20, false, 0);
    EXPECT_FLOAT_EQ(two.height, 2 * two.metrics.lineHeight);
}

TEST(FontLayout, WithoutAFontMeasuresByEstimate) {
    ::plat::LogCapture expectedErrors;  // the missing font is reported
    FontLibrary none("/nonexistent/font.ttf");
    EXPECT_FALSE(none.Available());
    EXPECT_FLOAT_EQ(none.LineWidth("ab矿", 20, false), 40.0f);
    EXPECT_EQ(none.LayOut("ab矿ab矿", 20, false, 45).lines.size(), 2u);
}

}  // namespace
}  // namespace plat
