#pragma once
// Where each group's progress is kept: Save stores the index of the step to resume at (the group's step count
// once it is finished), Load gives it back ({group, 0} for a group never saved).
#include <cstdint>
#include <string>

namespace ore::Lintor {

struct SaveData {
    std::string GroupId;
    int32_t StepIndex = 0;
};

class IGuideSaver {
public:
    virtual ~IGuideSaver() = default;
    virtual void Save(const std::string& groupId, int32_t stepIndex) = 0;
    virtual SaveData Load(const std::string& groupId) = 0;
};

}  // namespace ore::Lintor
