// The physics scene's queries on small hand-made scenes: what each query finds, the filters (layers,
// triggers, enabled, active, destroyed), change visibility and result order. The random-scene comparison
// against a brute-force search is in PhysicsPropertyTest.cpp.
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Template.hpp"
#include "platform/scene/Transform.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

using namespace plat;

namespace {

class PhysicsQueryTest : public ::testing::Test {
protected:
    void SetUp() override { Physics::ResetForTests(); }
    void TearDown() override { Physics::ResetForTests(); }

    // A flat 1 x 1 cell collider (zero height) at (x, 0, z), as the grid's units carry.
    BoxCollider* Cell(float x, float z, int layer = 0, const char* name = "Cell") {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition({x, 0, z});
        auto* b = g->AddComponent<BoxCollider>();
        b->SetSize({1, 0, 1});
        return b;
    }
    SphereCollider* Ball(glm::vec3 p, float r) {
        GameObject* g = GameObject::Create("Ball");
        g->transform()->SetPosition(p);
        auto* s = g->AddComponent<SphereCollider>();
        s->SetRadius(r);
        return s;
    }

    Engine engine_;
};

std::vector<Collider*> Probe(glm::vec3 p, int mask = Physics::kAllLayers,
                             TriggerPolicy t = TriggerPolicy::UseDefault) {
    return Physics::OverlapSphere(p, 0.4f, mask, t);
}

TEST_F(PhysicsQueryTest, CellProbeFindsOnlyTheCollidersOnThatCell) {
    std::vector<BoxCollider*> grid;
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) grid.push_back(Cell(float(x), float(z)));
    for (int i = 0; i < 25; ++i) {
        auto found = Probe({float(i % 5), 0, float(i / 5)});
        ASSERT_EQ(found.size(), 1u) << i;
        EXPECT_EQ(found[0], grid[size_t(i)]);
    }
    EXPECT_TRUE(Probe({-1, 0, 0}).empty());
    // Between four cells a larger sphere reaches all four; heights never matter to overlaps.
    EXPECT_EQ(Physics::OverlapSphere({0.5f, 7, 0.5f}, 0.1f).size(), 4u);
    // The cross of two boxes reaches one cell in each direction.
    auto a = Physics::OverlapBox({2, 0, 2}, {1, 0, 0.25f});
    auto b = Physics::OverlapBox({2, 0, 2}, {0.25f, 0, 1});
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(b.size(), 3u);
}

