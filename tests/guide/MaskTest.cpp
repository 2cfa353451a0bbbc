// The mask layer over a real canvas: clicks reach the interface only through a highlight frame (the UI
// raycast decides), the hole follows the target into the material, the frames' pictures, the hand, and a
// headless picture of the dimmed screen with its framed hole.
#include "GuideFixture.hpp"

#include "guide/BaseFrame.hpp"
#include "guide/Finger.hpp"
#include "guide/FrameTexture.hpp"
#include "guide/GuideMaskImage.hpp"
#include "guide/PenetrationMask.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/ui/Label.hpp"

#include <SDL.h>
#include <SDL_image.h>

using namespace ore;
using namespace ore::test;
using namespace ore::Lintor;

namespace {

// Puts two click-counting buttons under a guide layer and drives that layer by hand: the manager
// gets an empty configuration list, so no step of its own interferes. Tests describe a highlight
// with Highlight(), apply it with Setup(), then click or read the mask's material.
class MaskTest : public GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        // The buttons are centred on these points. SummonBtn spans x 420 to 660 and y 280 to 520,
        // CardBtn x 120 to 280 and y 320 to 480, so a 260 wide frame around the first, starting at
        // x 410, does not touch the second.
        button_ = MakeButton("SummonBtn", 540, 400, 240, 240, &clicks_);
        other_ = MakeButton("CardBtn", 200, 400, 160, 160, &otherClicks_);
        manager_ = MakeManager();
        std::vector<GuidanceConfig> none;
        manager_->Initialize(&none);
        layer_ = manager_->GuideInteraction.Get();
    }
    InteractionConfig Highlight(std::vector<std::string> areas, const char* prefab = "Guide/RectFrame") {
        InteractionConfig c;
        c.allowInteractAreas = std::move(areas);
        c.highlightPrefab = prefab;
        // 260 leaves a margin of 10 on each side of the 240 wide SummonBtn, so the whole button
        // lies inside its frame.
        c.highlightSize = {260, 260};
        c.highlightRadius = 24;
        c.maskColor = {0.02f, 0.03f, 0.08f, 0.72f};
        return c;
    }
    // Applies a configuration the way a step would need it: the mask first, then either the full
    // block or the highlight areas. With blockAll set the areas are not passed on at all. The one
    // frame at the end lets the frames place themselves before anything is checked.
    void Setup(const InteractionConfig& c) {
        layer_->SetupMask(c.showMask, c.maskColor);
        if (c.blockAll) {
            layer_->BlockAllInput(true);
        } else {
            layer_->SetAllowInteractAreas(c);
        }
        Frames(1);
    }
    glm::vec4 Vec(int id) { return layer_->MaskComponent()->Material->GetVector(id); }

    plat::Button* button_ = nullptr;
    plat::Button* other_ = nullptr;
    int clicks_ = 0, otherClicks_ = 0;
    GuidanceManager* manager_ = nullptr;
    GuideInteraction* layer_ = nullptr;
};

// The mask object exists before any highlight is asked for; it is only inactive.
TEST_F(MaskTest, TheMaskIsTheFirstChildOfTheScreenLayerAndStartsHidden) {
    plat::GameObject* mask = layer_->Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->name(), "[GuideMask]");
    EXPECT_EQ(mask->tag(), "GuideMask");
    EXPECT_EQ(mask->parent(), screen_);
    EXPECT_EQ(screen_->children().front().get(), mask);
    EXPECT_FALSE(mask->activeSelf());
    ASSERT_NE(layer_->MaskComponent()->Material, nullptr);
    EXPECT_EQ(layer_->MaskComponent()->Material->shader(), "Lintor/GuideMask");
}

