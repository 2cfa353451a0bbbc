/*
 * Keeps the registered screens in one function-local slot, created on first use, and registers a
 * reset so that tests start without screens; Set replaces the previous pointer.
 */
#include "state/commands/ScreenService.hpp"

#include <utility>
#include "platform/core/TestResets.hpp"

namespace ore {

namespace {
std::shared_ptr<IScreenService>& Slot() {
    static std::shared_ptr<IScreenService> screens;
    return screens;
}
}  // namespace

std::shared_ptr<IScreenService> ScreenService::Current() {
    return Slot();
}
void ScreenService::Set(std::shared_ptr<IScreenService> screens) {
    Slot() = std::move(screens);
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::ScreenService::ResetForTests);
}  // namespace