TEST_F(PhysicsQueryTest, FiltersLayersTriggersEnabledActiveAndDestroyed) {
    BoxCollider* solid = Cell(0, 0, 3);
    BoxCollider* trigger = Cell(0, 0, 4);
    trigger->SetIsTrigger(true);
    const int both = (1 << 3) | (1 << 4);

    struct Case {
        const char* name;
        int mask;
        TriggerPolicy policy;
        bool globalHits;
        std::vector<Collider*> expected;
    };
    const std::vector<Case> cases = {
        {"all, default includes triggers", both, TriggerPolicy::UseDefault, true, {solid, trigger}},
        {"default switched off", both, TriggerPolicy::UseDefault, false, {solid}},
        {"ignore", both, TriggerPolicy::Ignore, true, {solid}},
        {"include overrides the default", both, TriggerPolicy::Include, false, {solid, trigger}},
        {"layer 3 only", 1 << 3, TriggerPolicy::Include, true, {solid}},
        {"layer 4 only", 1 << 4, TriggerPolicy::Include, true, {trigger}},
        {"no layer", 0, TriggerPolicy::Include, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::SetQueriesHitTriggers(c.globalHits);
        EXPECT_EQ(Probe({0, 0, 0}, c.mask, c.policy), c.expected);
    }
    Physics::SetQueriesHitTriggers(true);

    // The layer is read at query time.
    solid->gameObject()->SetLayer(5);
    EXPECT_EQ(Probe({0, 0, 0}, 1 << 5), std::vector<Collider*>{solid});
    solid->gameObject()->SetLayer(3);

    solid->SetEnabled(false);
    EXPECT_EQ(Probe({0, 0, 0}), std::vector<Collider*>{trigger});
    solid->SetEnabled(true);
    EXPECT_EQ(Probe({0, 0, 0}).size(), 2u);

    // Deactivating a parent takes the collider out at once; reactivating brings it back.
    GameObject* parent = GameObject::Create("Parent");
    trigger->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    EXPECT_EQ(Probe({0, 0, 0}), std::vector<Collider*>{solid});
    parent->SetActive(true);
    EXPECT_EQ(Probe({0, 0, 0}).size(), 2u);

    // Destroyed this frame: gone from queries before the end of the frame removes it.
    Object::Destroy(parent);
    EXPECT_EQ(Probe({0, 0, 0}), std::vector<Collider*>{solid});
    Object::Destroy(solid);  // the component alone
    EXPECT_TRUE(Probe({0, 0, 0}).empty());
    EXPECT_FALSE(solid->gameObject()->IsDestroyed());
    engine_.Step();
    EXPECT_EQ(Physics::ColliderCount(), 0u);
    EXPECT_TRUE(Probe({0, 0, 0}).empty());
}

TEST_F(PhysicsQueryTest, NewMovedAndReshapedCollidersAreSeenByTheNextQuery) {
    // Two barrels landing in one frame: the second probe sees the first barrel's collider at once.
    EXPECT_TRUE(Probe({3, 0, 3}).empty());
    SphereCollider* first = Ball({3, 0, 3}, 0.3f);
    EXPECT_EQ(Probe({3, 0, 3}), std::vector<Collider*>{first});

    first->transform()->SetPosition({6, 0, 6});
    EXPECT_TRUE(Probe({3, 0, 3}).empty());
    EXPECT_EQ(Probe({6, 0, 6}), std::vector<Collider*>{first});

    // A parent's move, turn and scale carry the collider; so does a re-parent.
    GameObject* holder = GameObject::Create("Holder");
    first->transform()->SetParent(holder->transform(), false);
    first->transform()->SetLocalPosition({2, 0, 0});
    EXPECT_EQ(Probe({2, 0, 0}), std::vector<Collider*>{first});
    holder->transform()->SetEulerAngles({0, 90, 0});  // local +x turns onto world -z
    EXPECT_EQ(Probe({0, 0, -2}), std::vector<Collider*>{first});
    holder->transform()->SetLocalScale({3, 3, 3});
    EXPECT_EQ(Probe({0, 0, -6}), std::vector<Collider*>{first});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, -6 + 0.95f}, 0.1f).size(), 1u);  // radius 0.3 scaled by 3

    first->SetRadius(0.05f);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -6 + 0.95f}, 0.1f).empty());
    first->SetCenter({0, 0, 0.4f});  // local, so scaled and turned with the object
    EXPECT_EQ(Physics::OverlapSphere({1.2f, 0, -6}, 0.1f).size(), 1u);
}

TEST_F(PhysicsQueryTest, ResultsComeInCreationOrder) {
    // Created far apart first, so the tree's own order differs from creation order.
    std::vector<Collider*> made;
    for (int i = 0; i < 12; ++i) made.push_back(Ball({float((i * 7) % 12) * 30, 0, 0}, 0.5f));
    for (size_t i = 0; i < made.size(); ++i) made[i]->transform()->SetPosition({float(11 - i) * 0.1f, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({0.5f, 0, 0}, 2), made);
    auto hits = Physics::RaycastAll({-5, 0, 0}, {1, 0, 0}, 100);
    ASSERT_EQ(hits.size(), made.size());
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider, made[i]);
}

