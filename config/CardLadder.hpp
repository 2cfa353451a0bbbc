#pragma once
// Reading a card's level ladder (TbCardLevelUp::LevelInfo). Entry i belongs to card level i + 1, and levels 0
// and 1 both read entry 0. A ladder of n entries ends at level n: a card at level n or above is at the top,
// with no further upgrade, and keeps the bonus of the last entry (a level past the ladder never indexes past
// its end).
#include "config/CardTables.hpp"

namespace ore {

// The entry that prices the next upgrade and gives the bonus of a card at `cardLevel`, clamped to the last
// entry; nullptr for an empty ladder.
const CardLevelCost* CardLevelEntry(const CardLevelUp& ladder, int cardLevel);

// True when the card cannot be upgraded any further (also for an empty ladder).
bool IsTopCardLevel(const CardLevelUp& ladder, int cardLevel);

}  // namespace ore
