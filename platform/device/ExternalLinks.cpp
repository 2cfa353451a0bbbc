/*
 * Checks a link, then hands it to the installed launcher or, when none is set, to a spawned
 * opener. The caller never waits for the opener; its pid is kept, and a later spawn collects it.
 */
#include "platform/device/ExternalLinks.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <utility>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/http/UrlPolicy.hpp"

extern char** environ;

namespace plat {

namespace {

// Openers started earlier and not reaped yet: each is reaped, without waiting, once it has exited.
std::vector<pid_t>& Started() {
    static std::vector<pid_t> pids;
    return pids;
}

bool SpawnOpener(const std::string& url) {
    auto& started = Started();
    // waitpid gives 0 while the child still runs, so only those pids stay; one that was reaped or
    // cannot be waited for is dropped.
    std::erase_if(started, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    std::string program = "xdg-open";
    std::string arg = url;
    // argv needs writable char pointers, hence the local string copies, and a null at the end.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    started.push_back(pid);
    return true;
}

ExternalLinks::Launcher& Slot() {
    static ExternalLinks::Launcher launcher;
    return launcher;
}

}  // namespace

std::string ExternalLinks::Open(const std::string& url) {
    if (std::string why = CheckExternalLink(url); !why.empty()) {
        Log::Warning("[Links] refused to open a link: {}", why);
        return why;
    }
    const bool started = Slot() ? Slot()(url) : SpawnOpener(url);
    if (!started) {
        Log::Warning("[Links] the browser could not be started for {}", url);
        return "the browser could not be started";
    }
    return {};
}

void ExternalLinks::SetLauncher(Launcher launcher) {
    Slot() = std::move(launcher);
}

}  // namespace plat
