// The typed events through the real bus.
#include <gtest/gtest.h>

#include <vector>

#include "platform/arch/EventBus.hpp"
#include "state/Messages.hpp"

namespace ore::test {
namespace {

using namespace ore::Messages;

// Sends typed messages over the static event bus and checks which handlers run. Send returns the
// number of handlers reached, so a message without a listener gives 0 and is gone. Register
// returns a handle, and unregistering through it ends delivery. Handlers are matched by message
// type alone, and the bus is reset after each test.
class MessagesTest : public ::testing::Test {
protected:
    // The handlers capture locals of the test by reference, so a registration carried into the
    // next test would refer to variables that no longer exist.
    void TearDown() override { plat::EventBus::ResetForTests(); }
};

TEST_F(MessagesTest, ASendWithNoHandlerIsDropped) {
    EXPECT_EQ(plat::EventBus::Send<BuildingUpgradeMsg>(), 0);
    EXPECT_EQ(plat::EventBus::Send(LaunchBuildMsg{1, 1}), 0);
    EXPECT_EQ(plat::EventBus::Send(MateCardToBuildMsg{1, 1, 1}), 0);
    bool completed = false;
    UIFlyToMsg fly;
    fly.Type = ResourceItem::Coin;
    fly.OnComplete = [&] { completed = true; };
    EXPECT_EQ(plat::EventBus::Send(fly), 0);
    // Dropping the message also drops its callback: a sender that waits for OnComplete hears
    // nothing when no handler exists.
    EXPECT_FALSE(completed);
}

TEST_F(MessagesTest, HandlersSeeTheRecordAndOnlyTheirType) {
    std::vector<std::string> seen;
    auto summon = plat::EventBus::Register<SummonMsg>([&](const SummonMsg& m) {
        seen.push_back(m.Key + "@" + std::to_string(m.Coords.y) + "," + std::to_string(m.Coords.z));
    });
    auto touch = plat::EventBus::Register<ToggleTouchMsg>(
        [&](const ToggleTouchMsg& m) { seen.push_back(m.IsOn ? "on" : "off"); });
    SummonMsg m;
    m.Key = "Miner_Lv02";
    m.UnitType = LevelUnitType::Zombie;
    m.Coords = {0, 3, 4};
    EXPECT_EQ(plat::EventBus::Send(m), 1);
    plat::EventBus::Send(ToggleTouchMsg{false});
    // This message carries a bool as well, but it is another type, so the ToggleTouchMsg handler
    // stays silent and the list keeps two entries.
    plat::EventBus::Send(ToggleDraggingCameraMsg{true});
    EXPECT_EQ(seen, (std::vector<std::string>{"Miner_Lv02@3,4", "off"}));
}

TEST_F(MessagesTest, AHandlerAddedDuringASendMissesItAndAHandleUnregisters) {
    int first = 0;
    int added = 0;
    std::vector<plat::Registration> later;
    auto reg = plat::EventBus::Register<NextMineMsg>([&](const NextMineMsg&) {
        ++first;
        later.push_back(plat::EventBus::Register<NextMineMsg>([&](const NextMineMsg&) { ++added; }));
    });
    plat::EventBus::Send(NextMineMsg{true});
    EXPECT_EQ(first, 1);
    // The handler registered during the send is not part of that send. After the first one is
    // unregistered, the second send reaches just the new handler, which gives first 1 and added 1.
    EXPECT_EQ(added, 0);
    reg.Unregister();
    plat::EventBus::Send(NextMineMsg{false});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
    for (auto& r : later) r.Unregister();
    EXPECT_EQ(plat::EventBus::Send(NextMineMsg{false}), 0);
}

TEST_F(MessagesTest, PayloadCarriesTheBarrel) {
    RuntimeBarrelData got;
    auto reg = plat::EventBus::Register<CannonFireMsg>(
        [&](const CannonFireMsg& m) { got = std::any_cast<RuntimeBarrelData>(m.Payload); });
    RuntimeBarrelData barrel{"Barrel_Green_1x1", "Miner_Lv01", LevelUnitType::Zombie, 0, 1, "1", false};
    plat::EventBus::Send(CannonFireMsg{barrel});
    EXPECT_EQ(got, barrel);
}

}  // namespace
}  // namespace ore::test
