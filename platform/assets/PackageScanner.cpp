/*
 * Builds a manifest from a folder of files. ScanPackageFolder lists the files in sorted order,
 * reads each asset, asks DetectAssetKind for its kind and records size and hash, then settles the
 * extra locations, the aliases and, when none is given, a version derived from the contents. The
 * order matters: extra locations can be judged only when all files are known, and aliases only
 * when the locations are final. A bad file name, broken JSON or an unreadable file throws and
 * yields no manifest.
 */
#include "platform/assets/PackageScanner.hpp"

#include "platform/assets/AssetKey.hpp"
#include "platform/assets/AtlasTable.hpp"
#include "platform/assets/Sha256.hpp"
#include "platform/core/Files.hpp"
#include "platform/core/JsonDepth.hpp"
#include "platform/core/Utf8.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace plat {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::string_view kAtlasSuffix = ".atlas.json";
constexpr std::string_view kAliasesFile = "aliases.json";

// The length test comes first because the subtraction is unsigned and would wrap for a text
// shorter than the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Dots in folder names don't count and a leading dot starts no extension: "a.b/Pic.PNG" gives
// "png", while "a.b/Pic" and ".png" give an empty text.
std::string LowerExtension(std::string_view file) {
    auto slash = file.rfind('/');
    auto name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return "";
    std::string ext(name.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// The path without the last extension of its file name, or empty when the name has none.
std::string WithoutExtension(std::string_view file) {
    auto slash = file.rfind('/');
    auto dot = file.rfind('.');
    // After a slash, a dot counts only from two places on. In "a.b/c" the slash is at 3 and the
    // dot at 1, below 5; in "a/.x" they are at 1 and 2, below 3; both give empty. "a/b.c" has its
    // dot at 3 and gives "a/b".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash + 2) ||
        (slash == std::string_view::npos && dot == 0))
        return "";
    return std::string(file.substr(0, dot));
}

// Files at the package root have an empty parent and so share one group.
std::string ParentOf(std::string_view file) {
    auto slash = file.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(file.substr(0, slash));
}

// A zero byte is valid UTF-8, so it needs its own test to count as binary.
bool IsUtf8Text(std::string_view bytes) {
    return bytes.find('\0') == std::string_view::npos && plat::IsValidUtf8(bytes);
}

PackageFileRef FileRef(const std::string& file, const std::string& bytes) {
    return PackageFileRef{file, bytes.size(), Sha256Hex(bytes)};
}

}  // namespace

// The file name picks the branch, then the contents settle what the name leaves open. The atlas
// suffix has to be tested first, because such a file also has the extension "json".
DetectedKind DetectAssetKind(std::string_view file, std::string_view bytes) {
    if (EndsWith(file, kAtlasSuffix)) {
        ParseAtlasTable(bytes, std::string(file));  // throws on a malformed table
        return {AssetKind::Atlas, ""};
    }
    std::string ext = LowerExtension(file);
    if (ext == "png" || ext == "jpg" || ext == "jpeg") return {AssetKind::Texture, ""};
    if (ext == "json" || ext == "asset" || ext == "mat" || ext == "template" || ext == "scene") {
        json value;
        try {
            CheckJsonDepth(bytes);
            value = json::parse(bytes);
        } catch (const std::exception& e) {
            throw ManifestError(fmt::format("{}: not valid JSON ({})", file, e.what()));
        }
        // Tested before the array case, so an array in a template or scene is an error and not a
        // sheet.
        if (ext == "template" || ext == "scene") {
            if (!value.is_object())
                throw ManifestError(fmt::format("{}: a document must be a JSON object", file));
            return {ext == "scene" ? AssetKind::Scene : AssetKind::Template, ""};
        }
        // For the remaining extensions an array is a sheet and an object is a config, whose
        // "$type" may be absent but must be text when present.
        if (value.is_array()) return {AssetKind::Sheet, ""};
        if (!value.is_object())
            throw ManifestError(fmt::format("{}: neither a JSON object nor an array", file));
        auto type = value.find("$type");
        if (type != value.end() && !type->is_string())
            throw ManifestError(fmt::format("{}: \"$type\" is not text", file));
        return {AssetKind::Config, type == value.end() ? "" : type->get<std::string>()};
    }
    return {IsUtf8Text(bytes) ? AssetKind::Text : AssetKind::Binary, ""};
}

