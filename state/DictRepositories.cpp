/*
 * Seeds and checks the two repositories that keep a single record under "Main", and resets the
 * whole set for tests. Main() reads through the instance, while the checks use the lookups that do
 * not seed, so a missing record is reported instead of being filled in.
 */
#include "state/DictRepositories.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyRepo.hpp"

namespace ore {

InGameData InGameRepo::Main() {
    return Instance().Get("Main");
}

void InGameRepo::ValidateContent() {
    const InGameData* main = Find("Main");
    if (main == nullptr) throw StoredRecordError("Main: the record is missing");
    const auto tables = Benrow::Tables();
    const int32_t level = main->CurrentLv;
    // Levels are stored from 0 but looked up from 1, so CurrentLv 0 needs entry 1. INT32_MAX is
    // ruled out before the addition, which would overflow.
    if (level < 0 || level == INT32_MAX || tables->TbLevelUnit()->GetOrDefault(level + 1) == nullptr) {
        throw StoredRecordError(fmt::format("Main.CurrentLv: level {} is not in the level table", level));
    }
    const int32_t chapter = main->CurrentChapter;
    const auto& chapters = tables->TbChapter()->DataList();
    const bool known = chapter >= 0 && std::any_of(chapters.begin(), chapters.end(), [&](const auto& row) {
                           // Chapter 0 matches play type 1, the same shift ChapterHandler uses.
                           // The sum is made in 64 bits so that the largest chapter cannot
                           // overflow.
                           return static_cast<int64_t>(row->PlayType) == int64_t{chapter} + 1;
                       });
    if (!known) {
        throw StoredRecordError(
            fmt::format("Main.CurrentChapter: chapter {} is not in the chapter table", chapter));
    }
}

void InGameRepo::OnInit() {
    // An existing record is left alone, so seeding never overwrites progress.
    if (ContainsWOInit("Main")) return;
    InGameData main;
    main.OfflineTs = GT::Now();
    Set("Main", main);
}

ShopData ShopRepo::Main() {
    return Instance().Get("Main");
}

void ShopRepo::ValidateContent() {
    // Only the presence of the record is checked here, not its values.
    if (!ContainsWOInit("Main")) throw StoredRecordError("Main: the record is missing");
}

void ShopRepo::OnInit() {
    if (ContainsWOInit("Main")) return;
    Set("Main", ShopData{-1});
}

// A new repository needs its own line here, or its instance and data would carry over from one
// test to the next.
void ResetAllReposForTests() {
    CommonRepo::ResetForTests();
    CurrencyRepo::ResetForTests();
    InGameRepo::ResetForTests();
    ShopRepo::ResetForTests();
    CardRepo::ResetForTests();
    PropRepo::ResetForTests();
    GoodsRepo::ResetForTests();
    StorePackageRepo::ResetForTests();
    AccuDrawRepo::ResetForTests();
    GuideRepo::ResetForTests();
    SceneBuildingRepo::ResetForTests();
    SceneGridRepo::ResetForTests();
}

}  // namespace ore
