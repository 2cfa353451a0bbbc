#pragma once
// Opening a link in the player's browser. Only links that pass CheckExternalLink (absolute https with a host,
// no whitespace or control characters, at most 2,048 bytes) are opened; any other is refused with a warning.
// The link is handed to the desktop's opener ("xdg-open") as one argument of a spawned process, never through
// a shell; without a display it is only logged. Tests replace the opener (SetOpener) to see what would open.
// Main thread only.
#include <functional>
#include <string>

namespace plat {

class ExternalLinks {
public:
    using Opener = std::function<void(const std::string& url)>;
    // True when the link passed the check and was handed to the opener.
    static bool Open(const std::string& url);
    // nullptr: back to the desktop's opener.
    static void SetOpener(Opener opener);
};

}  // namespace plat
