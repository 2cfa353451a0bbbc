#pragma once
// The network client's log: every line of the client goes through here, tagged "[Network] " (information
// lines also coloured). The lines go to the program's log and are never shown to the player; they must not
// carry a secret (header values, e-mail addresses, feedback texts and device ids are masked by their
// callers).
#include <string_view>

namespace ore::net {

class LogUtil {
public:
    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
};

}  // namespace ore::net
