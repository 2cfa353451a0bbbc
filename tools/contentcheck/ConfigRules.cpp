/*
 * Checks the single row of game constants and the presence of rows that are looked up by fixed id.
 * CheckConstants tests ranges and the order between pairs of constants, and compares the starting
 * gold with the price of the first summon. CheckRequiredRows goes through lists of ids and adds
 * one finding for each id without a row. The two share no state: each builds its own RuleContext
 * over the same package and adds to the same list of findings.
 */
#include "tools/contentcheck/RuleContext.hpp"
#include "tools/contentcheck/SheetRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <set>
#include <string>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

// The goods the store, the offers and the shop's buttons look up by id.
const std::set<std::string> GoodsIds = {
    "TURN_OFF_ADS",   "TIME_SKIP_1",    "TIME_SKIP_2", "TIME_SKIP_3",  "MAIN_ESSENCE_1",
    "MAIN_ESSENCE_2", "MAIN_ESSENCE_3", "GEM_1",       "GEM_2",        "GEM_3",
    "GEM_4",          "GEM_5",          "GEM_6",       "LEVEL_PACK_5", "DOUBLE_PROFIT_CARD",
    "PIGGY_BANK"};

}  // namespace

// Needs exactly one row that is an object; with anything else it returns without a finding, since
// there is no single set of constants to judge.
void CheckConstants(const ContentPackage& package, IssueList& issues) {
    RuleContext ctx(package, issues);
    const json& rows = ctx.Rows("Config_TbDataConfig");
    if (rows.size() != 1 || !rows[0].is_object()) return;
    const json& c = rows[0];
    const std::string sheet = "Config_TbDataConfig", row = "row 1";
    // Takes the condition that must hold and reports when it is false. It does not stop the
    // function, so one bad constant does not hide another.
    auto rule = [&](bool ok, const char* field, const char* message) {
        if (!ok) ctx.Add("config", sheet, row, field, message);
    };
    rule(Int(c, "Zombie_Limit_Num") >= 1, "Zombie_Limit_Num", "the miner limit must be at least 1");
    rule(Int(c, "Ad_Double_Time") > 0, "Ad_Double_Time", "must be above 0");
    rule(Int(c, "Ad_Double_Time_Max") > 0, "Ad_Double_Time_Max",
         "must be above 0 (it divides the boost bar)");
    // Equal values pass here and in the other ordered pairs: 30 against a maximum of 30 is fine,
    // 31 is reported.
    rule(Int(c, "Ad_Double_Time") <= Int(c, "Ad_Double_Time_Max"), "Ad_Double_Time",
         "must not exceed Ad_Double_Time_Max");
    rule(Int(c, "Ad_Double_Time_Min") <= Int(c, "Ad_Double_Time_Max"), "Ad_Double_Time_Min",
         "must not exceed Ad_Double_Time_Max");
    rule(Int(c, "Offline_Time_Min") <= Int(c, "Offline_Time_Limit"), "Offline_Time_Min",
         "must not exceed Offline_Time_Limit");
    rule(Int(c, "Store_Chest_Free_Cd") > 0, "Store_Chest_Free_Cd",
         "must be above 0 (0 stops the free chests)");
    rule(Int(c, "PiggyBank_Mid_Gem") <= Int(c, "PiggyBank_Final_Gem"), "PiggyBank_Mid_Gem",
         "must not exceed PiggyBank_Final_Gem");
    rule(Int(c, "PiggyBank_Final_Gem") > 0, "PiggyBank_Final_Gem", "must be above 0");
    rule(Num(c, "Ad_Production_Rate") >= 1, "Ad_Production_Rate", "the boost must not lower production");
    rule(Int(c, "Newbie_Gold_Num") >= 0, "Newbie_Gold_Num", "must not be negative");
    // Uses the first row in sheet order as the first summon. An empty sheet skips the comparison
    // here, and CheckRequiredRows reports it.
    const json& summons = ctx.Rows("Zombie_TbZombieSummon");
    if (!summons.empty()) {
        const auto first = ParseAmount(Str(summons[0], "NeedCoin"));
        // The gold is a plain integer and the price a big number, so the gold is converted before
        // comparing. A price of 100 accepts 100 gold and reports 99. A price that does not parse
        // passes, because there is nothing to compare with.
        rule(!first || BNumber::FromValue(static_cast<double>(Int(c, "Newbie_Gold_Num"))) >= *first,
             "Newbie_Gold_Num", "a new level's gold must pay for the first summon");
    }
}

void CheckRequiredRows(const ContentPackage& package, IssueList& issues) {
    RuleContext ctx(package, issues);
    // The set iterates in sorted order, so findings for missing goods come out in the same order
    // on each run.
    for (const std::string& id : GoodsIds)
        if (ctx.FindText("GSystem_TbStoreGoods", "Id", id) == nullptr)
            ctx.Add("required", "GSystem_TbStoreGoods", "", "Id", "no goods row \"" + id + "\"");
    // Unlock widgets may name any feature id; the game's code names 7, 9 and 16 itself.
    for (std::int64_t id = 1; id <= 20; ++id)
        if (ctx.FindInt("GSystem_TbFunctionOpen", "Id", id) == nullptr)
            ctx.Add("required", "GSystem_TbFunctionOpen", "", "Id", "no feature row " + std::to_string(id));
    if (ctx.FindText("GSystem_TbFunctionPublicity", "id", "OffLineProfit") == nullptr)
        ctx.Add("required", "GSystem_TbFunctionPublicity", "", "Id", "no popup row \"OffLineProfit\"");
    // Both ends of the range are included, so a new kind numbered 20 would not be required until
    // this bound is raised.
    for (std::int64_t id = 1; id <= 19; ++id)
        if (ctx.FindInt("Item_TbResourceType", "Id", id) == nullptr)
            ctx.Add("required", "Item_TbResourceType", "", "Id",
                    "no resource kind row " + std::to_string(id));
    for (std::int64_t id : {101, 102, 201, 202, 203})
        if (ctx.FindInt("Item_TbPropMould", "Id", id) == nullptr)
            ctx.Add("required", "Item_TbPropMould", "", "Id", "no item row " + std::to_string(id));
    for (const char* sheet : {"Zombie_TbZombieMould", "Zombie_TbZombieSummon", "Level_TbChapter",
                              "Building_TbMortar", "Level_TbLevelUnit"})
        if (ctx.Rows(sheet).empty()) ctx.Add("required", sheet, "", "", "the sheet needs at least one row");
}

}  // namespace ore::contentcheck
