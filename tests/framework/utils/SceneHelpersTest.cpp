// Transform shortcuts, the scene-object helpers of Util and the UI object factory, on a live scene.
#include <gtest/gtest.h>

#include "framework/utils/TransformExtension.hpp"
#include "framework/utils/UIObjectFactory.hpp"
#include "framework/utils/Util.hpp"
#include "platform/scene/Engine.hpp"

namespace ore {
namespace {

using plat::GameObject;
using plat::Transform;

// Checks transform shortcuts, child lookup and the clone factory on real objects in a live engine.
// Marker is an empty component that gives the lookups something to find and replace. Names
// flattens a transform list to strings so that order and count are compared together, and
// ExpectVec allows a small tolerance because rotations and parent offsets go through floating
// point. Within a test the calls build on each other, so each expected value follows from the
// steps before it.
class Marker : public plat::Component {};

std::vector<std::string> Names(const std::vector<Transform*>& ts) {
    std::vector<std::string> out;
    for (auto* t : ts) out.push_back(t->gameObject()->name());
    return out;
}

void ExpectVec(const glm::vec3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-4);
    EXPECT_NEAR(v.y, y, 1e-4);
    EXPECT_NEAR(v.z, z, 1e-4);
}

class SceneHelpersTest : public ::testing::Test {
protected:
    // Must exist before a test creates objects; its Step completes the deferred destruction.
    plat::Engine engine;
};

TEST_F(SceneHelpersTest, PositionScaleAndRotationShortcuts) {
    GameObject* parent = GameObject::Create("P");
    // The offset of 10 keeps world and local values apart: world x 5 is local x -5.
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* g = GameObject::Create("G", parent);
    Transform* t = g->transform();
    TransformExtension::SetXYZ(t, 1, 2, 3);
    TransformExtension::SetXZ(t, 5, 6);
    ExpectVec(t->position(), 5, 2, 6);
    ExpectVec(t->localPosition(), -5, 2, 6);
    TransformExtension::TranslateY(t, 1);
    ExpectVec(t->position(), 5, 3, 6);
    TransformExtension::SetLocalX(t, 0);
    ExpectVec(t->position(), 10, 3, 6);
    // Local zero is the parent's position, hence world x 10.
    TransformExtension::ResetLocalPosition(t);
    ExpectVec(t->position(), 10, 0, 0);

    TransformExtension::SetScaleXYZ(t, 2, 3, 4);
    // Multiplies only the named axes: 2 and 3 become 4 and 6, and z stays 4.
    TransformExtension::ScaleByXY(t, 2);
    ExpectVec(t->localScale(), 4, 6, 4);
    // z becomes 4 * 0.5 = 2, and the flip then negates x and z, giving -4, 6, -2.
    TransformExtension::ScaleByZ(t, 0.5f);
    TransformExtension::FlipXZ(t);
    ExpectVec(t->localScale(), -4, 6, -2);
    // Makes every axis positive and keeps its size, where another flip would only swap signs.
    TransformExtension::FlipPostive(t);
    ExpectVec(t->localScale(), 4, 6, 2);
    TransformExtension::ResetScale(t);
    ExpectVec(t->localScale(), 1, 1, 1);

    TransformExtension::RotateAroundY(t, 90);
    ExpectVec(t->forward(), 1, 0, 0);
    TransformExtension::SetLocalRotationY(t, 0);
    ExpectVec(t->forward(), 0, 0, 1);
    TransformExtension::SetRotationX(t, 90);
    ExpectVec(t->forward(), 0, -1, 0);
    // Clears the world position, unlike ResetLocalPosition above: the parent still stands at x 10,
    // yet the result is world zero.
    TransformExtension::Reset(t);
    ExpectVec(t->position(), 0, 0, 0);
    ExpectVec(t->forward(), 0, 0, 1);
}

TEST_F(SceneHelpersTest, ChildrenWalkSortAndDestroy) {
    GameObject* root = GameObject::Create("root");
    GameObject* b = GameObject::Create("B", root);
    GameObject* a = GameObject::Create("A", root);
    GameObject::Create("A1", a);
    GameObject::Create("B1", b);
    // The walk goes level by level, so both children come before either grandchild.
    EXPECT_EQ(Names(TransformExtension::SelfAndAllChildren(root->transform())),
              (std::vector<std::string>{"root", "B", "A", "B1", "A1"}));
    // Reorders the direct children in the scene itself, so sibling indexes and later walks change
    // too.
    TransformExtension::SortAlphabetically(root->transform());
    EXPECT_EQ(Names(TransformExtension::GetChildren(root->transform())),
              (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(Names(TransformExtension::SelfAndAllChildren(root->transform())),
              (std::vector<std::string>{"root", "A", "B", "A1", "B1"}));
    // Sorts by ascending key: B gets 0 and A gets 1, which reverses the alphabetical order.
    TransformExtension::Sort<int>(root->transform(),
                                  [](Transform* t) { return t->gameObject()->name() == "A" ? 1 : 0; });
    EXPECT_EQ(Names(TransformExtension::GetChildren(root->transform())),
              (std::vector<std::string>{"B", "A"}));

    // Takes effect without a Step, so the count is 0 on the next line.
    TransformExtension::DestroyChildrenImmediate(b->transform());
    EXPECT_EQ(b->transform()->childCount(), 0);
    // The children count as destroyed at once, but the child count is checked only after Step has
    // finished the removal.
    TransformExtension::DestroyChildren(root->transform());
    EXPECT_TRUE(a->IsDestroyed());
    engine.Step();
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(SceneHelpersTest, UtilFindsChildrenPeersAndComponents) {
    GameObject* root = GameObject::Create("root");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* button = GameObject::Create("Button", panel);
    GameObject* label = GameObject::Create("Label", root);
    button->AddComponent<Marker>();
    EXPECT_EQ(Util::Child(root, "Panel/Button"), button);
    EXPECT_EQ(Util::Child(root->transform(), "Nope"), nullptr);
    // The cast is needed because Child takes both a GameObject and a Transform, and a bare nullptr
    // would fit either.
    EXPECT_EQ(Util::Child(static_cast<GameObject*>(nullptr), "Panel"), nullptr);
    EXPECT_NE(Util::Get<Marker>(root, "Panel/Button"), nullptr);
    EXPECT_EQ(Util::Get<Marker>(root->transform(), "Panel"), nullptr);
    EXPECT_EQ(Util::Get<Marker>(root, "Missing/Button"), nullptr);
    // The lookup starts from the parent of the given object, so a root object has no peers.
    EXPECT_EQ(Util::Peer(panel, "Label"), label);
    EXPECT_EQ(Util::Peer(root, "Label"), nullptr);  // no parent

    Marker* first = button->GetComponent<Marker>();
    // Replaces rather than adds beside: the earlier Marker is destroyed, so pointers to it must
    // not be kept.
    Marker* fresh = Util::Add<Marker>(button);
    EXPECT_NE(fresh, first);
    EXPECT_TRUE(first->IsDestroyed());

    Util::ClearChild(nullptr);
    Util::ClearChild(root->transform());
    EXPECT_TRUE(panel->IsDestroyed());
    EXPECT_TRUE(label->IsDestroyed());
}

TEST_F(SceneHelpersTest, UIObjectFactoryClonesInactiveUnderTheParentAndResets) {
    GameObject* parent = GameObject::Create("List");
    // With this offset a clone that kept its world position would have local x -95 instead of 5.
    parent->transform()->SetPosition({100, 0, 0});
    GameObject* cell = GameObject::Create("Cell");
    cell->transform()->SetPosition({5, 5, 5});
    UIObjectFactory factory(cell, parent->transform());
    // The constructor itself switches the template off, and its clones start inactive as well.
    EXPECT_FALSE(cell->activeSelf());
    GameObject* made = factory.Create();
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_FALSE(made->activeSelf());
    ExpectVec(made->transform()->localPosition(), 5, 5, 5);  // local placement kept, not world
    made->SetActive(true);
    UIObjectFactory::Reset(made);
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(made->name(), "UI Idle");
    // List stands at x 100, so zeroing only the local position under it would have given 100 here.
    ExpectVec(made->transform()->position(), 0, 0, 0);
}

}  // namespace
}  // namespace ore
