#pragma once
// A listener for one trigger string: its function name, the arguments it expects and the callback. It matches
// an event whose arguments are equal position by position in type and value (the integer 1 matches neither
// the float 1 nor the text "1"). Immutable once made.
#include "guide/TutorialValue.hpp"

#include <functional>
#include <string>

namespace ore::Lintor {

class TriggerListener {
public:
    TriggerListener(std::string functionName, Params expectedParameters, std::function<void()> onTriggered)
        : FunctionName(std::move(functionName)),
          ExpectedParameters(std::move(expectedParameters)),
          OnTriggered(std::move(onTriggered)) {}

    bool MatchParameters(const Params& input) const { return input == ExpectedParameters; }

    const std::string FunctionName;
    const Params ExpectedParameters;
    const std::function<void()> OnTriggered;
};

}  // namespace ore::Lintor
