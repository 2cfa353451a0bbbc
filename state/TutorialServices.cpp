#include "state/TutorialServices.hpp"
#include "platform/core/TestResets.hpp"

namespace ore {

namespace {
std::shared_ptr<ITempStorage>& Storage() {
    static std::shared_ptr<ITempStorage> storage;
    return storage;
}
}  // namespace

ITempStorage& TutorialServices::TempStorage() {
    if (!Storage()) Storage() = std::make_shared<MemoryTempStorage>();
    return *Storage();
}

void TutorialServices::SetTempStorage(std::shared_ptr<ITempStorage> storage) { Storage() = std::move(storage); }

void TutorialServices::ResetForTests() { Storage().reset(); }

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::TutorialServices::ResetForTests);
}  // namespace
