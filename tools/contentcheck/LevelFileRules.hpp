#pragma once
// The "levels" rules on the level files themselves, as the grid and the model read them: every segment's cell
// matrix is an array of rows of equal length (the grid centres a row by its length, and the segment switch
// carries units to the same columns of the next segment, so every segment of a level has the width of segment
// 0), each segment's "m_SegmentIndex" is its position in "Segments" (no two alike), and the cannon entry
// (unit type 101) of the level's TbLevelUnit row stands in segment 0's layout exactly once (the game looks
// for it there at start). The level asset of each chapter row is matched to its TbLevelUnit row as the game
// does: the level's index within its chapter, plus 1, is the GameLv.
#include "tools/contentcheck/ContentPackage.hpp"
#include "tools/contentcheck/Issue.hpp"

namespace ore::contentcheck {

void CheckLevelFiles(const ContentPackage& package, IssueList& issues);

}  // namespace ore::contentcheck
