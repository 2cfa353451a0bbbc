#pragma once
// How a package reads its files (chosen when it is initialised):
//   EditorSimulation (0)  the source folder as it stands (content/packages/<Name>), scanned into a manifest
//   Offline (1)           the built package (manifest.json and files, made by orefall-pack)
//   Host (2)              the built package plus a cache filled from a remote host: newer manifests and the
//                         files they need are downloaded, checked against the manifest's size and sha256, and
//                         kept under the cache folder
//   Web (3)               served like Host
//   Custom (4)            not supported: its initialisation fails
#include "platform/assets/IRemoteServices.hpp"

#include <filesystem>
#include <memory>
#include <string_view>

namespace plat {

enum class PlayMode { EditorSimulation = 0, Offline = 1, Host = 2, Web = 3, Custom = 4 };

std::string_view PlayModeName(PlayMode mode);

struct PackageInitParameters {
    PlayMode playMode = PlayMode::Offline;
    // EditorSimulation: the source folder; the other modes: the built package folder. Empty: the package's
    // folder under ContentPaths (SourcePackageDir / BuiltPackageDir).
    std::filesystem::path root;
    // Host and Web: the package's cache folder. Empty: ContentPaths::CacheDir() / <package name>.
    std::filesystem::path cacheRoot;
    // Host and Web: where remote files are fetched from (required there).
    std::shared_ptr<IRemoteServices> remoteServices;
};

}  // namespace plat
