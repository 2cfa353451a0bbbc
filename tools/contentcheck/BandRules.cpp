/*
 * Checks the range-keyed tables for gaps: a shop chest band for each chapter, a wheel band for
 * each level, and capsule reward steps that run on from delivery count 0. CheckBands handles the
 * sheets in that order with one RuleContext, which reads the package and takes the findings, and
 * hands each cannon row to CheckCapsules. Within each row it also checks what the band holds, such
 * as slot numbering, prices and repeated wheel rewards. A fault adds a finding and the scan goes
 * on, so one run can report several faults.
 */
#include "tools/contentcheck/RuleContext.hpp"
#include "tools/contentcheck/SheetRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <climits>
#include <set>
#include <string>

namespace ore::contentcheck {

namespace {

using nlohmann::json;

// Walks the steps in array order with next as the count the coming step must start at. Steps 0-4
// and 5-9 move next from 0 to 5 and then 10; a third step starting at 11 would be reported because
// count 10 is left out.
void CheckCapsules(RuleContext& ctx, const json& r, const std::string& row) {
    const std::string sheet = "Building_TbMortar";
    const json& steps = Arr(r, "CapsuleRewardInfo");
    std::int64_t next = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const json& range = Obj(steps[i], "CollectTimes");
        const std::string field = Idx("CapsuleRewardInfo", i);
        if (Int(range, "NumMin") != next)
            ctx.Add("bands", sheet, row, field + ".CollectTimes.NumMin",
                    "delivery counts must follow on from " + std::to_string(next));
        if (Int(range, "NumMax") < Int(range, "NumMin"))
            ctx.Add("bands", sheet, row, field + ".CollectTimes.NumMax", "below NumMin");
        // Follows the NumMax as written even after a fault, so one bad step does not cause
        // findings on later steps that agree with it. next is 64-bit and can hold INT_MAX + 1
        // after the closing step.
        next = Int(range, "NumMax") + 1;
        if (Int(steps[i], "CollectCd") < 0)
            ctx.Add("bands", sheet, row, field + ".CollectCd", "must not be negative");
        ctx.Ref(sheet, row, field + ".GroupId", "Item_TbRandomReward", "Id", Int(steps[i], "GroupId"));
    }
    // The empty test must come first, because back() needs at least one element.
    if (steps.empty() || Int(Obj(steps.back(), "CollectTimes"), "NumMax") != INT_MAX)
        ctx.Add("bands", sheet, row, "CapsuleRewardInfo",
                "the steps must cover every delivery count up to 2147483647");
}

}  // namespace

