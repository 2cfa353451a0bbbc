/*
 * Works out where content, source packages and the cache lie, preferring a folder set by the
 * caller over the build tree, executable location or environment. Paths are computed on every
 * call, so a later Set call affects only later lookups.
 */
#include "platform/assets/ContentPaths.hpp"

#include "platform/core/AppPaths.hpp"

#include <cstdlib>
#include <system_error>
#include "platform/core/TestResets.hpp"

#ifndef ORE_BINARY_DIR
#define ORE_BINARY_DIR ""
#endif
#ifndef ORE_SOURCE_DIR
#define ORE_SOURCE_DIR ""
#endif

namespace plat {

namespace fs = std::filesystem;

namespace {
// An empty path means not set, so setting an empty path brings the default search back.
struct State {
    fs::path content;
    fs::path sourcePackages;
    fs::path cache;
};
State& S() {
    static State state;
    return state;
}

// Relies on Linux's /proc; if the link cannot be read, the empty result makes ContentDir skip the
// folders near the executable.
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}
}  // namespace

void ContentPaths::SetContentDir(fs::path dir) {
    S().content = std::move(dir);
}

// A folder that was set is returned without checking that it exists. The error_code overloads make
// an unreadable candidate count as absent instead of throwing.
fs::path ContentPaths::ContentDir() {
    if (!S().content.empty()) return S().content;
    std::error_code ec;
    std::string built = ORE_BINARY_DIR;
    if (!built.empty() && fs::is_directory(fs::path(built) / "content", ec))
        return fs::path(built) / "content";
    fs::path exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        // For /opt/app/bin/game this tries /opt/app/bin/content, then /opt/app/content.
        if (fs::is_directory(exeDir / "content", ec)) return exeDir / "content";
        if (fs::is_directory(exeDir.parent_path() / "content", ec)) return exeDir.parent_path() / "content";
    }
    // No candidate was found, so this path may not exist; callers meet that when they open
    // something in it.
    return built.empty() ? fs::path("content") : fs::path(built) / "content";
}

fs::path ContentPaths::ResourcesDir() {
    return ContentDir() / "resources";
}

fs::path ContentPaths::BuiltPackageDir(const std::string& packageName) {
    return ContentDir() / "packages" / packageName;
}

void ContentPaths::SetSourcePackagesDir(fs::path dir) {
    S().sourcePackages = std::move(dir);
}

fs::path ContentPaths::SourcePackageDir(const std::string& packageName) {
    fs::path root = S().sourcePackages;
    if (root.empty()) root = fs::path(ORE_SOURCE_DIR) / "content" / "packages";
    return root / packageName;
}

void ContentPaths::SetCacheDir(fs::path dir) {
    S().cache = std::move(dir);
}

// Environment variables that are unset or empty are passed over; the system's temporary folder is
// the last resort.
fs::path ContentPaths::CacheDir() {
    if (!S().cache.empty()) return S().cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / AppPaths::AppName() / "packages";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / AppPaths::AppName() / "packages";
    return fs::temp_directory_path() / (AppPaths::AppName() + "-cache") / "packages";
}

void ContentPaths::ResetForTests() {
    S() = State{};
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::ContentPaths::ResetForTests);
}  // namespace
