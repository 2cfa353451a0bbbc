// Registrations tied to scene objects, and the architecture's component singleton, through the real frame
// loop.
#include <gtest/gtest.h>

#include "platform/arch/ArchComponentSingleton.hpp"
#include "platform/arch/Bindable.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"

namespace {

struct TickMsg {
    int N = 0;
};

class SceneTieTest : public ::testing::Test {
protected:
    void SetUp() override { plat::EventBus::ResetForTests(); }
    void TearDown() override { plat::EventBus::ResetForTests(); }
    plat::Engine engine_;
};

TEST_F(SceneTieTest, TiedRegistrationsEndWhenTheObjectIsRemoved) {
    auto* screen = plat::GameObject::Create("Screen");
    plat::Bindable<int> coins(0);
    int events = 0;
    int changes = 0;
    auto busReg =
        plat::EventBus::Register<TickMsg>([&](const TickMsg&) { ++events; }).UnregisterWhenDestroyed(*screen);
    auto bindReg = coins.Register([&](const int&) { ++changes; }).UnregisterWhenDestroyed(*screen);
    // Registered elsewhere and unregistered early: the later removal of the object is harmless.
    plat::EventBus::Register<TickMsg>([](const TickMsg&) {}).UnregisterWhenDestroyed(*screen).Unregister();

    plat::EventBus::Send(TickMsg{});
    coins.Set(1);
    plat::Object::Destroy(screen);
    // Marked, not yet removed: the registrations hold until the end of the frame.
    plat::EventBus::Send(TickMsg{});
    engine_.Step();
    EXPECT_FALSE(busReg.IsRegistered());
    EXPECT_FALSE(bindReg.IsRegistered());
    plat::EventBus::Send(TickMsg{});
    coins.Set(2);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(changes, 1);

    // DestroyImmediate, on a component's life.
    auto* unit = plat::GameObject::Create("Unit");
    auto r = plat::EventBus::Register<TickMsg>([&](const TickMsg&) { ++events; });
    r.UnregisterWhenDestroyed(*unit->transform());
    plat::Object::DestroyImmediate(unit);
    EXPECT_EQ(plat::EventBus::Send(TickMsg{}), 0);
}

class PopperTest : public plat::ArchComponentSingleton<PopperTest> {
public:
    int pushes = 0;
};

TEST_F(SceneTieTest, TheComponentSingletonIsFoundOrCreatedOnAKeptObject) {
    PopperTest& created = PopperTest::Instance();
    EXPECT_EQ(&PopperTest::Instance(), &created);
    EXPECT_EQ(created.gameObject()->name(), "PopperTest");
    EXPECT_EQ(created.gameObject()->scene(), plat::SceneManager::KeptScene());

    // Gone: the next use finds the one placed in the scene.
    plat::Object::Destroy(created.gameObject());
    EXPECT_FALSE(PopperTest::HasInstance());
    engine_.Step();
    auto* placed = plat::GameObject::Create("Placed")->AddComponent<PopperTest>();
    EXPECT_EQ(&PopperTest::Instance(), placed);
    EXPECT_EQ(placed->gameObject()->name(), "Placed");
    EXPECT_NE(placed->gameObject()->scene(), plat::SceneManager::KeptScene());
    plat::Object::DestroyImmediate(placed->gameObject());
}

}  // namespace
