/*
 * Keeps tutorial progress as one record per group and announces each change.
 */
#include "state/GuideHandler.hpp"

#include "platform/arch/EventBus.hpp"
#include "state/DictRepositories.hpp"
#include "state/Messages.hpp"

namespace ore {

GuideData GuideHandler::GetData(const std::string& groupId) {
    return GuideRepo::Instance().GetIfContains(groupId, GuideData{groupId, 0});
}

void GuideHandler::SetToIndex(const std::string& groupId, int32_t stepIndex) {
    GuideData data = GetData(groupId);
    data.StepIndex = stepIndex;
    GuideRepo::Instance().SetAndSave(groupId, data);
    // Sent after the save, so a listener that calls GetData already finds the new step.
    plat::EventBus::Send(Messages::TutorialStepStoredMsg{groupId, stepIndex});
}

}  // namespace ore
