// List binders: cells reused in place, surplus cells hidden, selections, the multi binder's global indices
// and its batched fill over frames.
#include "tests/ui/ScreensFixture.hpp"
#include "ui/lists/ListViewBinder.hpp"
#include "ui/lists/MultiListViewBinder.hpp"

namespace ore {
namespace {

// Runs the single and the multi list binder against plain content objects and reads the results
// back from their children. A binder gets its data through a callback, clones the template for
// cells it lacks and hands each cell to Bind, which notes the value and index in the cell; the
// tests then look cells up by child index. The data callbacks capture local vectors by reference,
// so assigning a vector changes nothing on screen until the binder is called again. Batched fills
// also need frames, which Step supplies.
class CellView : public plat::Component {
public:
    int value = -1;
    int index = -1;
    int binds = 0;
};

class ListBindersTest : public test::ScreensTest {
protected:
    plat::GameObject* cellTemplate_ = nullptr;
    plat::GameObject* selectionTemplate_ = nullptr;
    plat::GameObject* screen_ = nullptr;
    void SetUp() override {
        ScreensTest::SetUp();
        cellTemplate_ = plat::GameObject::CreateUI("Cell");
        cellTemplate_->AddComponent<CellView>();
        // The template is inactive and stays outside the screen, so the binder has to switch on
        // the clones it uses.
        cellTemplate_->SetActive(false);
        selectionTemplate_ = plat::GameObject::CreateUI("Selected");
        selectionTemplate_->SetActive(false);
        screen_ = plat::GameObject::CreateUI("Screen", canvas_->gameObject());
    }
    plat::Transform* Content(const std::string& name) {
        return plat::GameObject::CreateUI(name, screen_)->transform();
    }
    static CellView* Cell(plat::Transform* content, int i) {
        return content->GetChild(i)->gameObject()->GetComponent<CellView>();
    }
    // Counts by each child's own active flag. Hidden cells stay children, so this and childCount
    // together tell hiding from destroying.
    static int Active(plat::Transform* content) {
        int n = 0;
        for (int i = 0; i < content->childCount(); ++i) n += content->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    static CellView* Bind(CellView* v, const int& value, int index) {
        v->value = value;
        v->index = index;
        ++v->binds;
        return v;
    }
};

TEST_F(ListBindersTest, CellsAreReusedGrownFromTheTemplateAndHiddenNeverDestroyed) {
    std::vector<int> data{10, 11, 12};
    plat::Transform* content = Content("Container");
    ListViewBinder<int, CellView> binder;
    binder.WithData([&] { return data; })
        .WithItemTemplate(cellTemplate_)
        .WithContent(content)
        .WithDataViewBinder(&Bind);

    binder.UpdateUI();
    ASSERT_EQ(content->childCount(), 3);
    // Kept as pointers so that the next update can be checked for the same cell objects, not just
    // for equal contents.
    std::vector<CellView*> first{Cell(content, 0), Cell(content, 1), Cell(content, 2)};
    data = {20, 21, 22, 23, 24};
    binder.UpdateUI();
    EXPECT_EQ(content->childCount(), 5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Cell(content, i), first[i]);  // reused in place
    EXPECT_EQ(Cell(content, 4)->value, 24);
    EXPECT_EQ(Cell(content, 4)->index, 4);
    data = {30, 31, 32};
    binder.UpdateUI();
    // Destroying takes effect at the end of a frame, so without this step a destroyed cell could
    // still be counted.
    Step();
    EXPECT_EQ(content->childCount(), 5);  // kept for the next growth
    EXPECT_EQ(Active(content), 3);
    data.clear();
    binder.UpdateUI();
    EXPECT_EQ(content->childCount(), 5);
    EXPECT_EQ(Active(content), 0);

    // A child without the cell component is a programming error of the screen.
    plat::GameObject::CreateUI("Stray", content->gameObject())->transform()->SetSiblingIndex(0);
    // One item is enough: the stray child sits at index 0, the first place to be bound, and has no
    // CellView.
    data = {1};
    EXPECT_THROW(binder.UpdateUI(), std::logic_error);
}

TEST_F(ListBindersTest, TheSelectionOverlayMovesAndCoversItsCell) {
    std::vector<int> data{1, 2, 3};
    plat::Transform* content = Content("Container");
    ListViewBinder<int, CellView> binder;
    binder.WithData([&] { return data; })
        .WithItemTemplate(cellTemplate_)
        .WithContent(content)
        .WithDataViewBinder(&Bind)
        .WithSelection(selectionTemplate_);
    // No UpdateUI came before, so the selection call itself has to have the cells in place for the
    // lookup below.
    binder.SetSelection(1);
    plat::Transform* overlay = Cell(content, 1)->transform()->GetChild(0);
    ASSERT_NE(overlay, nullptr);
    binder.SetSelection(2);
    EXPECT_EQ(binder.Selection().InUse(), 1u);
    EXPECT_EQ(Cell(content, 1)->transform()->childCount(), 0);
    ASSERT_EQ(Cell(content, 2)->transform()->childCount(), 1);
    EXPECT_EQ(Cell(content, 2)->transform()->GetChild(0), overlay);  // the same overlay, from the pool
    auto* rt = static_cast<plat::RectTransform*>(overlay);
    EXPECT_EQ(rt->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rt->anchorMax(), glm::vec2(1, 1));
    binder.ClearSelection();
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    // Detached as well as hidden: an overlay left under the cell would still count as its child.
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_THROW(binder.SetSelections({0, 0}), std::invalid_argument);
}

TEST_F(ListBindersTest, TheMultiBinderKeysSelectionsByGlobalIndexAndPassesTheIndexWithinTheGroup) {
    std::vector<std::vector<int>> groups{{1, 2, 3}, {4, 5}};
    plat::Transform* a = Content("Found");
    plat::Transform* b = Content("Locked");
    MultiListViewBinder<int, CellView> binder;
    binder.WithData([&] { return groups; })
        .WithItemTemplate(cellTemplate_)
        .WithContent({a, b})
        .WithDataViewBinder(&Bind)
        .WithSelection(selectionTemplate_);
    binder.SetSelection(4);
    EXPECT_EQ(a->childCount(), 3);
    EXPECT_EQ(b->childCount(), 2);
    EXPECT_EQ(Cell(b, 1)->value, 5);
    // Bind gets 1, not 4: the first group's three cells are taken off the global index, 4 - 3 = 1.
    EXPECT_EQ(Cell(b, 1)->index, 1);
    EXPECT_EQ(Cell(b, 1)->transform()->childCount(), 1);  // global index 4 is the second group's second cell
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Cell(a, i)->transform()->childCount(), 0);
}

TEST_F(ListBindersTest, BatchedFillsBindFiveAFrameHideSurplusCellsAndRestartOnANewUpdate) {
    std::vector<std::vector<int>> groups{std::vector<int>(12, 7), {}};
    plat::Transform* a = Content("Found");
    plat::Transform* b = Content("Empty");
    // Clones of the inactive template start inactive; without switching them on, the zero count
    // further down would prove nothing.
    for (int i = 0; i < 3; ++i) plat::Instantiate(cellTemplate_, b->gameObject())->SetActive(true);
    // This CellView serves just as a component to run the routine on. It sits on the screen
    // object, outside both contents, so no cell count includes it.
    auto* runner = screen_->AddComponent<CellView>();
    MultiListViewBinder<int, CellView> binder;
    binder.WithData([&] { return groups; })
        .WithItemTemplate(cellTemplate_)
        .WithContent({a, b})
        .WithDataViewBinder(&Bind)
        .WithAsyncUpdate(true, 5)
        .WithRoutineRunner(runner);

    binder.UpdateUI();
    // The first five cells are bound inside UpdateUI, before a frame has passed, so one count is
    // taken ahead of the steps.
    std::vector<int> bound{a->childCount()};
    for (int frame = 0; frame < 2; ++frame) {
        Step();
        bound.push_back(a->childCount());
    }
    EXPECT_EQ(bound, (std::vector<int>{5, 10, 12}));
    // All twelve cells are bound by now, yet the fill still counts as running; a full first group
    // does not mark its end.
    EXPECT_TRUE(binder.IsFilling());
    Step(4);
    EXPECT_EQ(Active(b), 0);  // the empty group hid its cells
    EXPECT_FALSE(binder.IsFilling());

    // A second update while a fill runs starts over from the first group.
    groups = {std::vector<int>(12, 9), {}};
    binder.UpdateUI();
    // UpdateUI put 9 into cells 0 to 4 and this frame adds 5 to 9, so the restart comes while the
    // last two still hold 7.
    Step();
    groups = {std::vector<int>(12, 3), {}};
    binder.UpdateUI();
    EXPECT_EQ(Cell(a, 0)->value, 3);
    EXPECT_EQ(Cell(a, 9)->value, 9);  // bound by the stopped fill, not yet rebound
    // UpdateUI has rebound cells 0 to 4; these frames cover 5 to 9, then 10 and 11, with one frame
    // to spare.
    Step(3);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Cell(a, i)->value, 3);

    // Without a runner the fill is immediate.
    MultiListViewBinder<int, CellView> immediate;
    plat::Transform* c = Content("Immediate");
    immediate.WithData([&] { return groups; })
        .WithItemTemplate(cellTemplate_)
        .WithContent({c, Content("Other")})
        .WithDataViewBinder(&Bind)
        .WithAsyncUpdate(true, 5);
    immediate.UpdateUI();
    EXPECT_EQ(c->childCount(), 12);
}

}  // namespace
}  // namespace ore
