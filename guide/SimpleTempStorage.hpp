#pragma once
// The tutorial's transient flags: booleans by key for the life of the process, never saved. Game code sets
// them through the state layer (TutorialServices::TempStorage, which the manager points here); configurations
// use "GetTempBool" (false for a key never set) and "SetTempBool".
#include "guide/ITempStorage.hpp"

#include <map>
#include <string>

namespace ore::Lintor {

class SimpleTempStorage final : public ITempStorage {
public:
    void SetTempBool(const std::string& name, bool value) override { variables[name] = value; }
    bool GetTempBool(const std::string& name) const override {
        auto it = variables.find(name);
        return it != variables.end() && it->second;
    }
    Result GetTempBool(const Params& parameters) override { return GetTempBool(TextArg(parameters, 0)); }
    Result SetTempBool(const Params& parameters) override {
        const bool value = BoolArg(parameters, 1);
        SetTempBool(TextArg(parameters, 0), value);
        return value;
    }

private:
    std::map<std::string, bool> variables;
};

}  // namespace ore::Lintor
