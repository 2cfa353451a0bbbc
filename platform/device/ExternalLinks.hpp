#pragma once
// Opening a web page in the player's browser. Only links that pass CheckExternalLink (absolute https with a
// host, no whitespace or control characters, at most 2,048 bytes) are opened; anything else is refused with a
// warning and the reason is returned. The page is opened by starting the desktop's URL opener ("xdg-open")
// directly with the link as its one argument, never through a shell. Tests replace the launcher. Main thread
// only.
#include <functional>
#include <string>

namespace plat {

class ExternalLinks {
public:
    // Starts the opener for an accepted link; false when it could not be started.
    using Launcher = std::function<bool(const std::string& url)>;

    // Empty when the link was handed to the launcher, else why it was not opened.
    static std::string Open(const std::string& url);
    static void SetLauncher(Launcher launcher);
    static void ResetForTests() { SetLauncher(nullptr); }
};

}  // namespace plat
