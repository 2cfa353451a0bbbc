#include "platform/windows/ServiceContainer.hpp"

namespace plat {

namespace {
ServiceContainer& Container() {
    static ServiceContainer c;
    return c;
}
}  // namespace

ServiceContainer& ApplicationContext::GetServiceContainer() { return Container(); }
void ApplicationContext::ResetForTests() { Container().Clear(); }

}  // namespace plat
