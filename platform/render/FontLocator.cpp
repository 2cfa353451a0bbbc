/*
 * Picks one font path in two stages. A short list of well-known CJK font locations is tried in
 * order, and the first regular file found ends the search. Otherwise the shared and per-user font
 * folders are walked recursively, each font file is ranked by its name alone, and the lowest rank
 * across all the folders wins. Errors land in an error_code instead of being thrown, so an
 * unreadable folder just adds no more candidates.
 */
#include "platform/render/FontLocator.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace plat {
namespace {

namespace fs = std::filesystem;

bool IsFontFile(const fs::path& p) {
    std::string ext = p.extension().string();
    // std::tolower is undefined for negative values, so the parameter is unsigned char to keep
    // non-ASCII bytes in range.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf" || ext == ".otc";
}

// Lower is better: CJK fonts first, then plain sans fonts, then anything.
int Rank(const fs::path& p) {
    std::string name = p.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const char* cjk[] = {"wqy", "cjk", "droidsansfallback", "zenhei", "microhei", "ukai", "uming",
                         "sc-", "hans"};
    for (const char* k : cjk)
        if (name.find(k) != std::string::npos) return 0;
    if (name.find("dejavusans.ttf") != std::string::npos) return 1;
    // DejaVuSans-Bold.ttf misses the test above, is turned down here for "bold" and ends at rank
    // 3.
    if (name.find("sans") != std::string::npos && name.find("bold") == std::string::npos &&
        name.find("oblique") == std::string::npos && name.find("italic") == std::string::npos)
        return 2;
    return 3;
}

}  // namespace

std::string FindDefaultFontPath() {
    const char* known[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    };
    std::error_code ec;
    for (const char* k : known)
        if (fs::is_regular_file(k, ec)) return k;

    std::vector<fs::path> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        dirs.emplace_back(fs::path(xdg) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.emplace_back(fs::path(home) / ".local/share/fonts");
        dirs.emplace_back(fs::path(home) / ".fonts");
    }
    fs::path best;
    // Higher than any value Rank returns, so the first font file found is taken without comparing
    // against the empty path.
    int bestRank = 100;
    for (const auto& dir : dirs) {
        if (!fs::is_directory(dir, ec)) continue;
        // A failed step sets ec and ends this folder's walk, while the best match so far is kept.
        for (auto it =
                 fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !IsFontFile(it->path())) continue;
            const int rank = Rank(it->path());
            // Ties go to the alphabetically first path, so the choice does not depend on directory order.
            if (rank < bestRank || (rank == bestRank && it->path() < best)) {
                bestRank = rank;
                best = it->path();
            }
        }
    }
    return best.string();
}

}  // namespace plat
