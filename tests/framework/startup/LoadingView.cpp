/*
 * Keeps the count of shows in a file-level variable and, at program start, registers a function
 * with the shared test resets that sets it back to zero.
 */
#include "tests/framework/startup/LoadingView.hpp"

#include "platform/panels/PanelKit.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"

namespace ore {
namespace {
int g_openCount = 0;
}

void LoadingView::OnInit(const plat::PanelDataPtr& data) {
    // A record passed in by the opener stays; a new one is made when there is none.
    if (!data) SetData(std::make_shared<LoadingViewData>());
}

void LoadingView::OnShow() {
    ++g_openCount;
    plat::Log::Info("LoadingView opened at level {}", plat::PanelLevelName(level()));
}

int LoadingView::OpenCount() {
    return g_openCount;
}
void LoadingView::ResetForTests() {
    g_openCount = 0;
}
void LoadingView::Register() {
    plat::PanelKit::RegisterPanelType<LoadingView>("LoadingView");
}

}  // namespace ore

namespace {
// The variable exists for the side effect of its initializer, which runs before the tests start.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::LoadingView::ResetForTests);
}  // namespace
