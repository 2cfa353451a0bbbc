#pragma once
// The package builder behind `orefall-pack`: scans a package folder (PackageScanner) and writes the built
// package: a copy of every file at its path, "manifest.json" and "version.txt" (the package version, the file
// a remote host serves for the version request). Files already up to date are left untouched, and files of
// an earlier build that are no longer part of the package are removed, so a rebuild gives the same tree as a
// fresh build. Throws ManifestError (bad package content) or std::runtime_error (file system faults).
#include "platform/assets/PackageManifest.hpp"

#include <filesystem>
#include <string>

namespace ore::tools {

struct PackageBuildOptions {
    std::filesystem::path source;  // content/packages/<Name>
    std::filesystem::path output;  // the built package folder; unused when listOnly
    std::string name;              // empty: the source folder's name
    std::string version;           // empty: derived from the content
    bool listOnly = false;         // scan only: nothing is written
};

plat::PackageManifest BuildPackage(const PackageBuildOptions& options);

}  // namespace ore::tools
