#pragma once
// SHA-256 digests as 64 lower-case hex digits, over bytes in memory or a whole file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

std::string Sha256Hex(std::string_view bytes);
bool IsSha256Hex(std::string_view text);

// Reads a whole file in binary; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Writes a file through a temporary beside it and a rename, so a reader never sees half a file and a failed
// write leaves the old file as it was. Creates missing parent folders. False (and no file) on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace plat
