/*
 * Holds the live state of a run as observable properties and dictionaries, and keeps the saved
 * records in step with them. OnInit loads values silently, then registers handlers that write
 * later changes back, so other code only has to call Set. A level is built in order:
 * ResetOtherInfo fills the buildings, ResetGridInfo fills the cells from the saved grid or the
 * layout, and ResetPostGridInfo counts what lies there. ResetSegmentInfo carries units forward
 * when the segment changes, and the remaining queries derive production, summon levels and
 * cooldowns from that state.
 */
#include "state/home/HomeModel.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "config/Benrow.hpp"
#include "framework/core/Exceptions.hpp"
#include "framework/core/GT.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "state/AdsServices.hpp"
#include "state/CommonRepo.hpp"
#include "state/DictRepositories.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/Messages.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/SceneInfosHandler.hpp"
#include "state/TypeHandler.hpp"
#include "state/rules/BuildingHandler.hpp"
#include "state/rules/DataFunc.hpp"
#include "state/services/EffectsService.hpp"

namespace ore {

namespace {

bool AdReady() {
    return AdsServices::AdMediation().IsRewardedAdReady();
}

// Levels are counted from 0 here and rows are keyed from 1, so level 0 reads row 1.
std::shared_ptr<const LevelUnit> LevelRow(int32_t level) {
    return Benrow::Tables()->TbLevelUnit()->Get(level + 1);
}

}  // namespace

// Reads the whole run record, lets the caller edit that copy, and writes all of it back. The edit
// must not store the record itself: the copy written afterwards would replace that change.
template <typename F>
void HomeModel::StoreMain(F&& edit) {
    InGameData main = InGameRepo::Main();
    edit(main);
    InGameRepo::Instance().SetAndSave("Main", main);
}

// Each stored value is set silently before its handler is registered, so loading does not write
// the record back or send messages. Handlers must be in place before ResetTimers and
// ResetOtherInfo at the end, because those use Set and Add and rely on the write-backs and
// mirrors.
void HomeModel::OnInit() {
    // The run record and the owned-offer flags.
    const InGameData main = InGameRepo::Main();
    const bool adsFree = CommonRepo::IsAdsFree();
    const bool piggy = CommonRepo::IsPiggyGemsBuy();
    const bool levelGift = CommonRepo::IsLevelGiftBuy();
    const bool doubleProfit = CommonRepo::IsDoubleProfitCard();

    // Position and summons.
    SummonCnt.SetSilently(main.SummonCnt);
    SummonCnt.Register([](const int32_t& v) { StoreMain([&](InGameData& d) { d.SummonCnt = v; }); });
    CurrentChapter.SetSilently(main.CurrentChapter);
    CurrentLv.SetSilently(main.CurrentLv);
    CurrentSegment.SetSilently(main.CurrentSegment);

    // Rewarded-ad readiness follows the ad wrapper.
    IsRewardedAdsReady.SetSilently(AdReady());
    IAdMediation& ads = AdsServices::AdMediation();
    // A loaded event is proof enough that an ad is ready. The displayed and failed events ask the
    // wrapper again, since another ad may still be available.
    adRegistrations_.emplace_back(ads.OnRewardedAdLoaded.Add(
        [this](const std::string&, const AdInfo&, const std::string&) { IsRewardedAdsReady.Set(true); }));
    adRegistrations_.emplace_back(
        ads.OnRewardedAdDisplayed.Add([this](const std::string&, const AdInfo&, const std::string&) {
            IsRewardedAdsReady.Set(AdReady());
        }));
    adRegistrations_.emplace_back(
        ads.OnRewardedAdLoadFailed.Add([this](const std::string&, const AdError&, const std::string&) {
            IsRewardedAdsReady.Set(AdReady());
        }));

    // Flags and the income-boost end (exact 64-bit; a negative time reads as 0).
    IsAdsFree.SetSilently(adsFree);
    IsPiggyGemsBuy.SetSilently(piggy);
    IsLevelGiftBuy.SetSilently(levelGift);
    IsDoubleProfitCard.SetSilently(doubleProfit);
    IncomeAdvertiseTimeTs.SetSilently(std::max<int64_t>(0, main.IncomeAdvertiseTs));

    // Write-backs.
    CurrentChapter.Register(
        [](const int32_t& v) { StoreMain([&](InGameData& d) { d.CurrentChapter = v; }); });
    // The new level is stored before the message goes out, so a receiver that reads the record
    // finds it. Only chapter 0 announces the change.
    CurrentLv.Register([this](const int32_t& v) {
        StoreMain([&](InGameData& d) { d.CurrentLv = v; });
        if (CurrentChapter.Value() == 0) plat::EventBus::Send<Messages::UnlockStateChangeMsg>();
    });
    CurrentSegment.Register(
        [](const int32_t& v) { StoreMain([&](InGameData& d) { d.CurrentSegment = v; }); });
    // Builds one write-back per flag. The handler keeps the key pointer, not a copy of its text,
    // so the key must live as long as the registration.
    auto flag = [](const char* key) {
        return [key](const bool& v) { CommonRepo::Instance().SetValue(key, v); };
    };
    IsAdsFree.Register(flag(CommonRepo::Keys::IsAdsFree));
    IsPiggyGemsBuy.Register(flag(CommonRepo::Keys::IsPiggyGemsBuy));
    IsLevelGiftBuy.Register(flag(CommonRepo::Keys::IsLevelGiftBuy));
    IsDoubleProfitCard.Register(flag(CommonRepo::Keys::IsDoubleProfitCard));
    IncomeAdvertiseTimeTs.Register(
        [](const int64_t& v) { StoreMain([&](InGameData& d) { d.IncomeAdvertiseTs = v; }); });

    // Mirrors of the level-bound dictionaries.
    SceneGrids.RegisterOnAdd([](const glm::ivec3& c, const std::shared_ptr<SceneGridInfo>& v) {
        SceneInfosHandler::Instance().SetInfoAt(c, v, false);
    });
    SceneGrids.RegisterOnReplace([](const glm::ivec3& c, const std::shared_ptr<SceneGridInfo>&,
                                    const std::shared_ptr<SceneGridInfo>& v) {
        SceneInfosHandler::Instance().SetInfoAt(c, v, false);
    });
    SceneGrids.RegisterOnRemove([](const glm::ivec3& c, const std::shared_ptr<SceneGridInfo>&) {
        SceneInfosHandler::Instance().RemoveInfoAt(c, false);
    });
    // Registered before ResetOtherInfo runs, so the building records it adds reach BuildingHandler
    // too.
    SceneBuildings.RegisterOnAdd(
        [](const int32_t& id, const SceneBuildingInfo& v) { BuildingHandler::Instance().Set(id, v, true); });
    SceneBuildings.RegisterOnReplace(
        [](const int32_t& id, const SceneBuildingInfo&, const SceneBuildingInfo& v) {
            BuildingHandler::Instance().Set(id, v, true);
        });
    SceneBuildings.RegisterOnRemove(
        [](const int32_t& id, const SceneBuildingInfo&) { BuildingHandler::Instance().Remove(id, true); });

    // Scene counters.
    SceneNormalBarrelSkips.SetSilently(0);
    SceneGoldenBarrelSkips.SetSilently(0);
    SceneUnitCnt.SetSilently(0);
    ChestCnt.SetSilently(0);
    MineshaftCnt.SetSilently(0);
    MineShaftUnLockCnt.SetSilently(0);
    MineshaftStoneCnt.SetSilently(0);
    SceneUnitLmtCnt.SetSilently(Benrow::Tables()->TbDataConfig()->ZombieLimitNum());
    // -1 means not counted yet; ResetPostGridInfo replaces it with the number of golden barrels on
    // the grid.
    CannonHoldingCnt.SetSilently(-1);

    // Cannon and wheel.
    CannonDeliveryCnt.SetSilently(main.CannonDeliveryCnt);
    CannonDeliveryCnt.Register([this](const int32_t& n) { OnCannonDeliveryCnt(n); });
    CannonDeliveryClaimTs.SetSilently(main.CannonDeliveryClaimTs);
    CannonDeliveryClaimTs.Register(
        [](const int64_t& v) { StoreMain([&](InGameData& d) { d.CannonDeliveryClaimTs = v; }); });
    CannonDelta.SetSilently(main.CannonDelta);
    WheelFreeCnt.SetSilently(main.WheelFreeCnt);
    WheelFreeTs.SetSilently(main.WheelFreeTs);
    WheelAdsCnt.SetSilently(main.WheelAdsCnt);
    WheelAdsTs.SetSilently(main.WheelAdsTs);
    // The count and its time go into the record in one write, and the live time follows. A reset
    // to 0 through Set takes the same path as a spin.
    WheelFreeCnt.Register([this](const int32_t& n) {
        const int64_t now = GT::Now();
        StoreMain([&](InGameData& d) {
            d.WheelFreeCnt = n;
            d.WheelFreeTs = now;
        });
        WheelFreeTs.Set(now);
    });
    WheelAdsCnt.Register([this](const int32_t& n) {
        const int64_t now = GT::Now();
        // The cooldown is judged against the old live time, so it has to be read before that time
        // moves. With a cooldown of 60 and a live time of 1000, a spin at 1030 leaves the live
        // time at 1000 and one at 1070 moves it to 1070.
        const bool cooledDown = now >= WheelNxtAdsTs();
        StoreMain([&](InGameData& d) {
            d.WheelAdsCnt = n;
            d.WheelAdsTs = now;
        });
        if (cooledDown) WheelAdsTs.Set(now);
    });

    // Timers and the remaining counters.
    ResetTimers();
    ResetOtherInfo();
}

// Stores a new delivery count, or starts a new counting period when the old one is over. With a
// reset time of 1000 and a ResetCd of 600, a count of 4 at 900 is stored as 4, while a count of 5
// at 1000 is stored as 0 and the next reset falls at 1600. The live count is then zeroed silently,
// which keeps this handler from running again.
void HomeModel::OnCannonDeliveryCnt(int32_t n) {
    const int64_t now = GT::Now();
    bool reset = false;
    StoreMain([&](InGameData& d) {
        // A count of 0 or less is stored as it is and never opens a new period.
        if (n <= 0 || now < d.CannonDeliveryResetTs) {
            d.CannonDeliveryCnt = n;
            return;
        }
        reset = true;
        d.CannonDeliveryCnt = 0;
        const int64_t cd = Benrow::Tables()->TbMortar()->Get(CurrentLv.Value() + 1)->ResetCd;
        // A negative cooldown counts as 0, so the reset time cannot fall before now.
        d.CannonDeliveryResetTs = now + std::max<int64_t>(0, cd);
    });
    // The live count follows the stored one, so the next delivery counts from the new period's start.
    if (reset) CannonDeliveryCnt.SetSilently(0);
}

// The two wheels are checked separately, each against the time of its own last spin, so one can
// reset while the other keeps its count.
void HomeModel::ResetTimers() {
    const int64_t now = GT::Now();
    if (now >= TimeExtensions::NextDay(WheelFreeTs.Value())) {
        InGameData copy = InGameRepo::Main();
        WheelFreeCnt.Set(0);
        copy.WheelFreeCnt = 0;
        InGameRepo::Instance().SetAndSave("Main", copy);
    }
    if (now >= TimeExtensions::NextDay(WheelAdsTs.Value())) {
        InGameData copy = InGameRepo::Main();
        WheelAdsCnt.Set(0);
        copy.WheelAdsCnt = 0;
        InGameRepo::Instance().SetAndSave("Main", copy);
    }
}

// Rebuilds the per-level state from the level row: skips go back to nothing, and each building of
// the level is taken from BuildingHandler. It must run before ResetPostGridInfo, which looks up
// the mineshafts in SceneBuildings.
void HomeModel::ResetOtherInfo() {
    SceneBuildings.Clear();
    SceneBuildingSkips.Clear();
    SceneMineralSkips.Clear();
    SceneNormalBarrelSkips.Set(0);
    SceneGoldenBarrelSkips.Set(0);
    const auto row = LevelRow(CurrentLv.Value());
    for (const auto& [unitId, unit] : row->Info) {
        if (!TypeHandler::IsBuilding(unit.UnitType)) continue;
        SceneBuildingInfo info = BuildingHandler::Instance().Get(unit.UnitSubId);
        // A building without a saved record starts at level 0 and rank 0; an initialized one keeps
        // its progress.
        if (!info.IsInitialized) {
            info.IsInitialized = true;
            info.Id = unit.UnitId;
            info.SubId = unit.UnitSubId;
            info.UnitType = unit.UnitType;
            info.UnitLv = 0;
            info.UnitRank = 0;
        }
        // Keyed by the sub id, not the unit id, which is also how saved buildings are fetched
        // above.
        SceneBuildings.Add(unit.UnitSubId, info);
    }
}

// Empties the saved grid as well as the live one; otherwise the next ResetGridInfo would restore
// the old cells instead of using the layout.
void HomeModel::ClearGridInfo() {
    SceneGrids.Clear();
    SceneInfosHandler::Instance().Clear();
}

// Fills one segment from its layout texts. For each cell the order of the checks decides: an empty
// text or key "-1" removes the cell, then a saved record wins over the layout, then key "0" gives
// open space, and anything else is composed from the level's unit. An error thrown on the way
// leaves the cells handled so far in SceneGrids and skips SaveInfo.
void HomeModel::ResetGridInfo(int32_t segment, const std::vector<std::vector<std::string>>& rows) {
    SceneInfosHandler& saved = SceneInfosHandler::Instance();
    std::shared_ptr<const LevelUnit> level;
    // Testing before decrementing lets the unsigned index run from the last row down to 0 without
    // wrapping, and an empty layout does no work.
    for (size_t r = rows.size(); r-- > 0;) {
        const auto& row = rows[r];
        for (size_t c = row.size(); c-- > 0;) {
            const glm::ivec3 cell(segment, static_cast<int32_t>(r), static_cast<int32_t>(c));
            // Both are read before SceneGrids changes, because its handlers write to the same
            // saved store. The presence test decides later, not the pointer, so a cell saved as
            // null stays empty instead of being filled from the layout again.
            std::shared_ptr<SceneGridInfo> content = saved.GetInfoAt(cell);
            const bool hasSaved = saved.ContainsInfoAt(cell);
            const std::string& text = row[c];
            if (text.empty()) {
                SceneGrids.Remove(cell);
                continue;
            }
            const size_t comma = text.find(',');
            if (comma == std::string::npos) {
                throw std::out_of_range("layout cell (" + std::to_string(r) + "," + std::to_string(c) +
                                        ") has no unit id: " + text);
            }
            const std::string selfKey = text.substr(0, comma);
            // Takes the text between the first and second comma: "Rock,12,3" has commas at 4 and
            // 7, so two characters from 5 give "12". Without a second comma the length is huge and
            // substr stops at the end of the text.
            const std::string idText = text.substr(comma + 1, text.find(',', comma + 1) - comma - 1);
            // Parsed before the key is examined, so cells with key "-1" or "0" go through it too.
            const int32_t unitId = static_cast<int32_t>(DataFunc::ParseInteger(idText, INT32_MIN, INT32_MAX));
            if (selfKey == "-1") {
                SceneGrids.Remove(cell);
            } else if (hasSaved) {
                SceneGrids.Set(cell, content);
            } else if (selfKey == "0") {
                SceneGrids.Set(cell, SceneGridInfoComposer::ComposeSpace());
            } else if (unitId < 1) {
                throw ArgumentException("unitId",
                                        fmt::format("Illegal Arguments: ({0},{1}) {2}", r, c, text));
            } else {
                // The level row is fetched on first need and reused, so a segment restored wholly
                // from saved cells does not read it.
                if (!level) level = LevelRow(CurrentLv.Value());
                const LevelUnitInfo* unit = level->Info.Find(unitId);
                if (unit == nullptr) {
                    throw ConfigError(
                        ConfigErrorKind::MissingKey, std::string(TbLevelUnit::kSheetName), {},
                        "level " + std::to_string(level->GameLv) + " has no unit " + std::to_string(unitId));
                }
                SceneGrids.Set(
                    cell, SceneGridInfoComposer::ComposeGeneral(text, selfKey, unit->UnitId, unit->UnitSubId,
                                                                unit->UnitType, unit->HP, cell));
            }
        }
    }
    saved.SaveInfo();
}

void HomeModel::ResetGridInfo(const std::vector<SegmentLayout>& segments) {
    for (const auto& [segment, rows] : segments) ResetGridInfo(segment, rows);
}

// Recounts the grid into local totals and publishes them at the end, so observers do not see
// half-finished numbers. Call it after the cells and the buildings are filled.
void HomeModel::ResetPostGridInfo() {
    int32_t units = 0, holding = 0, shafts = 0, unlocked = 0, stones = 0, chests = 0;
    for (const auto& [cell, content] : SceneGrids) {
        if (!content) continue;
        switch (content->UType) {
            case LevelUnitType::Zombie:
                ++units;
                break;
            case LevelUnitType::Capsule:
                // A green barrel counts as a unit because SummonCmd counted it when it was fired;
                // a golden one counts only as held. The texts must stay equal to the barrel key
                // constants in UnitCommands.hpp.
                if (content->SKey == "Barrel_Green_1x1") ++units;
                if (content->SKey == "Barrel_Normal_1x1") ++holding;
                break;
            case LevelUnitType::Mineshaft:
                ++shafts;
                // A mineshaft on the grid needs its entry in SceneBuildings, found by the sub id.
                if (SceneBuildings.At(content->SId).IsUnlocked) ++unlocked;
                break;
            case LevelUnitType::MineshaftStone:
                ++stones;
                break;
            case LevelUnitType::LevelChest:
                ++chests;
                break;
            // Open space is expected as a null entry or as a missing key handled elsewhere, so a
            // record of these kinds is logged and not counted.
            case LevelUnitType::NotPlaced:
            case LevelUnitType::Space:
                plat::Log::Error("异常数据类型：({}, {}, {}) {}", cell.x, cell.y, cell.z,
                                 static_cast<int32_t>(content->UType));
                break;
            default:
                break;
        }
    }
    ChestCnt.Set(chests);
    MineshaftCnt.Set(shafts);
    MineshaftStoneCnt.Set(stones);
    MineShaftUnLockCnt.Set(unlocked);
    SceneUnitCnt.Set(units);
    CannonHoldingCnt.Set(holding);
}

// Moves the units of earlier segments into the current one and reports every move. Before, After
// and UnitTypes are filled together, so the same index describes one unit in all three.
HomeModel::SegmentMove HomeModel::ResetSegmentInfo() {
    SegmentMove move;
    const int32_t current = CurrentSegment.Value();
    std::unordered_set<glm::ivec3, CellHash> written;
    glm::ivec3 cursor(current, 3, 0);
    auto advance = [&cursor] {
        // Columns run from 0 to 6, so after (row 3, column 6) comes (row 4, column 0). Rows 3 to 6
        // therefore offer 28 cells.
        if (++cursor.z > 6) {
            cursor.z = 0;
            ++cursor.y;
        }
    };
    auto moveTo = [&](const glm::ivec3& from, const glm::ivec3& to,
                      const std::shared_ptr<SceneGridInfo>& content) {
        // The record's own coordinates change along with its key. The old cell keeps its key with
        // a null value, so it stays part of the grid as an empty cell.
        content->SetCoords(to);
        SceneGrids.Set(from, nullptr);
        SceneGrids.Set(to, content);
        written.insert(to);
        move.Before.push_back(from);
        move.After.push_back(to);
        move.UnitTypes.push_back(content->UType);
    };
    // Carried units go to the new segment's cells from row 3 on, row by row, that hold nothing and were not
    // filled in this pass: in a laid-out segment only its own cells, up to its last row, else the packing
    // rows 3 to 6. A unit that finds no such cell stays where it is, still carried; nothing is written over a
    // unit.
    int32_t lastRow = -1;
    // Measured before any unit moves, because each move adds a key to the current segment and
    // would make an empty one look laid out.
    for (const glm::ivec3& key : SceneGrids.Keys()) {
        if (key.x == current) lastRow = std::max(lastRow, key.y);
    }
    const bool laidOut = lastRow >= 0;
    if (!laidOut) lastRow = 6;
    auto isFree = [&](const glm::ivec3& cell) {
        if (written.count(cell) > 0) return false;
        const std::shared_ptr<SceneGridInfo>* held = SceneGrids.Find(cell);
        // A missing key is outside the layout and so not free in a laid-out segment, but usable
        // when the segment has no cells yet. A key holding null is free in both cases.
        return held == nullptr ? !laidOut : *held == nullptr;
    };
    for (const glm::ivec3& key : SceneGrids.Keys()) {
        const std::shared_ptr<SceneGridInfo>* found = SceneGrids.Find(key);
        // Empty cells and those already in the current or a later segment are not carried.
        if (found == nullptr || !*found || key.x >= current) continue;
        // Copies the shared pointer, because moveTo changes the dictionary that `found` points
        // into and sets this very cell to null.
        const std::shared_ptr<SceneGridInfo> content = *found;
        const LevelUnitType t = content->UType;
        // Cannons and forges keep their row and column and ignore the cursor: with current segment
        // 3, (2, 4, 1) goes to (3, 4, 1).
        if (TypeHandler::IsCannon(t) || TypeHandler::IsForge(t)) {
            moveTo(key, glm::ivec3(current, key.y, key.z), content);
        } else if (TypeHandler::IsZombieOrBomb(t) || TypeHandler::IsBarrel(t)) {
            while (cursor.y <= lastRow && !isFree(cursor)) advance();
            // Continues instead of leaving the loop, since a cannon or forge later in the keys
            // still has to move.
            if (cursor.y > lastRow) continue;  // no free cell left: it stays carried
            moveTo(key, cursor, content);
            advance();
        }
    }
    SceneInfosHandler::Instance().SaveInfo();
    return move;
}

// Counts the whole production rounds that fit into a duration: 65 s with rounds of 10 s gives 6.
// The negated comparisons also catch NaN, so an unusable round or a negative duration gives 0.
int32_t HomeModel::CyclesIn(float duration, float round) {
    if (!(round > 0.0f) || !std::isfinite(round)) {
        static std::atomic<bool> warned{false};
        // exchange returns the previous value, so only the first call logs, however many buildings
        // hit this.
        if (!warned.exchange(true)) {
            plat::Log::Warning("production cycle of {} s: nothing is produced or banked", round);
        }
        return 0;
    }
    const float cycles = std::floor(duration / round);
    if (!(cycles > 0.0f)) return 0;
    // The float constant is rounded up to 2147483648, which no int32_t can hold; converting that
    // or more would be undefined, so the largest int is returned.
    if (cycles >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(cycles);
}

// Adds up what the unlocked coin producers make in the given seconds, counting finished rounds
// only. Each building is rounded down by itself: for 65 s, one with 10 s rounds adds 6 rounds and
// one with 40 s rounds adds 1.
BNumber HomeModel::GetProductionCoinsForDuration(int64_t duration) {
    BNumber total = BNumber::Zero;
    EffectsService& effects = EffectsService::Instance();
    for (const auto& [subId, info] : SceneBuildings) {
        if (!info.IsUnlocked) continue;
        // A mineshaft earns by itself only once it is automatic; other producers need no such
        // flag.
        if (info.UnitType == LevelUnitType::Mineshaft && !info.IsAuto) continue;
        if (!TypeHandler::IsCoinsProducer(info.UnitType)) continue;
        const RuntimeProduction p =
            effects.GetBuildingProduction(info.SubId, info.UnitRank, info.UnitLv, CurrentLv.Value());
        const int32_t cycles = CyclesIn(static_cast<float>(duration), p.RoundDuration);
        if (cycles > 0) total = total + p.RoundProductionBN() * BNumber(static_cast<double>(cycles));
    }
    return total;
}

// Adds the chosen capsule's cooldown to the last claim, so a claim at 1000 with a CollectCd of 300
// gives 1300. The delivery count takes part in the choice, so the result can change with each
// delivery.
int64_t HomeModel::GetNextCannonDeliveryClaimTs() const {
    const auto mortar = Benrow::Tables()->TbMortar()->Get(CurrentLv.Value() + 1);
    const CollectCapsule& chosen =
        DrawRewardsHandler::CapsuleFor(mortar->CapsuleRewardInfo, CannonDeliveryCnt.Value());
    return CannonDeliveryClaimTs.Value() + chosen.CollectCd;
}

// Uses the number of summons as a row index and stays on the last row once the table is used up:
// with 5 rows, count 0 reads index 0 and count 7 reads index 4. An empty table gives level 1.
int32_t HomeModel::SummonLv() const {
    const auto& rows = Benrow::Tables()->TbZombieSummon()->DataList();
    if (rows.empty()) return 1;
    const size_t index =
        static_cast<size_t>(std::clamp<int64_t>(SummonCnt.Value(), 0, static_cast<int64_t>(rows.size()) - 1));
    return rows[index]->ZombieLevel;
}

// Finds the lowest miner level on the grid. The largest int stands for "none found" during the
// scan and becomes 1 at the end, so a grid without miners still gives a usable level.
int32_t HomeModel::MinZbLv() const {
    auto tables = Benrow::Tables();
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (const auto& [cell, content] : SceneGrids) {
        if (!content || content->UType != LevelUnitType::Zombie) continue;
        lowest = std::min(lowest, tables->TbZombieMould()->Get(content->Id)->ZombieLevel);
    }
    return lowest == std::numeric_limits<int32_t>::max() ? 1 : lowest;
}

// Built on the live time, which the WheelAdsCnt handler moves only after the previous cooldown has
// passed.
int64_t HomeModel::WheelNxtAdsTs() const {
    return WheelAdsTs.Value() + Benrow::Tables()->TbDataConfig()->WheelAdCd();
}

}  // namespace ore
