// The flexible grid layout's sizes and placement (empty grids included), the scroller, and pointer events
// passed through overlays to the objects under them.
#include "tests/ui/ScreensFixture.hpp"
#include "ui/layout/ClickEventPenetration.hpp"
#include "ui/layout/FlexibleGridLayout.hpp"
#include "ui/layout/Scroller.hpp"

#include <cmath>

namespace ore {
namespace {

class LayoutTest : public test::ScreensTest {
protected:
    FlexibleGridLayout* Grid(int children, glm::vec2 size) {
        plat::GameObject* g = plat::GameObject::CreateUI("Grid", canvas_->gameObject());
        plat::RectTransform* rt = g->rectTransform();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        for (int i = 0; i < children; ++i) plat::GameObject::CreateUI("Cell" + std::to_string(i), g);
        return g->AddComponent<FlexibleGridLayout>();
    }
    static plat::RectTransform* Child(FlexibleGridLayout* grid, int i) {
        return static_cast<plat::RectTransform*>(grid->transform()->GetChild(i));
    }
};

TEST_F(LayoutTest, GridSizesFollowTheFitType) {
    using Fit = FlexibleGridLayout::FitType;
    struct Case {
        Fit fit;
        int children, rows, columns;  // rows and columns as configured, then as expected
        int wantRows, wantColumns;
    };
    for (const Case& c : {Case{Fit::Uniform, 5, 0, 0, 3, 3}, Case{Fit::FixedColumns, 5, 0, 2, 3, 2},
                          Case{Fit::FixedRows, 5, 2, 0, 2, 3}, Case{Fit::Width, 7, 0, 0, 3, 3},
                          Case{Fit::Uniform, 0, 0, 0, 0, 0}, Case{Fit::FixedColumns, 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.fit)) + " with " + std::to_string(c.children));
        FlexibleGridLayout* grid = Grid(c.children, {600, 600});
        grid->fitType = c.fit;
        grid->rows = c.rows;
        grid->columns = c.columns;
        grid->fitX = grid->fitY = true;
        grid->spacing = {10, 10};
        grid->autoFitContainer = true;
        grid->CalculateLayoutInputHorizontal();
        EXPECT_EQ(grid->rows, c.wantRows);
        EXPECT_EQ(grid->columns, c.wantColumns);
        // Finite even without children or columns.
        EXPECT_TRUE(std::isfinite(grid->cellSize.x) && std::isfinite(grid->cellSize.y));
        EXPECT_TRUE(std::isfinite(grid->totalSize.x) && std::isfinite(grid->totalSize.y));
        plat::Object::Destroy(grid->gameObject());
        Step();
    }
}

TEST_F(LayoutTest, CellsFitTheRectangleOrKeepTheirConfiguredSize) {
    FlexibleGridLayout* grid = Grid(4, {620, 420});
    grid->fitType = FlexibleGridLayout::FitType::FixedColumns;
    grid->columns = 3;
    grid->spacing = {10, 20};
    grid->paddingLeft = grid->paddingRight = 5;
    grid->fitX = true;
    grid->cellSize = {0, 100};
    grid->CalculateLayoutInputHorizontal();
    EXPECT_FLOAT_EQ(grid->cellSize.x, (620 - 10) / 3.0f - (10 / 3.0f) * 2);  // 196.67
    EXPECT_FLOAT_EQ(grid->cellSize.y, 100);
    // The partly filled last row: the width reaches its last child's column only.
    EXPECT_FLOAT_EQ(grid->totalSize.x, (grid->cellSize.x + 10) * 1 + 10);
    EXPECT_FLOAT_EQ(grid->totalSize.y, (100 + 20) * 2);
    EXPECT_EQ(Child(grid, 3)->sizeDelta(), glm::vec2(grid->cellSize.x, 100));

    // Without fitX the configured width stays even when the cells overflow.
    grid->fitX = false;
    grid->cellSize = {400, 100};
    grid->keepCellsSquare = true;
    grid->CalculateLayoutInputHorizontal();
    EXPECT_EQ(grid->cellSize, glm::vec2(400, 400));
    // autoFitContainer grows the rectangle to the content.
    grid->autoFitContainer = true;
    grid->autoFitType = FlexibleGridLayout::FitContainerType::ExpandHeight;
    grid->CalculateLayoutInputHorizontal();
    EXPECT_FLOAT_EQ(grid->gameObject()->rectTransform()->rect().height, grid->totalSize.y);
    EXPECT_FLOAT_EQ(grid->gameObject()->rectTransform()->rect().width, 620);
}

TEST_F(LayoutTest, TheScrollerSlidesTheTexture) {
    plat::GameObject* g = plat::GameObject::CreateUI("Stripes", canvas_->gameObject());
    auto* img = g->AddComponent<plat::RawImage>();
    auto* scroller = g->AddComponent<Scroller>();
    scroller->_img = img;
    scroller->_x = 0.5f;
    scroller->_y = -0.25f;
    Step(60);
    EXPECT_NEAR(img->uvRect.x, 0.5f, 1e-3);
    EXPECT_NEAR(img->uvRect.y, -0.25f, 1e-3);
    EXPECT_FLOAT_EQ(img->uvRect.z, 1);
}

class ClickCounter : public plat::Component, public plat::IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(plat::PointerEventData&) override { ++clicks; }
};

TEST_F(LayoutTest, PassThroughOverlaysHandClicksToWhatIsUnderThem) {
    auto box = [&](const std::string& name) {
        plat::GameObject* g = plat::GameObject::CreateUI(name, canvas_->gameObject());
        plat::RectTransform* rt = g->rectTransform();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta({400, 400});
        g->AddComponent<plat::Image>();
        return g;
    };
    auto* a = box("A")->AddComponent<ClickCounter>();
    auto* b = box("B")->AddComponent<ClickCounter>();
    auto* lower = box("Lower")->AddComponent<ClickEventPenetration>();
    const glm::vec2 centre{540, 960};
    TapAt(centre);
    EXPECT_EQ(a->clicks, 1);  // every object under the pointer that handles clicks
    EXPECT_EQ(b->clicks, 1);
    lower->targetName = "B";
    TapAt(centre);
    EXPECT_EQ(a->clicks, 1);  // only objects of that name
    EXPECT_EQ(b->clicks, 2);

    // A second layer on top hands the event to the first, which forwards it in turn (and the top layer also
    // hands it on itself, so the objects below hear it once per layer); neither comes back to its sender.
    lower->targetName.clear();
    auto* upper = box("Upper")->AddComponent<ClickEventPenetration>();
    TapAt(centre);
    EXPECT_EQ(a->clicks, 3);
    EXPECT_EQ(b->clicks, 4);
    EXPECT_FALSE(upper->checking);
    EXPECT_FALSE(lower->checking);
}

}  // namespace
}  // namespace ore