void CheckBands(const ContentPackage& package, IssueList& issues) {
    RuleContext ctx(package, issues);
    // Shop chest bands, by chapter number.
    const std::string chests = "GSystem_TbStoreChest";
    // These two live outside the lambda so they carry over from row to row: the first row visited
    // sets the slot count and later rows are compared with it.
    std::size_t firstSlots = 0;
    bool first = true;
    ctx.ForRows(chests, [&](const json& r, const std::string& row) {
        if (Int(r, "LevelMin") > Int(r, "LevelMax"))
            ctx.Add("bands", chests, row, "LevelMax", "below LevelMin");
        const json& slots = Arr(r, "ChestInfo");
        if (first)
            firstSlots = slots.size();
        else if (slots.size() != firstSlots)
            ctx.Add("bands", chests, row, "ChestInfo",
                    "every band lists the slots of the first band (the shop shows those)");
        first = false;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const std::string field = Idx("ChestInfo", i);
            // Positions count from 1, so the entry at index 0 must carry ChestField 1.
            if (Int(slots[i], "ChestField") != static_cast<std::int64_t>(i + 1))
                ctx.Add("bands", chests, row, field + ".ChestField",
                        "must be the slot's position, " + std::to_string(i + 1));
            ctx.Ref(chests, row, field + ".DropId", "Item_TbRandomReward", "Id", Int(slots[i], "DropId"));
            const json& price = Obj(slots[i], "ChestValue");
            const std::int64_t kind = Int(price, "Type", -1);
            if (kind != -1 && kind != 2)
                ctx.Add("kinds", chests, row, field + ".ChestValue.Type",
                        "a slot is free (-1) or priced in gems (2)");
            // Only gem-priced slots have their amount read. Text that does not parse and an amount
            // of zero or less give the same finding.
            if (kind == 2) {
                const auto v = ParseAmount(Str(price, "Num"));
                if (!v || *v <= BNumber::Zero)
                    ctx.Add("amounts", chests, row, field + ".ChestValue.Num",
                            "a gem price above 0 is needed");
            }
        }
    });
    if (ctx.Rows(chests).empty()) ctx.Add("bands", chests, "", "", "no shop chest band");
    // Tries each chapter against all bands, both ends included. Bands 1-3 and 5-9 leave chapter 4
    // uncovered; overlapping bands pass, and a band with LevelMin above LevelMax covers nothing.
    for (std::int64_t chapter = 1; chapter <= ctx.ChapterCount(); ++chapter) {
        bool covered = false;
        for (const json& r : ctx.Rows(chests))
            covered = covered || (Int(r, "LevelMin") <= chapter && chapter <= Int(r, "LevelMax"));
        if (!covered)
            ctx.Add("bands", chests, "", "LevelMin", "no band holds chapter " + std::to_string(chapter));
    }

    // Wheel bands, by 1-based level.
    const std::string wheel = "GSystem_TbWheelFortune";
    ctx.ForRows(wheel, [&](const json& r, const std::string& row) {
        if (Int(r, "LevelMin") > Int(r, "LevelMax"))
            ctx.Add("bands", wheel, row, "LevelMax", "below LevelMin");
        const std::int64_t group = Int(r, "RandomRewardId");
        ctx.Ref(wheel, row, "RandomRewardId", "Item_TbRandomReward", "Id", group);
        const json* g = ctx.FindInt("Item_TbRandomReward", "Id", group);
        if (g != nullptr && Arr(*g, "GroupReward").size() > 8)
            ctx.Add("bands", wheel, row, "RandomRewardId",
                    "the wheel has eight sectors; the group holds more entries");
        // The wheel stops on the first sector whose reward equals the drawn one.
        if (g != nullptr) {
            // The set starts fresh for each wheel row, so a reward may recur in different groups
            // but not within one.
            std::set<std::string> seen;
            const json& entries = Arr(*g, "GroupReward");
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const json& rw = Obj(entries[i], "Reward");
                // Type, subtype and amount text joined with slashes, such as 1/0/50, form the key.
                // Entries that differ in any one of the three count as different rewards.
                const std::string triple = std::to_string(Int(rw, "Type")) + "/" +
                                           std::to_string(Int(rw, "Subtype")) + "/" + Str(rw, "Num");
                if (!seen.insert(triple).second)
                    ctx.Add("bands", "Item_TbRandomReward", ctx.LabelOf("Item_TbRandomReward", g),
                            Idx("GroupReward", i) + ".Reward",
                            "two wheel sectors hold the same reward: the wheel would stop on the first");
            }
        }
    });
    // Same coverage test as for chapters, here run over levels 1 to MaxLevels.
    for (std::int64_t level = 1; level <= ctx.MaxLevels(); ++level) {
        bool covered = false;
        for (const json& r : ctx.Rows(wheel))
            covered = covered || (Int(r, "LevelMin") <= level && level <= Int(r, "LevelMax"));
        if (!covered) ctx.Add("bands", wheel, "", "LevelMin", "no band holds level " + std::to_string(level));
    }
    ctx.ForRows("Building_TbMortar",
                [&](const json& r, const std::string& row) { CheckCapsules(ctx, r, row); });
}

}  // namespace ore::contentcheck
