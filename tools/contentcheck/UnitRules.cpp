/*
 * Checks the number fields and cross-references of the miner, summon, cannon, building and card
 * tables, and adds an issue for each breach it finds. CheckUnits makes one RuleContext over the
 * package and the issue list and hands it to three passes, none of which uses a result of another.
 * A breach doesn't stop a pass, so one run can report several faults. Amounts are compared with
 * zero only when ParseAmount could read them.
 */
#include "tools/contentcheck/RuleContext.hpp"
#include "tools/contentcheck/SheetRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <algorithm>
#include <string>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

// Row order matters: the expected level and the expected MergeId both come from a miner's position
// in the table. The summon table is read next because the cannon check at the end needs its
// highest level.
void CheckMiners(RuleContext& ctx) {
    const std::string sheet = "Zombie_TbZombieMould";
    const json& miners = ctx.Rows(sheet);
    for (std::size_t i = 0; i < miners.size(); ++i) {
        const json& m = miners[i];
        const std::string row = ctx.Label(sheet, i);
        // The row at index 4 must hold level 5.
        const std::int64_t level = static_cast<std::int64_t>(i + 1);
        if (Int(m, "ZombieLevel") != level)
            ctx.Add("units", sheet, row, "ZombieLevel",
                    "miners are listed one per level from 1: expected " + std::to_string(level));
        const std::int64_t merge = Int(m, "MergeId");
        // Each row but the last must merge into the Id of the row right after it. The last has no
        // next row, so its MergeId must match no Id in the table, its own included.
        if (i + 1 < miners.size()) {
            if (merge != Int(miners[i + 1], "Id"))
                ctx.Add("units", sheet, row, "MergeId",
                        "must name the miner of the next level (Id " +
                            std::to_string(Int(miners[i + 1], "Id")) + ")");
        } else if (ctx.FindInt(sheet, "Id", merge) != nullptr) {
            ctx.Add("units", sheet, row, "MergeId", "the top miner must not merge into another row");
        }
        if (Int(m, "ZombieAtk") <= 0) ctx.Add("units", sheet, row, "ZombieAtk", "a miner must mine");
        if (Num(m, "CritRate") < 0 || Num(m, "CritRate") > 1)
            ctx.Add("units", sheet, row, "CritRate", "a chance is 0 to 1");
        if (Str(m, "ZombieModel").empty()) ctx.Add("keys", sheet, row, "ZombieModel", "no miner template");
    }
    const std::string summon = "Zombie_TbZombieSummon";
    const json& steps = ctx.Rows(summon);
    // With no summon rows top stays 0, and the cannon check below sees the bonus alone.
    std::int64_t previous = 1, top = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const json& s = steps[i];
        const std::string row = ctx.Label(summon, i);
        const std::int64_t level = Int(s, "ZombieLevel");
        // Equal levels may repeat: 1, 1, 2 passes, while 1, 2, 1 is reported at the third row.
        if ((i == 0 && level != 1) || level < previous)
            ctx.Add("units", summon, row, "ZombieLevel", "summon levels start at 1 and never fall");
        previous = level;
        top = std::max(top, level);
        if (Int(s, "LevelProgress") < 0 || Int(s, "LevelProgress") > 8)
            ctx.Add("units", summon, row, "LevelProgress", "the bar counts eighths, 0 to 8");
        const auto price = ParseAmount(Str(s, "NeedCoin"));
        if (price && *price <= BNumber::Zero)
            ctx.Add("amounts", summon, row, "NeedCoin", "a summon costs gold");
    }
    // Summoned barrels hold a miner of the summon level plus the cannon's bonus, without clamping.
    ctx.ForRows("Building_TbMortar", [&](const json& r, const std::string& row) {
        // With 30 miner rows and a top summon level of 28, a bonus of 2 reaches level 30 and fits,
        // while 3 gives 31 and is reported.
        if (top + Int(r, "ZombieLv") > static_cast<std::int64_t>(miners.size()))
            ctx.Add("units", "Building_TbMortar", row, "ZombieLv",
                    "summons can reach miner level " + std::to_string(top + Int(r, "ZombieLv")) +
                        " but only " + std::to_string(miners.size()) + " miner rows exist");
        if (Int(r, "ZombieLv") < 0)
            ctx.Add("units", "Building_TbMortar", row, "ZombieLv", "must not be negative");
        if (Int(r, "ZombieCd") == 0)
            ctx.Add("units", "Building_TbMortar", row, "ZombieCd",
                    "0 fires every frame; use a negative value to stop");
    });
}

