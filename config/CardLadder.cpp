/*
 * Both functions raise a level below 1 to 1 before using it as an unsigned index.
 */
#include "config/CardLadder.hpp"

#include <algorithm>

namespace ore {

const CardLevelCost* CardLevelEntry(const CardLevelUp& ladder, int cardLevel) {
    if (ladder.LevelInfo.empty()) return nullptr;
    const std::size_t last = ladder.LevelInfo.size() - 1;
    // With 3 entries, level 5 gives index 4, cut to 2.
    const std::size_t index = static_cast<std::size_t>(std::max(cardLevel, 1) - 1);
    return &ladder.LevelInfo[std::min(index, last)];
}

bool IsTopCardLevel(const CardLevelUp& ladder, int cardLevel) {
    return static_cast<std::size_t>(std::max(cardLevel, 1)) >= ladder.LevelInfo.size();
}

}  // namespace ore
