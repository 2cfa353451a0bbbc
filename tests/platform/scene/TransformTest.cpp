// Transform and rect transform maths.
#include "platform/scene/Engine.hpp"
#include "platform/scene/RectTransform.hpp"

#include <gtest/gtest.h>

using namespace plat;

namespace {

// Rotations and their inverses leave small rounding errors, so vectors are compared by component
// within a tolerance; the angle checks pass a wider one.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// No test here runs a frame: every value is read straight after a setter, so derived placements
// must be current without a step.
class TransformTest : public ::testing::Test {
protected:
    Engine engine_;
};

}  // namespace

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", parent);
    child->transform()->SetLocalPosition({1, 0, 0});
    // Yaw 90 turns +x into -z; scale 2 doubles the offset.
    ExpectNear(child->transform()->position(), {10, 0, -2});
    child->transform()->SetPosition({10, 4, 0});
    // Going back to local space: (10, 4, 0) less the parent's position is (0, 4, 0), the yaw
    // leaves y alone, and dividing by the scale of 2 gives (0, 2, 0).
    ExpectNear(child->transform()->localPosition(), {0, 2, 0});
    ExpectNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({3, 4, 5})),
               {3, 4, 5});
    // The child has no rotation of its own, so its world yaw is the parent's.
    EXPECT_NEAR(child->transform()->eulerAngles().y, 90, 1e-3);
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});

    // Re-parenting keeps the world placement by default, the local one on request.
    child->transform()->SetParent(nullptr);
    ExpectNear(child->transform()->position(), {10, 4, 0});
    child->transform()->SetParent(parent->transform(), false);
    // As a root, its local position was its world position (10, 4, 0). Passing false carries those
    // numbers over unchanged, so this time the object itself moves in the world.
    ExpectNear(child->transform()->localPosition(), {10, 4, 0});
    // The child is already below the parent, so this would close a loop in the hierarchy and is
    // refused.
    EXPECT_THROW(parent->transform()->SetParent(child->transform()), std::logic_error);
}

TEST_F(TransformTest, EulerAnglesRoundTripAndUpAxis) {
    GameObject* g = GameObject::Create("G");
    // Angles come back in the range 0 to 360, so 270 and 300 are not returned as -90 and -60. The
    // x angles stay well away from 90, where different triples describe the same rotation.
    for (glm::vec3 e : {glm::vec3(30, 45, 10), glm::vec3(0, 270, 0), glm::vec3(10, 0, 300)}) {
        g->transform()->SetLocalEulerAngles(e);
        ExpectNear(g->transform()->localEulerAngles(), e, 1e-2f);
    }
    g->transform()->SetUp({1, 0, 0});
    ExpectNear(g->transform()->up(), {1, 0, 0});
}

TEST_F(TransformTest, RectTransformMaths) {
    // Worked through for "stretch with margins": the anchors span the whole 400 x 200 parent, and
    // a sizeDelta of (-20, -10) leaves 380 x 190. The middle pivot puts the rect's corner at
    // (-190, -95). offsetMin is the anchored position less pivot times sizeDelta, here (10, 5);
    // offsetMax adds the remaining share, here (-10, -5).
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;                // expected local rect
        glm::vec2 localPosition;  // expected, in the parent's space
        glm::vec2 offsetMin, offsetMax;
    };
    // The parent is 400 x 200 with its pivot in the middle: its rect is (-200, -100, 400, 200).
    std::vector<Case> cases = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0},
         {-50, -25},
         {50, 25}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {0, 0},
         {10, 5},
         {-10, -5}},
        {"bottom-left corner, pivot corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         {0, 0, 30, 40},
         {-190, -80},
         {10, 20},
         {40, 60}},
        {"top stretch bar",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -5},
         {0, 60},
         {-200, -60, 400, 60},
         {0, 95},
         {0, -65},
         {0, -5}},
        {"right anchored, pivot right",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {80, 80},
         {-80, -40, 80, 80},
         {190, 0},
         {-90, -40},
         {-10, 40}},
    };
    GameObject* parent = GameObject::CreateUI("Parent");
    parent->rectTransform()->SetSizeDelta({400, 200});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = GameObject::CreateUI("Item", parent);
        RectTransform* rt = g->rectTransform();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        // Exact comparison works because anchors and pivots are 0, 0.5 or 1 and the sizes are
        // whole numbers, which floats hold without rounding.
        EXPECT_EQ(rt->rect(), c.rect);
        EXPECT_EQ(glm::vec2(rt->localPosition()), c.localPosition);
        EXPECT_EQ(rt->offsetMin(), c.offsetMin);
        EXPECT_EQ(rt->offsetMax(), c.offsetMax);

        // Setting the offsets back reproduces the same rectangle.
        rt->SetSizeDelta({0, 0});
        // With size and position cleared, the values checked below can come only from the two
        // offsets.
        rt->SetAnchoredPosition({0, 0});
        rt->SetOffsetMin(c.offsetMin);
        // For the bottom-left case, offsets (10, 20) and (40, 60) give back the size (30, 40) and,
        // with the pivot in that corner, the position (10, 20).
        rt->SetOffsetMax(c.offsetMax);
        EXPECT_EQ(rt->sizeDelta(), c.sizeDelta);
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
        // Removed at once, since no frame ends here that could carry out a deferred removal.
        Object::DestroyImmediate(g);
    }
}

TEST_F(TransformTest, RectFollowsItsAnchorsWhenTheParentResizes) {
    GameObject* parent = GameObject::CreateUI("Parent");
    parent->rectTransform()->SetSizeDelta({400, 200});
    GameObject* g = GameObject::CreateUI("Item", parent);
    RectTransform* rt = g->rectTransform();
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({20, 20});
    rt->SetAnchoredPosition({-10, -10});
    // The anchor is the parent's top right corner, (200, 100) from its middle; adding (-10, -10)
    // gives (190, 90).
    EXPECT_EQ(glm::vec2(rt->localPosition()), glm::vec2(190, 90));
    parent->rectTransform()->SetSizeDelta({800, 400});
    // The corner has moved to (400, 200), and the item follows without any call on it.
    EXPECT_EQ(glm::vec2(rt->localPosition()), glm::vec2(390, 190));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_EQ(rt->rect().width, 50);
    // Setting the local position moves the anchored position.
    rt->SetLocalPosition({0, 0, 3});
    // Measured from the anchor corner at (400, 200), the parent's middle is (-400, -200). The
    // depth is kept apart, in the local position.
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-400, -200));
    EXPECT_EQ(rt->localPosition().z, 3);
    auto corners = rt->GetWorldCorners();
    // The parent sits at the origin, so world and local numbers agree. A width of 50 and a height
    // of 20 around a middle pivot put the left edge at -25 and the top edge at 10.
    EXPECT_NEAR(corners[0].x, -25, 1e-4);
    EXPECT_NEAR(corners[2].y, 10, 1e-4);
}

TEST_F(TransformTest, AddingARectTransformKeepsThePlacement) {
    GameObject* g = GameObject::Create("G");
    g->transform()->SetLocalPosition({3, 4, 5});
    // The new component takes the place of the plain Transform: all three ways of asking for the
    // transform now return it. A pointer fetched earlier would no longer be the object's
    // transform.
    auto* rt = g->AddComponent<RectTransform>();
    EXPECT_EQ(g->rectTransform(), rt);
    EXPECT_EQ(g->transform(), rt);
    EXPECT_EQ(rt->localPosition(), glm::vec3(3, 4, 5));
    EXPECT_EQ(g->GetComponent<Transform>(), rt);
}
