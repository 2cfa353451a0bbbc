#pragma once
// Turns a package folder (content/packages/<Name>/, files at their locations) into its manifest. The package
// builder writes that manifest next to copies of the files; the editor-simulation play mode uses it in memory
// to read the folder as it stands. One scan serves both, so both see the same locations, kinds and aliases.
//
// Rules (documented in tools/packager/README.md):
// - Every file below the folder is an asset, except names starting with "." and the folder's own
//   "aliases.json". Relative paths must be valid asset keys ([A-Za-z0-9_./-]).
// - Locations: the relative path, plus the path without its last extension when no other asset claims it.
// - "<Name>.atlas.json" is an atlas; "<Name>.png" beside it becomes its texture (not an asset of its own) and
//   "<dir>/<Name>.png" and "<dir>/<Name>" are locations of the atlas.
// - "aliases.json" at the folder's root: { "Alias": "location", ... }; every target must be a location.
// - Kinds come from the extension and the content (see AssetKind.hpp); a JSON file that does not parse is an
//   error naming the file.
// - The version, unless given, is derived from the content: the same files give the same version.
// Throws ManifestError naming the file and the fault.
#include "platform/assets/AssetKind.hpp"
#include "platform/assets/PackageManifest.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

PackageManifest ScanPackageFolder(const std::filesystem::path& folder, const std::string& packageName,
                                  const std::string& version = "");

struct DetectedKind {
    AssetKind kind = AssetKind::Binary;
    std::string type;  // "$type" of a configuration asset
};
// The kind of a file from its path and bytes; ManifestError (naming `file`) for JSON files that do not parse
// and atlases whose table is malformed.
DetectedKind DetectAssetKind(std::string_view file, std::string_view bytes);

}  // namespace plat
