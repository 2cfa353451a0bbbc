#pragma once
// The built-in resources: the files of the content "resources" folder (ContentPaths::ResourcesDir()), loaded
// by their path without extension ("DravikSettings", "UI/Launcher/Launcher") or with it. The folder is
// indexed on first use with the same rules as a package folder (PackageScanner), so kinds, "$type" and
// atlases behave as in a package; a path is found through that index only. Loaded resources are kept. Main
// thread only. A malformed resource file is broken shipped data: the first Load raises ManifestError naming
// the file.
#include "platform/assets/AssetObject.hpp"

#include <filesystem>
#include <string_view>

namespace plat {

class Resources {
public:
    // The resource, or nullptr when there is none (refused keys are logged as missing).
    static AssetPtr Load(std::string_view path);
    static bool Exists(std::string_view path);
    // Indexes another folder from the next call on (tests; the default is ContentPaths::ResourcesDir()).
    static void SetRoot(std::filesystem::path root);
    static void ResetForTests();
};

}  // namespace plat
