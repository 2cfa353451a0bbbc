// The UI raycast: every graphic under the point, front first, across canvases by order; canvas groups that do
// not block raycasts let the pointer through unless a lower group ignores its parents.
#include "UiFixture.hpp"

#include "platform/ui/UIRaycast.hpp"

using namespace plat;
using namespace plat::test;

namespace {
using RaycastTest = UiTest;

// Keeps the order of the hits, so comparing the names also checks front to back sorting.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->name());
    return out;
}
using Names_ = std::vector<std::string>;
}  // namespace

// Higher canvas order comes first; within a canvas, later siblings precede earlier ones and
// children precede their parent.
TEST_F(RaycastTest, FrontFirstWithinAndAcrossCanvases) {
    Image* back = Box("Back", canvas_->gameObject(), 0, 0, 200, 200);
    Box("Child", back->gameObject(), 10, 10, 50, 50);
    Box("Front", canvas_->gameObject(), 20, 20, 100, 100);
    Image* off = Box("NoTarget", canvas_->gameObject(), 0, 0, 400, 300);
    // Being the last sibling and covering the screen, this box would lead the list on its canvas
    // if it still counted as a target.
    off->raycastTarget = false;
    Canvas* top = MakeCanvas("Top", 5);
    Box("Popup", top->gameObject(), 0, 0, 60, 60);
    // Has the highest order and a box over the whole screen, yet adds no hit. That is why the
    // point 390,290 finds nothing.
    Canvas* silent = MakeCanvas("Silent", 9, false);
    Box("Unhittable", silent->gameObject(), 0, 0, 400, 300);

    EXPECT_EQ(Names(UIRaycastAll({30, 30})), (Names_{"Popup", "Front", "Child", "Back"}));
    EXPECT_EQ(Names(UIRaycastAll({150, 150})), (Names_{"Back"}));
    EXPECT_TRUE(UIRaycastAll({390, 290}).empty());

    top->sortingOrder = -1;  // now behind the UI canvas
    EXPECT_EQ(Names(UIRaycastAll({30, 30})), (Names_{"Front", "Child", "Back", "Popup"}));
    // Deactivating Back removes Child too, since a child of an inactive object is inactive in the
    // hierarchy.
    back->gameObject()->SetActive(false);
    EXPECT_EQ(Names(UIRaycastAll({30, 30})), (Names_{"Front", "Popup"}));
}

TEST_F(RaycastTest, CanvasGroupsBlockOrPassAndIgnoreParents) {
    Image* layer = Box("Layer", canvas_->gameObject(), 0, 0, 400, 300);
    auto* group = layer->gameObject()->AddComponent<CanvasGroup>();
    Image* inner = Box("Inner", layer->gameObject(), 0, 0, 100, 100);
    Image* island = Box("Island", layer->gameObject(), 0, 0, 50, 50);
    auto* islandGroup = island->gameObject()->AddComponent<CanvasGroup>();
    (void)inner;

    EXPECT_EQ(Names(UIRaycastAll({10, 10})), (Names_{"Island", "Inner", "Layer"}));
    // Silences Layer's own graphic and everything below it. Island's group still blocks, but a
    // parent's refusal wins until the group ignores its parents.
    group->blocksRaycasts = false;
    EXPECT_EQ(Names(UIRaycastAll({10, 10})), (Names_{}));
    islandGroup->ignoreParentGroups = true;
    EXPECT_EQ(Names(UIRaycastAll({10, 10})), (Names_{"Island"}));
    group->SetEnabled(false);  // a disabled group says nothing
    EXPECT_EQ(Names(UIRaycastAll({10, 10})), (Names_{"Island", "Inner", "Layer"}));

    // From here the combined values are checked. Alphas multiply along the chain, 0.5 * 0.5 =
    // 0.25, while one group that is not interactable is enough to switch off interaction for
    // Island.
    group->SetEnabled(true);
    group->blocksRaycasts = true;
    group->alpha = 0.5f;
    group->interactable = false;
    islandGroup->alpha = 0.5f;
    // Must be turned off again, or Layer's values would not reach Island and its alpha would stay
    // 0.5.
    islandGroup->ignoreParentGroups = false;
    CanvasGroup::Effective e = CanvasGroup::For(*island->gameObject());
    EXPECT_FLOAT_EQ(e.alpha, 0.25f);
    EXPECT_FALSE(e.interactable);
    EXPECT_TRUE(e.blocksRaycasts);
}