// Walks the buildings first, each with its ranks and its price row, then the price table by
// itself, so price rows that no building names are checked too.
void CheckBuildings(RuleContext& ctx) {
    const std::string sheet = "Building_TbBuildingMould";
    ctx.ForRows(sheet, [&](const json& r, const std::string& row) {
        const std::int64_t type = Int(r, "Type");
        // -1 is tested on its own, so it is refused whatever IsBuildingTypeValue answers.
        if (!IsBuildingTypeValue(type) || type == -1)
            ctx.Add("refs", sheet, row, "Type", "unknown building type " + std::to_string(type));
        ctx.CheckAtlas(sheet, row, "BuildingIcon", Obj(r, "BuildingIcon"), true);
        const auto points = Pairs(r, "LevelProgress");
        if (points.empty()) ctx.Add("units", sheet, row, "LevelProgress", "a building needs rank 0");
        // Ends up as the level of the last rank listed, for the price check below. Without ranks
        // it stays 0 and that check compares the list size with -1, so the size must be signed
        // there: an unsigned comparison would turn -1 into a huge number.
        std::int64_t lastLv = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& [key, point] = points[i];
            const std::string field = "LevelProgress[" + std::to_string(key) + "]";
            if (key != static_cast<std::int64_t>(i))
                ctx.Add("units", sheet, row, field, "ranks are keyed 0, 1, 2 ... in order");
            const std::int64_t lv = Int(*point, "ProgressLv");
            if (i == 0 && lv > 1)
                ctx.Add("units", sheet, row, field + ".ProgressLv", "rank 0 must hold from level 1");
            // Unlike summon levels, rank levels may not repeat: 1, 10, 10 is reported at the third
            // rank.
            if (i > 0 && lv <= lastLv)
                ctx.Add("units", sheet, row, field + ".ProgressLv", "ranks must rise in level");
            lastLv = lv;
            const auto bonus = ParseAmount(Str(*point, "BonusAll"));
            if (bonus && *bonus <= BNumber::Zero)
                ctx.Add("amounts", sheet, row, field + ".BonusAll", "a rank multiplier above 0 is needed");
            if (Has(*point, "ProgressReward"))
                ctx.CheckReward(sheet, row, field + ".ProgressReward", Obj(*point, "ProgressReward"),
                                RankRewardKinds, true, "a rank reward");
        }
        // Leaves only this row's lambda, so the round time, base production and price checks below
        // are skipped for the cannon.
        if (type == 100) return;  // the cannon produces miners from the cannon table
        if (Int(r, "ProduceTime") <= 0)
            ctx.Add("units", sheet, row, "ProduceTime", "a coin building needs a round time");
        const auto base = ParseAmount(Str(r, "BasicProduction"));
        if (base && *base <= BNumber::Zero)
            ctx.Add("amounts", sheet, row, "BasicProduction", "a coin building produces coins");
        // Prices are looked up by building type. A top rank at level 100 needs at least 99
        // LevelInfo entries; 98 are reported.
        const json* costs = ctx.FindInt("Building_TbBuildingLevelUp", "Type", type);
        if (costs == nullptr) {
            ctx.Add("refs", sheet, row, "Type",
                    "no Building_TbBuildingLevelUp row for type " + std::to_string(type));
            // The length check below reads through costs, so a missing row has to end here.
            return;
        }
        // The upgrade buttons stop one level below the top rank's level.
        if (static_cast<std::int64_t>(Arr(*costs, "LevelInfo").size()) < lastLv - 1)
            ctx.Add("units", "Building_TbBuildingLevelUp", ctx.LabelOf("Building_TbBuildingLevelUp", costs),
                    "LevelInfo", "prices end before the top rank (level " + std::to_string(lastLv) + ")");
    });
    ctx.ForRows("Building_TbBuildingLevelUp", [&](const json& r, const std::string& row) {
        const json& levels = Arr(r, "LevelInfo");
        if (levels.empty()) ctx.Add("units", "Building_TbBuildingLevelUp", row, "LevelInfo", "no prices");
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const auto cost = ParseAmount(Str(levels[i], "CoinCost"));
            if (cost && *cost <= BNumber::Zero)
                ctx.Add("amounts", "Building_TbBuildingLevelUp", row, Idx("LevelInfo", i) + ".CoinCost",
                        "a level costs gold");
        }
    });
}

