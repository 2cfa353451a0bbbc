/*
 * Accepts a key only when its length, first character and every byte pass, stopping at the first
 * failed test.
 */
#include "platform/assets/AssetKey.hpp"

namespace plat {

bool IsValidAssetKey(std::string_view key) {
    if (key.empty() || key.size() > 1024) return false;
    if (key.front() == '/') return false;
    // Two dots are refused anywhere, so "a..b" fails like "../a".
    if (key.find("..") != std::string_view::npos) return false;
    for (char c : key) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '/' || c == '-';
        if (!ok) return false;  // also refuses '\\', NUL, spaces and every non-ASCII byte
    }
    return true;
}

}  // namespace plat
