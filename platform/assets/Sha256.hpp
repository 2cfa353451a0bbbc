#pragma once
// SHA-256 digests as 64 lower-case hex digits.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

std::string Sha256Hex(std::string_view bytes);
bool IsSha256Hex(std::string_view text);

}  // namespace plat
