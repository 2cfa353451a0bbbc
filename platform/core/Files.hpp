#pragma once
// Whole-file reads and crash-safe writes, the one place the program touches files as blobs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Reads a whole file in binary; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Writes a file through a temporary beside it, flushed to the disk before it is renamed over the old one (and
// the folder flushed after), so a reader never sees half a file and a crash or a failed write leaves the old
// file as it was. Creates missing parent folders. False (and no temporary left) on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace plat
