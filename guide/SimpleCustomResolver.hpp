#pragma once
// The game's tutorial functions, registered on the manager's registry at its initialisation:
//   HasSummoned(n)                    the summon count is at least n
//   CanUpgradeBuilding(subId)         the building is placed and the gold covers its next level
//   StepComplete('group', any)        true (fails without both arguments or with a non-text group)
//   GuideNotComplete(id)              the group is loaded and its saved step is below its step count
//   GuideNotStartedAndNotComplete(id) the group is loaded and its saved step is 0 or less
//   GuideStartedAndNotComplete(id)    the group is loaded, its saved step above 0 and below its step count
//   GetTempBool('key'), SetTempBool('key', b)  the manager's transient flags
//   SetCameraDragging(b), SetSelectDragging(b), ResetCameraToSegment()  events for the world's touch control
// Group ids are integers in the strings (GuideNotComplete(1001)). It also watches the gold: while no group is
// current, every change that lets the first building (1001) be upgraded for the first time — group "1001"
// finished (when loaded), "1002" not started (when loaded), the building at level 0 — raises the trigger
// "CanUpgradeFirstBuilding()". Main thread only.
#include "guide/ICustomResolver.hpp"
#include "guide/TutorialValue.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Ref.hpp"
#include "state/RuntimeApp.hpp"

namespace ore::Lintor {

class GuidanceManager;

class SimpleCustomResolver final : public ICustomResolver, public RuntimeAppAccess {
public:
    explicit SimpleCustomResolver(GuidanceManager* manager) : manager_(manager) {}
    ~SimpleCustomResolver() override { goldHook_.Unregister(); }

    void RegisterFunctions() override;

    // Whether building `subId` is placed and the gold covers its next level; ArgumentError (logged by the
    // registry) when its level has no price.
    bool CanUpgrade(int32_t subId);
    bool FirstBuildingTest();

private:
    // (loaded, saved step index, step count) of a group.
    struct Progress {
        bool loaded = false;
        int32_t saved = 0;
        int32_t steps = 0;
    };
    Progress GroupProgress(const std::string& groupId) const;

    plat::Ref<GuidanceManager> manager_;
    plat::Registration goldHook_;
};

}  // namespace ore::Lintor