PackageManifest ScanPackageFolder(const fs::path& folder, const std::string& packageName,
                                  const std::string& version) {
    if (!IsValidPackageName(packageName))
        throw ManifestError(
            fmt::format("{}: \"{}\" is not a valid package name", folder.string(), packageName));
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw ManifestError(fmt::format("{}: not a folder", folder.string()));

    // Every file, by relative path (sorted, so the scan is the same on every machine).
    std::set<std::string> files;
    // Listing errors land in ec and end the loop; the check after it then throws, so a partial
    // listing isn't taken for the whole package.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.empty() && name.front() == '.') {
            // continue alone would skip the folder's own name but still walk into it.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory()) continue;
        // generic_string gives forward slashes on every platform, as the keys need.
        std::string relative = fs::relative(it->path(), folder).generic_string();
        // Compared with the whole relative path, so just the one at the root is the alias table;
        // "sub/aliases.json" is an ordinary file.
        if (relative == kAliasesFile) continue;
        if (!it->is_regular_file())
            throw ManifestError(fmt::format("{}: not a regular file", (folder / relative).string()));
        if (!IsValidAssetKey(relative))
            throw ManifestError(fmt::format("{}: the path \"{}\" is not a valid asset key ([A-Za-z0-9_./-])",
                                            folder.string(), relative));
        files.insert(relative);
    }
    if (ec) throw ManifestError(fmt::format("{}: cannot be listed ({})", folder.string(), ec.message()));

    auto read = [&](const std::string& file) {
        auto bytes = ReadFileBytes(folder / file);
        if (!bytes) throw ManifestError(fmt::format("{}: cannot be read", (folder / file).string()));
        return *bytes;
    };

    // Atlas textures are part of their atlas, not assets of their own.
    std::set<std::string> atlasTextures;
    for (const auto& file : files)
        if (EndsWith(file, kAtlasSuffix)) {
            std::string png = file.substr(0, file.size() - kAtlasSuffix.size()) + ".png";
            if (files.count(png)) atlasTextures.insert(png);
        }

    std::vector<ManifestEntry> entries;
    // Runs in step with entries: secondary[i] belongs to entries[i]. Kept apart until all claims
    // can be counted.
    std::vector<std::vector<std::string>> secondary;
    for (const auto& file : files) {
        if (atlasTextures.count(file)) continue;
        std::string bytes = read(file);
        DetectedKind detected = DetectAssetKind(file, bytes);
        ManifestEntry entry;
        entry.locations.push_back(file);
        entry.content = FileRef(file, bytes);
        entry.kind = detected.kind;
        entry.type = detected.type;
        entry.group = ParentOf(file);
        std::vector<std::string> extra;
        if (detected.kind == AssetKind::Atlas) {
            std::string stem = file.substr(0, file.size() - kAtlasSuffix.size());
            // The image path is claimed for the atlas whether or not the image exists; without the
            // image the entry has no texture.
            extra = {stem + ".png", stem};
            if (files.count(stem + ".png")) entry.texture = FileRef(stem + ".png", read(stem + ".png"));
        } else if (auto stem = WithoutExtension(file); !stem.empty()) {
            extra = {stem};
        }
        entries.push_back(std::move(entry));
        secondary.push_back(std::move(extra));
    }

    // A secondary location survives only when exactly one asset claims it and no other asset's file has it as
    // its path (an atlas's own image is no asset).
    std::map<std::string, int> claims;
    // With "ui.atlas.json" and "ui.json" in the root folder, "ui.png" is claimed once and "ui"
    // twice, so the atlas keeps "ui.png" and neither asset gets "ui".
    for (const auto& list : secondary)
        for (const auto& location : list) ++claims[location];
    for (size_t i = 0; i < entries.size(); ++i)
        for (const auto& location : secondary[i])
            if (claims[location] == 1 && (!files.count(location) || atlasTextures.count(location)))
                entries[i].locations.push_back(location);

    std::map<std::string, std::string> aliases;
    if (fs::exists(folder / kAliasesFile)) {
        std::string source = (folder / kAliasesFile).string();
        json table;
        const std::string bytes = read(std::string(kAliasesFile));
        try {
            CheckJsonDepth(bytes);
            table = json::parse(bytes);
        } catch (const std::exception& e) {
            throw ManifestError(fmt::format("{}: not valid JSON ({})", source, e.what()));
        }
        if (!table.is_object())
            throw ManifestError(fmt::format("{}: not a JSON object of alias -> location", source));
        // Holds the surviving secondary locations too, so an alias may name one. A dropped
        // location or another alias is refused as a target.
        std::set<std::string> locations;
        for (const auto& entry : entries) locations.insert(entry.locations.begin(), entry.locations.end());
        for (const auto& [alias, target] : table.items()) {
            if (!IsValidAssetKey(alias))
                throw ManifestError(fmt::format("{}: alias \"{}\" is not a valid asset key", source, alias));
            if (!target.is_string() || !locations.count(target.get<std::string>()))
                throw ManifestError(
                    fmt::format("{}: alias \"{}\" names {}, which is no location of this package", source,
                                alias, target.dump()));
            if (locations.count(alias))
                throw ManifestError(fmt::format("{}: alias \"{}\" is already a location", source, alias));
            aliases[alias] = target.get<std::string>();
        }
    }

    std::string resolvedVersion = version;
    // The version follows from the paths, hashes and aliases, so unchanged contents give the same
    // 16 hex digits on each scan. Valid keys contain no tab, line break or "=", so the lines of
    // the listing can't run into each other.
    if (resolvedVersion.empty()) {
        std::string listing;
        for (const auto& entry : entries) {
            for (const PackageFileRef* ref : entry.Files()) listing += ref->file + '\t' + ref->sha256 + '\n';
        }
        for (const auto& [alias, target] : aliases) listing += alias + '=' + target + '\n';
        resolvedVersion = Sha256Hex(listing).substr(0, 16);
    } else if (!IsValidPackageVersion(resolvedVersion)) {
        throw ManifestError(
            fmt::format("\"{}\" is not a valid package version ([A-Za-z0-9._-])", resolvedVersion));
    }
    return PackageManifest(packageName, resolvedVersion, std::move(entries), std::move(aliases));
}

}  // namespace plat
