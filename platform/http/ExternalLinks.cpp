/*
 * Checks a link and passes it to the custom opener if one is set, else to the desktop's opener.
 * The desktop path blocks the caller until the spawned opener exits, and its failures go to the
 * log.
 */
#include "platform/http/ExternalLinks.hpp"

#include "platform/core/Log.hpp"
#include "platform/http/UrlPolicy.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

extern char** environ;

namespace plat {

namespace {
ExternalLinks::Opener& Custom() {
    static ExternalLinks::Opener opener;
    return opener;
}

void DesktopOpen(const std::string& url) {
    // With neither variable set there is no X11 or Wayland session to show a browser in.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        Log::Info("No display to open {}", url);
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Cannot start xdg-open for {}", url);
        return;
    }
    // xdg-open hands the link to the browser and exits; reap it so no zombie stays.
    int status = 0;
    waitpid(pid, &status, 0);
}
}  // namespace

bool ExternalLinks::Open(const std::string& url) {
    if (std::string why = CheckExternalLink(url); !why.empty()) {
        Log::Warning("Refused to open a link: {}", why);
        return false;
    }
    if (Custom())
        Custom()(url);
    else
        DesktopOpen(url);
    // True means the link passed the check; DesktopOpen reports nothing back.
    return true;
}

void ExternalLinks::SetOpener(Opener opener) {
    Custom() = std::move(opener);
}

}  // namespace plat
