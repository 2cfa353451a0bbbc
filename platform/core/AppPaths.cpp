/*
 * Holds two process-wide strings, made on first use, and builds paths from them at each call, so a
 * path taken before the data folder is set keeps pointing into the working directory.
 */
#include "platform/core/AppPaths.hpp"

namespace plat {
namespace {

std::string& Folder() {
    static std::string folder = ".";
    return folder;
}

std::string& Name() {
    static std::string name = "app";
    return name;
}

}  // namespace

void AppPaths::SetAppName(std::string name) {
    Name() = name.empty() ? "app" : std::move(name);
}
const std::string& AppPaths::AppName() {
    return Name();
}

// Strips trailing slashes but keeps a lone one: "/srv/app//" becomes "/srv/app", and "/" stays.
void AppPaths::SetDataFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    Folder() = folder.empty() ? "." : std::move(folder);
}

const std::string& AppPaths::DataFolder() {
    return Folder();
}
std::string AppPaths::CacheFolder() {
    return InData("Cache");
}
std::string AppPaths::InData(const std::string& name) {
    return Folder() + "/" + name;
}

}  // namespace plat
