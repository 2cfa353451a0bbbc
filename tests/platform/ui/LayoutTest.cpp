// Rect layout under the canvas scaler: UI world space stays screen pixels whatever the scale, and children
// follow their anchors; layout groups place children.
#include "UiFixture.hpp"

#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectTransformUtility.hpp"
#include "platform/ui/UIDraw.hpp"

using namespace plat;
using namespace plat::test;

namespace {
using LayoutTest = UiTest;

// Compares in screen pixels with the origin at the lower left and y going up. The hundredth of a
// pixel of slack absorbs float rounding from scaling.
void ExpectRect(const RectF& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}
}  // namespace

// Match 0 takes the width ratio and match 1 the height ratio. In between, the blend is geometric,
// not linear: 2160 x 960 gives ratios 2 and 0.5, and at match 0.5 the result is 1, where a plain
// average would give 1.25.
TEST_F(LayoutTest, ScalerFactorsForScreenAndReference) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0, 1},   {{540, 960}, 0, 0.5f}, {{540, 960}, 1, 0.5f},
        {{2160, 960}, 0.5f, 1}, {{1080, 3840}, 1, 2},  {{1080, 3840}, 0, 1},
    };
    // The scaler sits on the stack without a game object, which works because ComputeScale gets
    // the screen size as an argument.
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1080, 1920};
    for (const Case& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScale(c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " m" << c.match;
    }
    // In this mode the screen size plays no part, so even a 1 x 1 screen yields the fixed factor.
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 3;
    EXPECT_FLOAT_EQ(s.ComputeScale({1, 1}), 3);
}

// Sizes and offsets are set in canvas units, while ScreenRect answers in pixels, so each expected
// rectangle is the unit rectangle times the scale factor.
TEST_F(LayoutTest, ChildrenFollowAnchorsInCanvasUnitsAndLandInScreenPixels) {
    // Screen 400 x 300 against a reference of 800 x 600: half scale, the canvas is 800 x 600 units.
    auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    GameObject* panel = GameObject::CreateUI("Panel", canvas_->gameObject());
    RectTransform* rt = panel->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({100, 50});  // canvas units
    // The maximum offset is measured from the upper right anchor, so negative values inset the
    // panel: it spans 100..700 by 50..550 units.
    rt->SetOffsetMax({-100, -50});
    auto* stretched = panel->AddComponent<Image>();
    Image* corner = Box("Corner", canvas_->gameObject(), 0, 0, 200, 100);
    Image* centred = Box("Centre", canvas_->gameObject(), 0, 0, 80, 40);
    RectTransform* c = centred->rectTransform();
    c->SetAnchorMin({0.5f, 0.5f});
    c->SetAnchorMax({0.5f, 0.5f});
    // With pivot and anchors both at the middle, a zero position centres the box: 360..440 by
    // 280..320 units, or 180,140 with size 40 x 20 in pixels.
    c->SetPivot({0.5f, 0.5f});
    c->SetAnchoredPosition({0, 0});
    // No frame is stepped here, so layout is run by hand before the scale and rectangles are read.
    UIDraw::UpdateLayout();
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 0.5f);
    ExpectRect(stretched->ScreenRect(), 50, 25, 300, 250);
    ExpectRect(corner->ScreenRect(), 0, 0, 100, 50);
    ExpectRect(centred->ScreenRect(), 180, 140, 40, 20);

    // A new screen size: the same anchors, new pixels.
    static_cast<HeadlessHost&>(engine_.Host()).SetScreenSize(800, 600);
    // Layout has to run again to pick up the new size. The scale becomes 800 / 800 = 1, so the
    // panel's pixels now equal its units.
    UIDraw::UpdateLayout();
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 1);
    ExpectRect(stretched->ScreenRect(), 100, 50, 600, 500);
}

