#include "state/GuideHandler.hpp"

#include "state/DictRepositories.hpp"

namespace ore {

GuideData GuideHandler::GetData(const std::string& groupId) {
    return GuideRepo::Instance().GetIfContains(groupId, GuideData{groupId, 0});
}

void GuideHandler::SetToIndex(const std::string& groupId, int32_t stepIndex) {
    GuideData data = GetData(groupId);
    data.StepIndex = stepIndex;
    GuideRepo::Instance().SetAndSave(groupId, data);
}

}  // namespace ore