TEST_F(MaskTest, ClicksPassOnlyThroughAHighlightFrame) {
    struct Case {
        const char* what;
        InteractionConfig config;
        glm::vec2 at;
        int clicks, otherClicks;
    };
    InteractionConfig blocked = Highlight({});
    blocked.blockAll = true;
    InteractionConfig noMask = Highlight({"SummonBtn"});
    noMask.showMask = false;  // frames of size 0; the hole keeps its size but lets nothing through
    // The point (640, 500) is 100 off the centre on both axes, within the button's half size of
    // 120 and the frame's 130. The point (560, 420) is also over the button, yet must not count
    // because the frame there has size 0. The wait frame aims at SummonBtn, but the click lands on
    // CardBtn.
    const std::vector<Case> cases{
        {"inside the frame", Highlight({"SummonBtn"}), {540, 400}, 1, 0},
        {"inside the frame, off its centre", Highlight({"SummonBtn"}), {640, 500}, 1, 0},
        {"outside the frame, on another button", Highlight({"SummonBtn"}), {200, 400}, 0, 0},
        {"outside everything", Highlight({"SummonBtn"}), {900, 1700}, 0, 0},
        {"everything blocked", blocked, {540, 400}, 0, 0},
        {"inside the hole of a size-0 frame", noMask, {560, 420}, 0, 0},
        {"a wait frame passes every click", Highlight({"SummonBtn"}, "Guide/WaitFrame"), {200, 400}, 0, 1},
        {"two frames, the first target", Highlight({"SummonBtn", "CardBtn"}), {200, 400}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counters restart for each case, and ClearInteraction with one more frame at the end of
        // the loop keeps a case's frames from leaking into the next.
        clicks_ = otherClicks_ = 0;
        Setup(c.config);
        Click(c.at.x, c.at.y);
        EXPECT_EQ(clicks_, c.clicks);
        EXPECT_EQ(otherClicks_, c.otherClicks);
        layer_->ClearInteraction();
        Frames(1);
    }
    // With the mask gone, clicks reach the buttons directly.
    clicks_ = 0;
    Click(540, 400);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(MaskTest, TheHoleFollowsTheLastFramedTarget) {
    // Two frames are made but the material holds a single hole, and the last area in the list gets
    // it: the centre is SummonBtn's (540, 400), not CardBtn's (200, 400).
    Setup(Highlight({"CardBtn", "SummonBtn"}, "Guide/CircleFrame"));
    EXPECT_EQ(layer_->HighlightObjects().size(), 2u);
    EXPECT_EQ(Vec(PenetrationMask::ScreenSize()), glm::vec4(1080, 1920, 0, 0));
    EXPECT_EQ(Vec(PenetrationMask::GuideCenter()), glm::vec4(540, 400, 0, 0));
    EXPECT_EQ(Vec(PenetrationMask::GuideSize()), glm::vec4(260, 260, 0, 0));
    const auto& mat = *layer_->MaskComponent()->Material;
    EXPECT_EQ(mat.GetFloat(PenetrationMask::GuideRadius()), 24);
    EXPECT_EQ(mat.GetFloat(PenetrationMask::GuideShape()), 1);
    EXPECT_EQ(mat.GetFloat(PenetrationMask::YFlip()), 1);
    // The mask covers everything but the circle of radius 24 around the target.
    EXPECT_FALSE(layer_->MaskImage()->Covers(540, 400));
    // For a circle the radius decides, not the highlight size of 260: 20 from the centre is inside
    // the radius of 24, 30 is outside.
    EXPECT_FALSE(layer_->MaskImage()->Covers(540 + 20, 400));
    EXPECT_TRUE(layer_->MaskImage()->Covers(540 + 30, 400));
    // A Follow target moves: the hole and its frame follow after the frame's updates.
    button_->gameObject()->rectTransform()->SetAnchoredPosition({600, 700});
    Frames(1);
    EXPECT_EQ(Vec(PenetrationMask::GuideCenter()), glm::vec4(600, 700, 0, 0));
    plat::GameObject* frame = layer_->HighlightObjects().back();
    // The frame's position counts from the centre of the 1080 by 1920 screen, the material's from
    // its corner, so (600, 700) becomes (60, -260).
    EXPECT_EQ(frame->rectTransform()->anchoredPosition(), glm::vec2(600 - 540, 700 - 960));
    // Cleared: no hole, no frames.
    layer_->ClearInteractAreas();
    Frames(1);
    EXPECT_TRUE(layer_->HighlightObjects().empty());
    EXPECT_EQ(Vec(PenetrationMask::GuideSize()), glm::vec4(0));
}

TEST_F(MaskTest, FramePictures) {
    EXPECT_EQ(FrameTexture::Circle(100, 100).width, 100);
    const FrameTexture circle = FrameTexture::Circle(100, 100);
    EXPECT_TRUE(circle.Opaque(50, 50));
    EXPECT_FALSE(circle.Opaque(0, 0));
    // Halves round to the even neighbour, so 8.5 gives 8 and 9.5 gives 10.
    EXPECT_EQ(FrameTexture::RoundedRadius(8.5f), 8);
    EXPECT_EQ(FrameTexture::RoundedRadius(9.5f), 10);
    const FrameTexture rect = FrameTexture::RoundedRect(100, 100, 8.5f);
    EXPECT_FALSE(rect.Opaque(0, 0));
    // With the radius rounded to 8, pixel 8 of the edge row is already past the corner's arc,
    // while pixel 0 is cut away.
    EXPECT_TRUE(rect.Opaque(8, 0));
    EXPECT_TRUE(rect.Opaque(50, 0));
    // A size of zero is raised to one pixel.
    EXPECT_EQ(FrameTexture::RoundedRect(0, 0, 3).width, 1);

    // A circle frame shown without the mask has radius 0 and still a valid one-pixel picture.
    InteractionConfig c = Highlight({"SummonBtn"}, "Guide/CircleFrame");
    c.showMask = false;
    Setup(c);
    auto* image = layer_->HighlightObjects().front()->GetComponent<GuideFrameImage>();
    ASSERT_TRUE(image->texture());
    EXPECT_EQ(image->texture()->width, 1);
    layer_->ClearInteraction();
    c.showMask = true;
    Setup(c);
    // The frame has to be fetched again, because ClearInteraction dropped the old one and the
    // earlier pointer must not be used.
    image = layer_->HighlightObjects().front()->GetComponent<GuideFrameImage>();
    // The circle's picture is as wide as its diameter, 2 * 24 = 48, whatever the highlight size.
    EXPECT_EQ(image->texture()->width, 48);
    EXPECT_EQ(image->color, (plat::Color{1, 1, 0, 0.3f}));
}

TEST_F(MaskTest, DelayedHighlightsAndHandsOfAFinishedStepNeverAppear) {
    InteractionConfig c = Highlight({"SummonBtn"});
    c.delay = 1;
    FingerConfig hand;
    hand.targetArea = "SummonBtn";
    hand.fingerPrefab = "Guide/Finger";
    hand.delay = 1;
    layer_->SetupMask(true, c.maskColor);
    layer_->SetAllowInteractAreas(c);
    layer_->ShowFinger(hand);
    // 30 frames fall short of the delay of 1. The 60 after the clearing bring the total to 90,
    // well past the 61 that are enough further down, so a highlight that was still pending would
    // have shown.
    Frames(30);
    EXPECT_TRUE(layer_->HighlightObjects().empty());
    layer_->ClearInteraction();  // the step ends before its delays
    Frames(60);
    EXPECT_TRUE(layer_->HighlightObjects().empty());
    EXPECT_FALSE(layer_->FingerInstance()->gameObject()->activeSelf());

    // Left alone, both appear after their delay.
    layer_->SetupMask(true, c.maskColor);
    layer_->SetAllowInteractAreas(c);
    layer_->ShowFinger(hand);
    // Guards against an empty success above: the same requests do take effect when nothing cancels
    // them, and an earlier cancellation does not block later ones.
    Frames(61);
    EXPECT_EQ(layer_->HighlightObjects().size(), 1u);
    EXPECT_TRUE(layer_->FingerInstance()->gameObject()->activeSelf());
}

TEST_F(MaskTest, TheHandSitsOnItsTargetAndNeverTakesAClick) {
    FingerConfig hand;
    hand.targetArea = "SummonBtn";
    hand.fingerPrefab = "Guide/Finger";
    hand.offset = {10, -10};
    hand.rotation = 20;
    hand.followType = FollowType::Fixed;
    layer_->ShowFinger(hand);
    Finger* finger = layer_->FingerInstance();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->gameObject()->name(), "[GuideFinger]");
    EXPECT_TRUE(finger->gameObject()->activeSelf());
    EXPECT_EQ(finger->gameObject()->parent(), screen_);
    // The target (540, 400) is (0, -560) from the screen's centre; the offset (10, -10) makes it
    // (10, -570).
    EXPECT_EQ(finger->gameObject()->rectTransform()->anchoredPosition(), glm::vec2(10, 400 - 960 - 10));
    EXPECT_EQ(finger->animation(), "Tap");
    EXPECT_NEAR(finger->transform()->eulerAngles().z, 20, 1e-3);
    // Fixed: it stays where the target was when first aimed, also when aimed again.
    button_->gameObject()->rectTransform()->SetAnchoredPosition({700, 900});
    layer_->UpdateFingerPosition(hand);
    EXPECT_EQ(finger->gameObject()->rectTransform()->anchoredPosition(), glm::vec2(10, 400 - 960 - 10));
    hand.followType = FollowType::Follow;
    // Switching to Follow re-aims at once: (700, 900) is (160, -60) from the centre, and with the
    // offset (170, -70).
    layer_->UpdateFingerPosition(hand);
    EXPECT_EQ(finger->gameObject()->rectTransform()->anchoredPosition(),
              glm::vec2(700 - 540 + 10, 900 - 960 - 10));
    // The hand lies over the button and the click still reaches it.
    Click(700, 900);
    EXPECT_EQ(clicks_, 1);
    // Another template replaces the hand.
    hand.fingerPrefab = "Guide/Missing";
    plat::LogCapture log;
    layer_->ShowFinger(hand);
    EXPECT_TRUE(log.Contains("未找到手指预制体: Guide/Missing"));
    // A template that is not found leaves no hand at all, rather than the previous one.
    EXPECT_EQ(layer_->FingerInstance(), nullptr);
}

// The colour at a point of a PNG, origin bottom-left.
struct Picture {
    // Owns the converted surface and frees it in the destructor. If loading fails, surface stays
    // null, so check it before calling At().
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // RGBA32 fixes the byte order in memory to R, G, B, A on every platform, which is what
            // At() reads.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    glm::ivec3 At(int x, int yUp) const {
        // Image rows run from the top, so yUp = 0 maps to the last row, h - 1. Rows are pitch
        // bytes apart, which may be more than 4 * width. Coordinates are not clipped.
        const int y = surface->h - 1 - yUp;
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    SDL_Surface* surface = nullptr;
};

TEST_F(MaskTest, TheDimmedScreenWithItsFramedHoleIsDrawn) {
    // A home screen to dim: a sky, a ground strip, two buttons with labels.
    auto* sky = view_->AddComponent<plat::Image>();
    sky->color = plat::Color::Bytes(96, 160, 220);
    plat::GameObject* ground = plat::GameObject::CreateUI("Ground", view_);
    ground->rectTransform()->SetAnchorMin({0, 0});
    // Anchors from 0 to 0.35 with zero offsets make the strip fill the lower 35 percent of its
    // parent.
    ground->rectTransform()->SetAnchorMax({1, 0.35f});
    ground->rectTransform()->SetOffsetMin({0, 0});
    ground->rectTransform()->SetOffsetMax({0, 0});
    ground->AddComponent<plat::Image>()->color = plat::Color::Bytes(120, 84, 52);
    // The ground is created after the buttons, so it is moved to the front of the child list to
    // lie behind them.
    view_->transform()->Find("Ground")->SetAsFirstSibling();
    for (auto* b : {button_, other_}) {
        plat::GameObject* text = plat::GameObject::CreateUI("Text", b->gameObject());
        Stretch(text->rectTransform());
        auto* label = text->AddComponent<plat::Label>();
        label->text = b == button_ ? "Hire" : "Cards";
        label->fontSize = 44;
        label->bold = true;
        label->alignment = plat::TextAnchor::MiddleCenter;
        label->raycastTarget = false;
    }
    InteractionConfig c = Highlight({"SummonBtn"});
    c.highlightColor = {1, 0.85f, 0.2f, 0.35f};
    Setup(c);
    FingerConfig hand;
    hand.targetArea = "SummonBtn";
    hand.fingerPrefab = "Guide/Finger";
    hand.offset = {14, -14};
    hand.rotation = 20;
    layer_->ShowFinger(hand);
    Frames(1);

    auto renderer = plat::CreateHeadlessRenderer(kWidth, kHeight);
    // The loop is handed a plain pointer, so the renderer has to stay alive until the frame is
    // drawn and saved.
    plat::RenderLoop::Install(renderer.get(), plat::Color::Black());
    plat::UIDraw::Install();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ore_guide_mask_" + std::to_string(::getpid()) + ".png"))
            .string();
    renderer->SetDrawingEnabled(true);
    plat::RenderLoop::DrawFrame();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    Picture shot(path);
    ASSERT_NE(shot.surface, nullptr);
    // Far from the hole the sky is dimmed to near black; at the hole's edge inside the frame, the button
    // shows (tinted by the frame's yellow); the other button is dimmed.
    const glm::ivec3 far = shot.At(900, 1700);
    EXPECT_LT(far.b, 90);
    // 100 left of and above the centre is still within the button's half size of 120, and away
    // from the label in the middle.
    const glm::ivec3 inHole = shot.At(540 - 100, 400 + 100);
    EXPECT_GT(inHole.g, 120);
    const glm::ivec3 dimmedOther = shot.At(200, 330);
    EXPECT_LT(dimmedOther.g, 70);
    renderer.reset();
    // Set the variable to a file path to keep the picture for viewing; the temporary file is
    // removed either way.
    if (const char* keep = std::getenv("ORE_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(path);
}

}  // namespace
