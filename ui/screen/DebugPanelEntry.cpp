/*
 * Holds one replaceable callback that both the button's and the key's path go through; while it is
 * empty, both do nothing.
 */
#include "ui/screen/DebugPanelEntry.hpp"

#include "platform/core/TestResets.hpp"
#include "platform/input/Input.hpp"

#include <utility>

namespace ore {

namespace {
// The static is built on first use, so Install works even from another file's static initialiser,
// whatever order those run in.
std::function<void()>& Opener() {
    static std::function<void()> open;
    return open;
}
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&DebugPanelEntry::ResetForTests);
}  // namespace

void DebugPanelEntry::Install(std::function<void()> open) {
    Opener() = std::move(open);
}

bool DebugPanelEntry::Installed() {
    return static_cast<bool>(Opener());
}

void DebugPanelEntry::Open() {
    // A copy: the opener may install another one while it runs.
    if (std::function<void()> open = Opener()) open();
}

void DebugPanelEntry::CheckKey() {
    // Installed is tested first, so without an opener the input is not even read.
    if (Installed() && plat::Input::Current().KeyUp('g')) Open();
}

void DebugPanelEntry::ResetForTests() {
    Opener() = nullptr;
}

}  // namespace ore
