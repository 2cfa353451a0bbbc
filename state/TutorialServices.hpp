#pragma once
// What the game's rules need of the tutorial: its transient named flags (ITempStorage). The commands set
// flags such as "OpenBarrel_{n}", "Merge" and "UpgradeBuilding_{id}"; tutorial steps read them (false for a
// flag never set); flags are never saved. The tutorial's manager registers its own storage when it is created
// (and drops it when destroyed); without a manager (state tests, tools) an in-memory storage serves. The
// tutorial's progress store saves and loads through GuideHandler. What the loading screen needs of the
// tutorial (ITutorial, registered by the tutorial library at start-up): Start brings the manager up with its
// configuration assets; TryRestore resumes the saved groups; TriggerEvent fires a trigger string such as
// "GuideEnterGame()". Without a registered tutorial the three calls log and do nothing.
// The tutorial's place (the current group and its step index) is read by the world's touch control; the
// manager registers where to read it while it lives (none: no group, step -1). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace ore {

class ITempStorage {
public:
    virtual ~ITempStorage() = default;
    virtual void SetTempBool(const std::string& name, bool value) = 0;
    virtual bool GetTempBool(const std::string& name) const = 0;
};

// Flags held in memory.
class MemoryTempStorage final : public ITempStorage {
public:
    void SetTempBool(const std::string& name, bool value) override { flags_[name] = value; }
    bool GetTempBool(const std::string& name) const override {
        auto it = flags_.find(name);
        return it != flags_.end() && it->second;
    }

private:
    std::unordered_map<std::string, bool> flags_;
};

class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual void Start() = 0;
    virtual void TryRestore() = 0;
    virtual void TriggerEvent(const std::string& functionString) = 0;
};

struct TutorialStep {
    std::string GroupId;     // empty: no current group
    int32_t StepIndex = -1;  // 0-based
};

class TutorialServices {
public:
    static TutorialStep CurrentStep();
    static void SetCurrentStepSource(std::function<TutorialStep()> source);
    // The registered tutorial, or the logging stand-in described above.
    static ITutorial& Tutorial();
    static void SetTutorial(std::shared_ptr<ITutorial> tutorial);
    // The tutorial manager's storage (`GuidanceManager::TempStorage`).
    static ITempStorage& TempStorage();
    static void SetTempStorage(std::shared_ptr<ITempStorage> storage);
    static void ResetForTests();
};

}  // namespace ore
