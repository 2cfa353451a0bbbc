#pragma once
// The one check every archive extraction runs on an entry name before it becomes a path: the name, with
// "\\" read as "/", must be relative, free of drive letters, NUL and ".." parts. Gives the cleaned relative
// path, or nothing when the name is refused.
#include <filesystem>
#include <optional>
#include <string_view>

namespace ore {

std::optional<std::filesystem::path> SafeArchiveEntryPath(std::string_view name);

// True when `candidate` (after resolving symlinks of what exists) lies inside `root`.
bool IsInsideFolder(const std::filesystem::path& root, const std::filesystem::path& candidate);

}  // namespace ore
