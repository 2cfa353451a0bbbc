#pragma once
// Where the program's shipped content lies at run time. The build puts it in <build>/content (see
// content/CMakeLists.txt): "resources/" (the built-in resources) and "packages/<Name>/" (built packages).
// The content folder is, in order: the one set by SetContentDir (the program's --content-dir), the build
// tree's content folder compiled into the program when it exists, "content" beside the executable, and
// "../content" from the executable's folder. The source packages (editor simulation) default to the source
// tree's content/packages. The cache (host play mode) defaults to $XDG_CACHE_HOME/orefall/packages
// (~/.cache/orefall/packages).
#include <filesystem>
#include <string>

namespace plat {

class ContentPaths {
public:
    static void SetContentDir(std::filesystem::path dir);
    static std::filesystem::path ContentDir();
    static std::filesystem::path ResourcesDir();
    static std::filesystem::path BuiltPackageDir(const std::string& packageName);

    static void SetSourcePackagesDir(std::filesystem::path dir);
    static std::filesystem::path SourcePackageDir(const std::string& packageName);

    static void SetCacheDir(std::filesystem::path dir);
    static std::filesystem::path CacheDir();

    // Forgets everything set (tests).
    static void ResetForTests();
};

}  // namespace plat
