#pragma once
// The chapter table grouped by play type, in table order, read once when the handler is created (the tables
// must be loaded by then). Chapter c (0 first) reads the rows of play type c + 1. A play type without rows is
// an std::out_of_range. Process-wide; main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "config/LevelTables.hpp"
#include "framework/core/Singleton.hpp"

namespace ore {

class ChapterHandler final : public Singleton<ChapterHandler> {
public:
    using Rows = std::vector<std::shared_ptr<const Chapter>>;

    ChapterHandler();
    const Rows& GetByChapter(int32_t chapter) const;
    // The row at index `level` of the chapter's rows, the index clamped into the list.
    const std::shared_ptr<const Chapter>& GetByChapterAndLv(int32_t chapter, int32_t level) const;

    static void ResetForTests() { DestroyInstance(); }

private:
    std::unordered_map<int32_t, Rows> chapterMap;
};

}  // namespace ore
