/*
 * Holds the one container in a function-local static, built on first use, and registers a test
 * reset during static initialization that empties it.
 */
#include "platform/windows/ServiceContainer.hpp"
#include "platform/core/TestResets.hpp"

namespace plat {

namespace {
ServiceContainer& Container() {
    static ServiceContainer c;
    return c;
}
}  // namespace

ServiceContainer& ApplicationContext::GetServiceContainer() {
    return Container();
}
void ApplicationContext::ResetForTests() {
    Container().Clear();
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::ApplicationContext::ResetForTests);
}  // namespace
