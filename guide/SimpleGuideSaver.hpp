#pragma once
// The tutorial's saver, a component on the manager's object: each group's step reached goes to "GuideRepo"
// through GuideHandler at once; a group never saved loads as step 0.
#include "guide/IGuideSaver.hpp"
#include "platform/scene/Component.hpp"
#include "state/GuideHandler.hpp"

namespace ore::Lintor {

class SimpleGuideSaver final : public plat::Component, public IGuideSaver {
public:
    void Save(const std::string& groupId, int32_t stepIndex) override {
        GuideHandler::Instance().SetToIndex(groupId, stepIndex);
    }
    SaveData Load(const std::string& groupId) override {
        const GuideData d = GuideHandler::Instance().GetData(groupId);
        return {d.GroupId, d.StepIndex};
    }
};

}  // namespace ore::Lintor
