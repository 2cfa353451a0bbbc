/*
 * Sorts the chapter rows into one list per play type at construction and afterwards only reads
 * them. The lookup by level builds on the lookup by chapter and so throws for the same unknown
 * chapters. Both return references into the handler's own map, valid as long as the handler lives.
 */
#include "state/ChapterHandler.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "config/Benrow.hpp"

namespace ore {

ChapterHandler::ChapterHandler() {
    for (const auto& row : Benrow::Tables()->TbChapter()->DataList()) {
        chapterMap[static_cast<int32_t>(row->PlayType)].push_back(row);
    }
}

const ChapterHandler::Rows& ChapterHandler::GetByChapter(int32_t chapter) const {
    auto it = chapterMap.find(chapter + 1);
    if (it == chapterMap.end()) {
        throw std::out_of_range("TbChapter: no rows of play type " + std::to_string(chapter + 1));
    }
    return it->second;
}

const std::shared_ptr<const Chapter>& ChapterHandler::GetByChapterAndLv(int32_t chapter,
                                                                        int32_t level) const {
    const Rows& rows = GetByChapter(chapter);
    // A list exists only once a row was pushed into it, so last is at least 0 and the clamp bounds
    // are in order. With 5 rows, level 9 gives row 4 and level -1 gives row 0.
    const int32_t last = static_cast<int32_t>(rows.size()) - 1;
    return rows[static_cast<size_t>(std::clamp(level, 0, last))];
}

}  // namespace ore
