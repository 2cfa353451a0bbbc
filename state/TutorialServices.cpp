/*
 * Holds the links between the game and its tutorial in three replaceable slots: flag storage,
 * tutorial and source of the current step. The first two are filled with a built-in object when
 * accessed while empty; the step falls back to a default value instead. ResetForTests empties all
 * three.
 */
#include "state/TutorialServices.hpp"
#include "platform/core/TestResets.hpp"

#include "platform/core/Log.hpp"

namespace ore {

namespace {
std::shared_ptr<ITempStorage>& Storage() {
    // Being local to the function, the slot is constructed on first use, so even code running
    // during static initialisation can fill it.
    static std::shared_ptr<ITempStorage> storage;
    return storage;
}

class NoTutorial final : public ITutorial {
public:
    void Start() override { plat::Log::Info("[Guide] no tutorial to start"); }
    void TryRestore() override {}
    void TriggerEvent(const std::string& functionString) override {
        plat::Log::Info("[Guide] no tutorial for the trigger {}", functionString);
    }
};

std::function<TutorialStep()>& StepSource() {
    static std::function<TutorialStep()> source;
    return source;
}

std::shared_ptr<ITutorial>& TutorialSlot() {
    static std::shared_ptr<ITutorial> tutorial;
    return tutorial;
}
}  // namespace

TutorialStep TutorialServices::CurrentStep() {
    // Calling an empty std::function throws, hence the test first.
    return StepSource() ? StepSource()() : TutorialStep{};
}

void TutorialServices::SetCurrentStepSource(std::function<TutorialStep()> source) {
    StepSource() = std::move(source);
}

// The reference points into the slot, so do not keep it across SetTempStorage. After a nullptr is
// set, the next access creates a new storage with no flags.
ITempStorage& TutorialServices::TempStorage() {
    if (!Storage()) Storage() = std::make_shared<MemoryTempStorage>();
    return *Storage();
}

void TutorialServices::SetTempStorage(std::shared_ptr<ITempStorage> storage) {
    Storage() = std::move(storage);
}

ITutorial& TutorialServices::Tutorial() {
    if (!TutorialSlot()) TutorialSlot() = std::make_shared<NoTutorial>();
    return *TutorialSlot();
}

void TutorialServices::SetTutorial(std::shared_ptr<ITutorial> tutorial) {
    TutorialSlot() = std::move(tutorial);
}

void TutorialServices::ResetForTests() {
    Storage().reset();
    TutorialSlot().reset();
    StepSource() = nullptr;
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::TutorialServices::ResetForTests);
}  // namespace
