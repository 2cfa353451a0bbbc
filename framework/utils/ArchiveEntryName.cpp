/*
 * Cleans an archive entry name by text alone, and separately resolves two paths on disk to tell
 * whether one lies below the other.
 */
#include "framework/utils/ArchiveEntryName.hpp"

#include <algorithm>
#include <string>

namespace ore {

std::optional<std::filesystem::path> SafeArchiveEntryPath(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    if (text.front() == '/') return std::nullopt;
    if (text.size() >= 2 && text[1] == ':') return std::nullopt;  // "C:..."
    std::filesystem::path out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        // Any ".." refuses the name, even one that would cancel out, as in "a/../b". Empty and "."
        // parts are only dropped, so "a//./b" gives a/b.
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") out /= part;
        start = end + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

bool IsInsideFolder(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    std::error_code ec;
    auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    auto full = std::filesystem::weakly_canonical(candidate, ec);
    if (ec) return false;
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    // All of root must match and something must be left over, so root is not inside itself.
    // Comparing whole components keeps /data/ab out of /data/a.
    return b == base.end() && f != full.end();
}

}  // namespace ore