void CheckCards(RuleContext& ctx) {
    ctx.ForRows("Card_TbCardMould", [&](const json& r, const std::string& row) {
        const std::int64_t id = Int(r, "Id");
        // Together with the Ref call in the level-up pass, this looks cards up in both directions:
        // a card's ladder by the card and a ladder's card by the ladder.
        ctx.Ref("Card_TbCardMould", row, "Id", "Card_TbCardLevelUp", "CardId", id);
        const std::int64_t frame = Int(r, "QualityFrame");
        // 3 is left out, so this can't be a range test like the one for Quality.
        if (frame != 1 && frame != 2 && frame != 4 && frame != 5 && frame != 6)
            ctx.Add("units", "Card_TbCardMould", row, "QualityFrame", "the card frames are 1, 2, 4, 5 and 6");
        if (Int(r, "Quality") < 1 || Int(r, "Quality") > 6)
            ctx.Add("units", "Card_TbCardMould", row, "Quality", "1 to 6");
        const std::int64_t tag = Int(Obj(r, "Type"), "TypeText");
        if (tag < 1 || tag > 8)
            ctx.Add("units", "Card_TbCardMould", row, "Type.TypeText", "unknown card tag");
        if (Str(r, "Icon").empty()) ctx.Add("keys", "Card_TbCardMould", row, "Icon", "no card picture");
    });
    ctx.ForRows("Card_TbCardLevelUp", [&](const json& r, const std::string& row) {
        const std::string sheet = "Card_TbCardLevelUp";
        ctx.Ref(sheet, row, "CardId", "Card_TbCardMould", "Id", Int(r, "CardId"));
        const json& ladder = Arr(r, "LevelInfo");
        if (ladder.empty()) ctx.Add("units", sheet, row, "LevelInfo", "a card needs its level 1 entry");
        for (std::size_t i = 0; i < ladder.size(); ++i) {
            const json& e = ladder[i];
            const std::string field = Idx("LevelInfo", i);
            const json& cost = Obj(e, "ItemCost");
            if (Int(cost, "Type") != 6)
                ctx.Add("kinds", sheet, row, field + ".ItemCost.Type", "a card upgrade is paid in items (6)");
            ctx.Ref(sheet, row, field + ".ItemCost.Subtype", "Item_TbPropMould", "Id", Int(cost, "Subtype"));
            // Item counts are read as plain integers, not through ParseAmount, so "1.5K" is
            // refused here. A negative number is read and then fails the test against 0.
            const auto count = WholeNumberValue(Str(cost, "Num"));
            if (!count || *count <= 0)
                ctx.Add("amounts", sheet, row, field + ".ItemCost.Num",
                        "a whole item count above 0 is needed");
            if (Int(e, "CardCost") <= 0)
                ctx.Add("amounts", sheet, row, field + ".CardCost",
                        "must be above 0 (the card screens divide by it)");
        }
    });
}

}  // namespace

void CheckUnits(const ContentPackage& package, IssueList& issues) {
    RuleContext ctx(package, issues);
    CheckMiners(ctx);
    CheckBuildings(ctx);
    CheckCards(ctx);
}

}  // namespace ore::contentcheck
