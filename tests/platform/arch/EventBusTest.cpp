/*
 * Tests the event bus: delivery by message type, the count that Send returns, the life of
 * registration handles, and what handlers may do while a send is running. The bus is static, so
 * the fixture resets it before and after each test. That also matters because many handlers
 * capture the fixture or locals by reference and must not be called once the test has ended.
 */
#include "platform/arch/EventBus.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using plat::EventBus;
using plat::Registration;

namespace {

struct PingMsg {
    int Value = 0;
};
struct OtherMsg {
    std::string Text;
};
struct EmptyMsg {};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { EventBus::ResetForTests(); }
    void TearDown() override { EventBus::ResetForTests(); }
    std::vector<std::string> calls_;
};

TEST_F(EventBusTest, DeliversByExactTypeInRegistrationOrderAndCountsHandlers) {
    EventBus::Register<PingMsg>([&](const PingMsg& m) { calls_.push_back("a" + std::to_string(m.Value)); });
    EventBus::Register<OtherMsg>([&](const OtherMsg& m) { calls_.push_back("o" + m.Text); });
    EventBus::Register<PingMsg>([&](const PingMsg& m) { calls_.push_back("b" + std::to_string(m.Value)); });

    // Send returns the number of handlers it ran. The OtherMsg handler registered between the two
    // is not among them.
    EXPECT_EQ(EventBus::Send(PingMsg{7}), 2);
    EXPECT_EQ(EventBus::Send(OtherMsg{"x"}), 1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"a7", "b7", "ox"}));
}

TEST_F(EventBusTest, AnEventWithoutHandlersIsDropped) {
    EXPECT_EQ(EventBus::Send<EmptyMsg>(), 0);
    auto r = EventBus::Register<EmptyMsg>([&](const EmptyMsg&) { calls_.push_back("e"); });
    r.Unregister();
    EXPECT_EQ(EventBus::Send<EmptyMsg>(), 0);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(EventBusTest, TheHandleUnregistersOnceAndStaysHarmless) {
    Registration r = EventBus::Register<PingMsg>([&](const PingMsg&) { calls_.push_back("a"); });
    // Copies refer to the same registration, so ending it through one handle ends it for the
    // other.
    Registration copy = r;
    EXPECT_TRUE(r.IsRegistered());
    r.Unregister();
    EXPECT_FALSE(copy.IsRegistered());
    copy.Unregister();  // already gone: nothing happens
    Registration().Unregister();
    EXPECT_EQ(EventBus::Send(PingMsg{}), 0);
    EXPECT_EQ(EventBus::HandlerCount<PingMsg>(), 0u);

    // A handle outliving the bus's handlers (reset) is harmless too.
    Registration late = EventBus::Register<PingMsg>([](const PingMsg&) {});
    EventBus::ResetForTests();
    EXPECT_FALSE(late.IsRegistered());
    late.Unregister();
}

TEST_F(EventBusTest, ScopedRegistrationUnregistersWithItsOwner) {
    {
        plat::ScopedRegistration scoped =
            EventBus::Register<PingMsg>([&](const PingMsg&) { calls_.push_back("s"); });
        EXPECT_EQ(EventBus::Send(PingMsg{}), 1);
        // The move hands over the duty to unregister. The handler stays registered after it, and
        // goes when the block ends.
        plat::ScopedRegistration moved = std::move(scoped);
        EXPECT_EQ(EventBus::Send(PingMsg{}), 1);
    }
    EXPECT_EQ(EventBus::Send(PingMsg{}), 0);
    EXPECT_EQ(calls_.size(), 2u);
}

// The send works on the handlers registered when it starts.
TEST_F(EventBusTest, SnapshotRulesDuringASend) {
    Registration self;
    Registration later;
    // The handler captures the handle by reference, because the handle is assigned only after
    // Register returns. By the time of a send it is filled in.
    self = EventBus::Register<PingMsg>([&](const PingMsg&) {
        calls_.push_back("self");
        self.Unregister();  // a handler removing itself while it runs
    });
    EventBus::Register<PingMsg>([&](const PingMsg&) {
        calls_.push_back("adder");
        EventBus::Register<PingMsg>([&](const PingMsg&) { calls_.push_back("added"); });
        later.Unregister();  // removes a handler that has not run yet
    });
    later = EventBus::Register<PingMsg>([&](const PingMsg&) { calls_.push_back("later"); });
    EventBus::Register<PingMsg>([&](const PingMsg&) { calls_.push_back("last"); });

    // Four handlers are registered when the send starts. The one added meanwhile has to wait, and
    // the one removed before its turn is skipped and not counted, which leaves 4 - 1 = 3.
    EXPECT_EQ(EventBus::Send(PingMsg{}), 3);  // self, adder, last
    EXPECT_EQ(calls_, (std::vector<std::string>{"self", "adder", "last"}));

    calls_.clear();
    EventBus::Send(PingMsg{});
    // The handler added during the first send hears the second; each send of the adder adds one more.
    EXPECT_EQ(calls_, (std::vector<std::string>{"adder", "last", "added"}));
}

TEST_F(EventBusTest, NestedSendsDeliverCompletelyInsideTheOuterSend) {
    EventBus::Register<PingMsg>([&](const PingMsg& m) {
        calls_.push_back("p" + std::to_string(m.Value));
        // The next value is sent before the second handler has heard the current one. The p lines
        // therefore run up from 0 to 2, and the q lines come back down as the sends unwind.
        if (m.Value < 2) EventBus::Send(PingMsg{m.Value + 1});
    });
    EventBus::Register<PingMsg>([&](const PingMsg& m) { calls_.push_back("q" + std::to_string(m.Value)); });
    EventBus::Send(PingMsg{0});
    EXPECT_EQ(calls_, (std::vector<std::string>{"p0", "p1", "p2", "q2", "q1", "q0"}));
}

TEST_F(EventBusTest, HandlersReceiveACopyOfTheRecord) {
    PingMsg original{1};
    // Changes the sender's own object in the middle of the send. The second handler must still see
    // 1.
    EventBus::Register<PingMsg>([&](const PingMsg&) { original.Value = 99; });
    int seen = 0;
    EventBus::Register<PingMsg>([&](const PingMsg& m) { seen = m.Value; });
    EventBus::Send(original);
    EXPECT_EQ(seen, 1);
}

TEST_F(EventBusTest, AnExceptionStopsTheSendAndLeavesTheBusUsable) {
    Registration self;
    self = EventBus::Register<PingMsg>([&](const PingMsg&) {
        // Unregisters before throwing, so the second send reaches only the other handler and
        // returns 1.
        self.Unregister();
        throw std::runtime_error("boom");
    });
    EventBus::Register<PingMsg>([&](const PingMsg&) { calls_.push_back("b"); });
    EXPECT_THROW(EventBus::Send(PingMsg{}), std::runtime_error);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(EventBus::Send(PingMsg{}), 1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"b"}));
}

}  // namespace
