#pragma once
// Where the program keeps the player's files. The program sets the data folder once at start-up (from
// --data-dir or the XDG data folder); stores, caches and logs under it ask here instead of guessing.
// Before it is set the data folder is the working directory. The program also names itself here once (the
// window title, the HTTP user agent and the package cache folder take it); before that the name is "app".
#include <string>

namespace plat {

class AppPaths {
public:
    static void SetDataFolder(std::string folder);
    static const std::string& DataFolder();
    // DataFolder() + "/Cache": downloaded package files and other things that can be fetched again.
    static std::string CacheFolder();
    // A file or folder directly under the data folder (`name` is the program's own, never outside input).
    static std::string InData(const std::string& name);
    static void SetAppName(std::string name);
    static const std::string& AppName();
};

}  // namespace plat
