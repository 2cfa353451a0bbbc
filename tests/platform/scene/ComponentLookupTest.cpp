// Components by type and by interface, weak references to interfaces, and destroy listeners.
#include "platform/scene/Engine.hpp"
#include "platform/scene/Transform.hpp"

#include <gtest/gtest.h>

using namespace plat;

namespace {

// Not derived from Component, so a look-up by this type has to test what each component really is,
// not just walk the component hierarchy.
class IPickUp {
public:
    virtual ~IPickUp() = default;
    virtual int Value() const = 0;
};

class Coin : public Component, public IPickUp {
public:
    int Value() const override { return 1; }
};

// Returns a value different from Coin's, so a sum shows whether both were found.
class Gem : public Coin {
public:
    int Value() const override { return 5; }
};

class Plain : public Component {};

// The test framework builds a new fixture for each test, so each one starts with its own Engine.
class ComponentLookupTest : public ::testing::Test {
protected:
    Engine engine_;
};

}  // namespace

TEST_F(ComponentLookupTest, ByTypeBaseAndInterface) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* grandchild = GameObject::Create("Grandchild", child);
    root->AddComponent<Plain>();
    Coin* coin = child->AddComponent<Coin>();
    Gem* gem = grandchild->AddComponent<Gem>();

    EXPECT_EQ(root->GetComponent<Coin>(), nullptr);
    // The interface part of a Coin may lie at another address than the Coin itself, so the pointer
    // is cast before comparing. The coin is one level down and the gem two, and the coin is the
    // one returned.
    EXPECT_EQ(root->GetComponentInChildren<IPickUp>(), static_cast<IPickUp*>(coin));
    EXPECT_EQ(grandchild->GetComponent<Coin>(), gem);  // a derived class answers for its base
    EXPECT_EQ(grandchild->GetComponentInParent<Plain>(), root->GetComponent<Plain>());
    auto all = root->GetComponentsInChildren<IPickUp>();
    ASSERT_EQ(all.size(), 2u);
    // 1 from the coin plus 5 from the gem. Adding them keeps the check independent of the order of
    // the results.
    EXPECT_EQ(all[0]->Value() + all[1]->Value(), 6);
    EXPECT_EQ(GameObject::FindObjectOfType<IPickUp>(), static_cast<IPickUp*>(coin));
    EXPECT_EQ(GameObject::FindObjectsOfType<Coin>().size(), 2u);
    EXPECT_EQ(coin->GetComponent<Transform>(), child->transform());

    // The interface holds no lifetime information of its own, yet the reference must notice when
    // the component behind it goes.
    Ref<IPickUp> pick = static_cast<IPickUp*>(gem);
    EXPECT_EQ(pick->Value(), 5);
    Ref<Coin> asCoin = gem;
    Ref<Component> asComponent = asCoin;
    EXPECT_EQ(asComponent.Get(), gem);
    // Destroying the object takes its Gem along, so the references held by interface and by base
    // class both turn empty.
    Object::DestroyImmediate(grandchild);
    EXPECT_FALSE(pick);
    EXPECT_FALSE(asCoin);
}

TEST_F(ComponentLookupTest, DestroyListenersRunOnceAndCanBeRemoved) {
    GameObject* g = GameObject::Create("G");
    Plain* p = g->AddComponent<Plain>();
    int objectCalls = 0, componentCalls = 0, removedCalls = 0;
    g->AddDestroyListener([&] { ++objectCalls; });
    int id = g->AddDestroyListener([&] { ++removedCalls; });
    p->AddDestroyListener([&] { ++componentCalls; });
    // Removed by the id that AddDestroyListener returned, before the object is destroyed, so its
    // counter stays at 0.
    g->RemoveDestroyListener(id);
    Object::Destroy(g);
    // The first frame carries out the destruction. The second would expose a listener that runs
    // again. The component's listener fires although only its object was passed to Destroy.
    engine_.StepFrames(2);
    EXPECT_EQ(objectCalls, 1);
    EXPECT_EQ(componentCalls, 1);
    EXPECT_EQ(removedCalls, 0);
}

TEST_F(ComponentLookupTest, RenamingAndLayers) {
    GameObject* g = GameObject::Create("Old");
    Plain* p = g->AddComponent<Plain>();
    g->SetName("New");
    // The component shows its object's name, so the new name is seen through it without a separate
    // update.
    EXPECT_EQ(p->name(), "New");
    EXPECT_EQ(GameObject::Find("/New"), g);
    GameObject* child = GameObject::Create("Child", g);
    g->SetLayerRecursively(5);
    EXPECT_EQ(child->layer(), 5);
}

TEST_F(ComponentLookupTest, SteppingInsideAFrameIsRefused) {
    // Calls Step from inside Update, while StepFrames is still running the frame. The refusal
    // arrives as std::logic_error and is caught here, so the outer frame can finish and the flag
    // can be read afterwards.
    struct Reentrant : Component {
        bool threw = false;
        void Update() override {
            try {
                Engine::Current()->Step();
            } catch (const std::logic_error&) {
                threw = true;
            }
        }
    };
    auto* r = GameObject::Create("R")->AddComponent<Reentrant>();
    engine_.StepFrames(2);
    EXPECT_TRUE(r->threw);
}