TEST_F(PhysicsQueryTest, RaycastsSeeUprightPrisms) {
    BoxCollider* flat = Cell(2, 3);                   // zero height at y = 0
    SphereCollider* ball = Ball({2, 1.5f, 3}, 0.5f);  // above it: heights 1..2
    Cell(20, 20);

    // Straight down onto the cell: the ball's top first.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 10, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_FLOAT_EQ(hit.distance, 8);
    EXPECT_EQ(hit.normal, glm::vec3(0, 1, 0));
    auto all = Physics::RaycastAll({2, 10, 3}, {0, -1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, flat);
    EXPECT_FLOAT_EQ(all[0].distance, 10);
    EXPECT_EQ(all[1].collider, ball);

    // A slanted camera ray (45 degrees) that passes over the ball lands on the flat cell.
    glm::vec3 dir = glm::normalize(glm::vec3(0, -1, 1));
    ASSERT_TRUE(Physics::Raycast({2.3f, 10, -7}, dir, hit, 1000));
    EXPECT_EQ(hit.collider, flat);
    EXPECT_NEAR(hit.point.x, 2.3f, 1e-4);
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
    EXPECT_NEAR(hit.point.z, 3, 1e-4);
    // Too short, on the wrong layer, or away from everything: no hit, and the hit is reset.
    EXPECT_FALSE(Physics::Raycast({2.3f, 10, -7}, dir, hit, 10));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(Physics::Raycast({2.3f, 10, -7}, dir, hit, 1000, 1 << 7));
    EXPECT_FALSE(Physics::Raycast({50, 10, 50}, {0, -1, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({2, 10, 3}, {0, 0, 0}, hit));

    // A level ray through the ball's height band hits its side; the normal faces the ray.
    ASSERT_TRUE(Physics::Raycast({-10, 1.5f, 3}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 11.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    // Started inside: distance 0.
    ASSERT_TRUE(Physics::Raycast({2, 1.5f, 3}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(PhysicsQueryTest, ClosestPointOnEachShape) {
    BoxCollider* box = Cell(0, 0);
    box->SetSize({2, 1, 2});
    SphereCollider* ball = Ball({10, 0, 0}, 1);
    GameObject* g = GameObject::Create("Capsule");
    g->transform()->SetPosition({0, 0, 10});
    auto* cap = g->AddComponent<CapsuleCollider>();
    cap->SetDirection(0);  // along x: core from x = -0.5 to 0.5, radius 0.5
    cap->SetHeight(2);

    struct Case {
        const char* name;
        const Collider* c;
        glm::vec3 from, expected;
    };
    const std::vector<Case> cases = {
        {"box, off a side", box, {5, 0, 0.2f}, {1, 0, 0.2f}},
        {"box, off a corner, height clamped", box, {3, 4, 3}, {1, 0.5f, 1}},
        {"box, inside", box, {0.3f, 0.1f, -0.2f}, {0.3f, 0.1f, -0.2f}},
        {"sphere", ball, {13, 0, 4}, {10.6f, 0, 0.8f}},
        {"capsule, beside the core", cap, {0.2f, 0, 13}, {0.2f, 0, 10.5f}},
        {"capsule, past the end", cap, {3, 0, 10}, {1, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec3 p = Physics::ClosestPoint(c.from, *c.c);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4);
    }
}

TEST_F(PhysicsQueryTest, CollidersComeFromTemplatesWithTheirFields) {
    RegisterPhysicsComponents();
    RegisterPhysicsComponents();  // twice is harmless
    auto tpl = Template::FromDocument(nlohmann::json::parse(R"({
        "name": "Chest", "layer": 6,
        "components": [
            {"$type": "BoxCollider", "size": [3, 0, 3], "isTrigger": true},
            {"$type": "SphereCollider", "radius": 0.25, "center": [0, 0, 1], "$enabled": false},
            {"$type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": 2}
        ]})"),
                                      "Units/Chest.json");
    EXPECT_EQ(Physics::ColliderCount(), 0u);  // a template is not in the scene
    InstantiateOptions at;
    at.position = glm::vec3(10, 0, 10);
    GameObject* a = Instantiate(*tpl, at);
    auto* box = a->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), glm::vec3(3, 0, 3));
    EXPECT_FALSE(a->GetComponent<SphereCollider>()->enabled());
    EXPECT_EQ(a->GetComponent<CapsuleCollider>()->direction(), 2);
    EXPECT_EQ(Physics::ColliderCount(), 2u);
    // The 3 x 3 footprint covers the neighbouring cells, on the object's layer.
    EXPECT_EQ(Physics::OverlapSphere({11, 0, 11}, 0.4f, 1 << 6).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({11, 0, 11}, 0.4f, 1 << 6, TriggerPolicy::Ignore).empty());
    EXPECT_TRUE(Physics::OverlapSphere({12, 0, 12}, 0.4f).empty());
    a->GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 11}, 0.1f, Physics::kAllLayers, TriggerPolicy::Ignore),
              std::vector<Collider*>{a->GetComponent<SphereCollider>()});
}

}  // namespace
