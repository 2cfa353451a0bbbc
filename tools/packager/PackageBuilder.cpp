/*
 * Turns a scanned source folder into a built tree. The scan yields the manifest that drives
 * everything after it: each listed file is copied, the manifest and version are written, and
 * whatever the output holds beyond those is deleted. Failed reads and writes throw, so deletion
 * starts only once every write has succeeded.
 */
#include "tools/packager/PackageBuilder.hpp"

#include "platform/assets/PackageScanner.hpp"
#include "platform/assets/Sha256.hpp"
#include "platform/core/Files.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <system_error>

namespace ore::tools {

namespace fs = std::filesystem;

namespace {

void WriteIfChanged(const fs::path& path, const std::string& bytes) {
    auto current = plat::ReadFileBytes(path);
    // An absent or unreadable target leaves current empty and falls through to the write.
    if (current && *current == bytes) return;
    if (!plat::WriteFileAtomically(path, bytes))
        throw std::runtime_error(fmt::format("{}: cannot be written", path.string()));
}

}  // namespace

plat::PackageManifest BuildPackage(const PackageBuildOptions& options) {
    fs::path source = fs::absolute(options.source).lexically_normal();
    std::string name = options.name;
    // A path ending in a separator has an empty filename, so "packages/Gold/" takes its name from
    // the parent path, giving "Gold".
    if (name.empty()) name = (source.has_filename() ? source : source.parent_path()).filename().string();
    plat::PackageManifest manifest = plat::ScanPackageFolder(source, name, options.version);
    if (options.listOnly) return manifest;

    fs::path output = fs::absolute(options.output).lexically_normal();
    // Compares whole path components, not characters: beside /p/Ore, /p/OreBuilt is accepted,
    // while /p/Ore/out runs through all of the source and is refused.
    auto [s, o] = std::mismatch(source.begin(), source.end(), output.begin(), output.end());
    if (s == source.end() || o == output.end())
        throw std::runtime_error(
            fmt::format("the output folder {} must lie outside the package folder {} (and not "
                        "contain it)",
                        output.string(), source.string()));
    std::error_code ec;
    fs::create_directories(output, ec);
    if (ec)
        throw std::runtime_error(fmt::format("{}: cannot be created ({})", output.string(), ec.message()));

    std::set<std::string> keep{"manifest.json", "version.txt"};
    for (const auto& entry : manifest.Entries()) {
        for (const plat::PackageFileRef* ref : entry.Files()) {
            // Must match the generic_string form used in the cleanup, with forward slashes, or the
            // fresh copy would count as stale.
            keep.insert(ref->file);
            auto bytes = plat::ReadFileBytes(source / ref->file);
            if (!bytes)
                throw std::runtime_error(fmt::format("{}: cannot be read", (source / ref->file).string()));
            WriteIfChanged(output / ref->file, *bytes);
        }
    }
    // Written after the copies, so a copy that throws leaves the earlier manifest in place.
    WriteIfChanged(output / "manifest.json", manifest.ToText());
    WriteIfChanged(output / "version.txt", manifest.Version() + "\n");

    // Remove what an earlier build left that this package no longer has, then the folders that became empty.
    std::vector<fs::path> stale, folders;
    for (auto it = fs::recursive_directory_iterator(output, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory()) {
            folders.push_back(it->path());
        } else if (!keep.count(fs::relative(it->path(), output).generic_string())) {
            stale.push_back(it->path());
        }
    }
    for (const auto& path : stale) fs::remove(path, ec);
    // The walk lists a folder before its subfolders; going backwards empties a/b before a is
    // tested.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        if (fs::is_empty(*it, ec)) fs::remove(*it, ec);
    return manifest;
}

}  // namespace ore::tools
