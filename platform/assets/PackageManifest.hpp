#pragma once
// The table of contents of one asset package ("manifest.json", written by the package builder and read by the
// asset-package manager). Every asset is found through it: a location is looked up here, never joined onto a
// folder. The manifest also comes from remote hosts, so Parse checks everything (keys, hashes, sizes, kinds,
// duplicates) and refuses the whole manifest on the first fault, naming the file and what is wrong.
//
// manifest.json:
//   { "format": 1, "package": "DefaultPackage", "version": "3f2a...",
//     "assets": [ { "locations": ["Assets/A/B.json", "Assets/A/B"], "file": "Assets/A/B.json",
//                   "size": 120, "sha256": "<64 hex>", "kind": "sheet", "group": "Assets/A",
//                   "type": "NetworkConfig",                                     (config assets with "$type")
//                   "texture": { "file": "...", "size": 1, "sha256": "..." } }  (atlases with pixels)
//               ],
//     "aliases": { "HomeView": "Assets/.../HomeView.template" } }
// The first location is the asset's own path in the package folder; the others are its path without the
// extension and, for an atlas, the image path the game names it by. Aliases are short names for a location.
// "group" is the folder the file lies in: a load-all at a location gives every asset of that location's
// group.
#include "platform/assets/AssetKind.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PackageFileRef {
    std::string file;  // path relative to the package root (a valid asset key)
    uint64_t size = 0;
    std::string sha256;
    bool operator==(const PackageFileRef&) const = default;
};

struct ManifestEntry {
    std::vector<std::string> locations;  // first = primary location
    PackageFileRef content;
    AssetKind kind = AssetKind::Binary;
    std::string type;  // "$type" of a configuration asset, else empty
    std::string group;
    std::optional<PackageFileRef> texture;  // atlas pixels

    const std::string& Location() const { return locations.front(); }
    // The files this asset needs (its content, and the atlas texture when there is one).
    std::vector<const PackageFileRef*> Files() const;
};

class PackageManifest {
public:
    static constexpr int kFormat = 1;

    PackageManifest() = default;
    PackageManifest(std::string package, std::string version, std::vector<ManifestEntry> entries,
                    std::map<std::string, std::string> aliases);

    // Reads and checks a manifest; `source` names the file in every error ("manifest.json: ...").
    static PackageManifest Parse(std::string_view text, const std::string& source);
    static PackageManifest Load(const std::string& path);  // ManifestError when missing or malformed
    nlohmann::json ToJson() const;
    std::string ToText() const;  // deterministic: sorted keys, two-space indent, final newline

    const std::string& Package() const { return package_; }
    const std::string& Version() const { return version_; }
    const std::vector<ManifestEntry>& Entries() const { return entries_; }
    const std::map<std::string, std::string>& Aliases() const { return aliases_; }

    // The asset at a location or alias; nullptr when there is none (including keys that are not valid).
    const ManifestEntry* Find(std::string_view location) const;
    // Every asset of the group of the asset at the location, in primary-location order; empty when none.
    std::vector<const ManifestEntry*> FindGroup(std::string_view location) const;
    // The asset whose content or texture is this file, if any.
    const PackageFileRef* FindFile(std::string_view file) const;

private:
    void Index(const std::string& source);
    const PackageFileRef* FileAt(std::pair<size_t, bool> where) const;

    std::string package_;
    std::string version_;
    std::vector<ManifestEntry> entries_;  // sorted by primary location
    std::map<std::string, std::string> aliases_;
    std::map<std::string, size_t, std::less<>> byLocation_;
    std::map<std::string, std::pair<size_t, bool>, std::less<>> byFile_;  // file -> (entry, is texture)
};

// Versions and package names travel in URLs and file names: [A-Za-z0-9._-], 1 to 64 characters.
bool IsValidPackageVersion(std::string_view text);
bool IsValidPackageName(std::string_view text);

}  // namespace plat
