#pragma once
// The step reached in each tutorial group, in GuideRepo. GetData gives the stored record or {group, 0};
// SetToIndex stores the step at once and tells the game (Messages::TutorialStepStoredMsg). Process-wide; main
// thread only.
#include <cstdint>
#include <string>

#include "framework/core/Singleton.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

class GuideHandler final : public Singleton<GuideHandler> {
public:
    GuideData GetData(const std::string& groupId);
    void SetToIndex(const std::string& groupId, int32_t stepIndex);

    static void ResetForTests() { DestroyInstance(); }
};

// Has no members; kept as the common handler of the family.
class CommonHandler final : public Singleton<CommonHandler> {
public:
    static void ResetForTests() { DestroyInstance(); }
};

}  // namespace ore
