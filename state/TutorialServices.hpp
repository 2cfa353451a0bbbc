#pragma once
// What the game's rules need of the tutorial: its transient named flags (ITempStorage). The commands set flags
// such as "OpenBarrel_{n}", "Merge" and "UpgradeBuilding_{id}"; tutorial steps read them (false for a flag never
// set); flags are never saved. The tutorial's manager registers its own storage when it is created (and drops it
// when destroyed); without a manager (state tests, tools) an in-memory storage serves. The tutorial's progress
// store saves and loads through GuideHandler.
// Main thread only.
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

class TutorialServices {
public:
    // The tutorial manager's storage (`GuidanceManager::TempStorage`).
    static ITempStorage& TempStorage();
    static void SetTempStorage(std::shared_ptr<ITempStorage> storage);
    static void ResetForTests();
};

}  // namespace ore
