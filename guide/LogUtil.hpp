#pragma once
// The tutorial's log lines: information "<color=#f13a22>[Guide] …</color>", warnings and errors "[Guide] …".
// Every line of the manager, the groups and steps, the function registry and the mask layer goes through
// here.
#include <string_view>

namespace ore::Lintor {

class LogUtil {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

}  // namespace ore::Lintor
