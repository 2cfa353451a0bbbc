/*
 * Checks a create-on-first-use singleton through a Service whose constructor can be told to throw
 * or to ask for its own instance. The switches and the counter are globals that outlive a test, so
 * each test resets the singleton and restores what it changed.
 */
#include "platform/arch/ArchSingleton.hpp"

#include <gtest/gtest.h>

namespace {

int g_constructed = 0;
bool g_failNext = false;
bool g_askSelf = false;

class Service : public plat::ArchSingleton<Service> {
public:
    Service() {
        if (g_failNext) {
            // Cleared before the throw so that the next attempt succeeds. The failed attempt never
            // reaches the increment below, so two attempts count as 1.
            g_failNext = false;
            throw std::runtime_error("not ready");
        }
        if (g_askSelf) Service::Instance();
        ++g_constructed;
    }
    int value = 0;
};

TEST(ArchSingletonTest, CreatesOnFirstUseOnceAndRetriesAfterAFailedConstruction) {
    Service::ResetForTests();
    g_constructed = 0;
    EXPECT_FALSE(Service::HasInstance());
    g_failNext = true;
    EXPECT_THROW(Service::Instance(), std::runtime_error);
    EXPECT_FALSE(Service::HasInstance());
    Service::Instance().value = 3;
    EXPECT_EQ(Service::Instance().value, 3);
    EXPECT_EQ(g_constructed, 1);
    Service::ResetForTests();
    EXPECT_EQ(Service::Instance().value, 0);
    EXPECT_EQ(g_constructed, 2);
    Service::ResetForTests();
}

TEST(ArchSingletonTest, AConstructorAskingForItsOwnInstanceIsAnError) {
    Service::ResetForTests();
    g_askSelf = true;
    EXPECT_THROW(Service::Instance(), std::logic_error);
    g_askSelf = false;
    EXPECT_FALSE(Service::HasInstance());
    EXPECT_NO_THROW(Service::Instance());
    Service::ResetForTests();
}

}  // namespace