// The column stacks from its top edge downwards. A lands at 300 - 10 - 20 = 270 and B at 270 - 5 -
// 30 = 235.
TEST_F(LayoutTest, LayoutGroupsPlaceActiveChildrenAndAnEmptyGridIsValid) {
    Image* column = Box("Column", canvas_->gameObject(), 0, 0, 100, 300);
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->paddingTop = 10;
    v->spacing = 5;
    Image* a = Box("A", column->gameObject(), 0, 0, 50, 20);
    Image* hidden = Box("Hidden", column->gameObject(), 0, 0, 50, 20);
    // An inactive child takes neither height nor spacing; otherwise B would sit 25 pixels lower.
    hidden->gameObject()->SetActive(false);
    Image* b = Box("B", column->gameObject(), 0, 0, 60, 30);
    UIDraw::UpdateLayout();
    ExpectRect(a->ScreenRect(), 0, 270, 50, 20);
    ExpectRect(b->ScreenRect(), 0, 235, 60, 30);

    Image* gridBox = Box("Grid", canvas_->gameObject(), 200, 0, 200, 300);
    auto* grid = gridBox->gameObject()->AddComponent<GridLayoutGroup>();
    // Two columns fit the 200 wide box, since 90 + 10 + 90 = 190, while a third would need 290.
    grid->cellSize = {90, 50};
    grid->spacing = {10, 10};
    EXPECT_EQ(grid->GridSize(0), glm::ivec2(0, 0));
    UIDraw::UpdateLayout();  // no cells: nothing to place, nothing divides by zero
    std::vector<Image*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box("Cell" + std::to_string(i), gridBox->gameObject(), 0, 0, 1, 1));
    // The group overrides the 1 x 1 size the cells were made with. Rows fill left to right from
    // the top, so cell 4 opens the third row at y = 300 - 50 - 2 * 60 = 130.
    UIDraw::UpdateLayout();
    EXPECT_EQ(grid->GridSize(5), glm::ivec2(2, 3));
    ExpectRect(cells[0]->ScreenRect(), 200, 250, 90, 50);
    ExpectRect(cells[1]->ScreenRect(), 300, 250, 90, 50);
    ExpectRect(cells[4]->ScreenRect(), 200, 130, 90, 50);
    // Cell plus spacing is now zero, the case where working out the column count could divide by
    // zero.
    grid->cellSize = {0, 0};
    grid->spacing = {0, 0};
    EXPECT_EQ(grid->GridSize(5).x, 5);  // a zero cell fits every cell on one row
}

TEST_F(LayoutTest, ScreenPointsToLocalPointsOfARectangle) {
    auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;  // 400 x 300 pixels = 200 x 150 units
    Image* box = Box("Box", canvas_->gameObject(), 10, 10, 50, 40);
    // The position refers to the pivot, so with a central pivot it must be the box's centre: 10 +
    // 50 / 2 = 35 and 10 + 40 / 2 = 30.
    box->rectTransform()->SetPivot({0.5f, 0.5f});
    box->rectTransform()->SetAnchoredPosition({35, 30});  // units: 10..60 by 10..50
    UIDraw::UpdateLayout();
    glm::vec2 local;
    // Screen points go in as pixels and local points come out in canvas units, measured from the
    // rectangle's pivot. No camera is passed for this canvas.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box->rectTransform(), {70, 60},
                                                                         nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);  // the box's centre: 35 x 30 units = 70 x 60 pixels
    EXPECT_NEAR(local.y, 0, 1e-3f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *canvas_->gameObject()->rectTransform(), {0, 0}, nullptr, local));
    EXPECT_NEAR(local.x, -100, 1e-3f);  // the canvas's lower-left corner, relative to its centre
    EXPECT_NEAR(local.y, -75, 1e-3f);
    // At scale 2, pixel 25 is unit 12.5, inside the box, while pixel 125 is unit 62.5, just beyond
    // its right edge at 60.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box->rectTransform(), {25, 25}, nullptr));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(*box->rectTransform(), {125, 25}, nullptr));
}

// The first check comes before this test steps a frame or updates layout. With no scaler added,
// canvas units equal pixels.
TEST_F(LayoutTest, ACanvasCoversTheScreenFromItsCreationAndFollowsResizes) {
    EXPECT_EQ(canvas_->gameObject()->rectTransform()->rect().size(), glm::vec2(400, 300));
    static_cast<HeadlessHost&>(engine_.Host()).SetScreenSize(300, 500);
    engine_.Step();  // the canvas's Update
    EXPECT_EQ(canvas_->gameObject()->rectTransform()->rect().size(), glm::vec2(300, 500));
}
