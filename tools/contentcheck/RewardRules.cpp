/*
 * Checks the sheets that define what players receive: items, chests, scene rewards, drop groups
 * and counted reward groups. Each rule walks one sheet with ForRows and hands the shared checks of
 * RuleContext a field path, so a finding names the exact entry. The item pass looks at each row by
 * itself, apart from its references to other sheets. The counted-group pass first collects from
 * the wheel, shop-chest and mortar sheets which of them draw each group, then tests the group's
 * entries against the kinds of each collected path. Findings are appended to the caller's list and
 * no check stops the ones after it.
 */
#include "tools/contentcheck/RuleContext.hpp"
#include "tools/contentcheck/SheetRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <map>
#include <string>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

void CheckItems(RuleContext& ctx) {
    ctx.ForRows("Item_TbResourceType", [&](const json& r, const std::string& row) {
        if (Str(r, "IconId").empty()) ctx.Add("keys", "Item_TbResourceType", row, "IconId", "no icon sprite");
        // Kinds that drop in the mine as themselves need a pick-up template.
        if ((Int(r, "Id") == 1 || Int(r, "Id") == 2) && Str(r, "Model").empty())
            ctx.Add("keys", "Item_TbResourceType", row, "Model",
                    "coins and gems drop as pick-ups and need a template");
    });
    // Id ranges decide which props are duration items. A row without Quality reads as 0 and is
    // reported, just like one above 6.
    ctx.ForRows("Item_TbPropMould", [&](const json& r, const std::string& row) {
        const std::int64_t id = Int(r, "Id");
        ctx.CheckAtlas("Item_TbPropMould", row, "IconId", Obj(r, "IconId"), false);
        if (Str(r, "PropModel").empty())
            ctx.Add("keys", "Item_TbPropMould", row, "PropModel", "no pick-up template");
        if (Int(r, "Quality") < 1 || Int(r, "Quality") > 6)
            ctx.Add("units", "Item_TbPropMould", row, "Quality", "quality icons exist for 1 to 6");
        // For ids 201-203 and 301-305 ItemParam is read as seconds, so "0" is reported as well as
        // text that is no whole number. Other ids keep ItemParam unchecked here.
        if ((id >= 201 && id <= 203) || (id >= 301 && id <= 305)) {
            const auto seconds = WholeNumberValue(Str(r, "ItemParam"));
            if (!seconds || *seconds <= 0)
                ctx.Add("amounts", "Item_TbPropMould", row, "ItemParam",
                        "a duration item needs a whole number of seconds");
        }
    });
    ctx.ForRows("Item_TbChestMould", [&](const json& r, const std::string& row) {
        ctx.Ref("Item_TbChestMould", row, "DropId", "Item_TbSceneReward", "Id", Int(r, "DropId"));
        if (Str(r, "Icon").empty()) ctx.Add("keys", "Item_TbChestMould", row, "Icon", "no icon sprite");
        if (Str(r, "DropModel").empty())
            ctx.Add("keys", "Item_TbChestMould", row, "DropModel", "no pick-up template");
        const json& guar = Arr(r, "RewardGuarante");
        // Passing false for allowNone means an entry without a Type is a finding; a chest without
        // guaranteed contents simply has an empty list, which is accepted.
        for (std::size_t i = 0; i < guar.size(); ++i)
            ctx.CheckReward("Item_TbChestMould", row, Idx("RewardGuarante", i), guar[i], ShownContentKinds,
                            false, "a guaranteed content shown by the chest screens");
    });
    ctx.ForRows("Item_TbSceneReward", [&](const json& r, const std::string& row) {
        const std::int64_t type = Int(r, "RewardType");
        if (type != 1 && type != 2)
            ctx.Add("weights", "Item_TbSceneReward", row, "RewardType",
                    "only 1 (every group) and 2 (one group) give rewards");
        const json& groups = Arr(r, "RewardGroup");
        // Weights matter only when one group is picked, so type 1 skips them. The empty list is
        // caught first because it is a fault for both types, and CheckWeights would report it a
        // second time for type 2.
        if (groups.empty())
            ctx.Add("weights", "Item_TbSceneReward", row, "RewardGroup", "no drop groups");
        else if (type == 2)
            ctx.CheckWeights("Item_TbSceneReward", row, "RewardGroup", groups);
        // Groups are named by DropGroupId, not by row id, so one matching row in the drop sheet is
        // enough to satisfy the reference.
        for (std::size_t i = 0; i < groups.size(); ++i)
            ctx.Ref("Item_TbSceneReward", row, Idx("RewardGroup", i) + ".DropId", "Item_TbSceneRewardDrop",
                    "DropGroupId", Int(groups[i], "DropId"));
        const json& items = Arr(r, "RewardItems");
        for (std::size_t i = 0; i < items.size(); ++i)
            ctx.CheckDrawn("Item_TbSceneReward", row, Idx("RewardItems", i), items[i], ShownContentKinds,
                           "a chest content shown by the chest screens");
    });
    ctx.ForRows("Item_TbSceneRewardDrop", [&](const json& r, const std::string& row) {
        const std::int64_t type = Int(r, "DropType");
        if (type != 1 && type != 2)
            ctx.Add("weights", "Item_TbSceneRewardDrop", row, "DropType",
                    "only 1 (every entry) and 2 (one entry) give rewards");
        // A missing RandomTimes reads as 0 and is therefore reported too.
        if (Int(r, "RandomTimes") < 1)
            ctx.Add("weights", "Item_TbSceneRewardDrop", row, "RandomTimes",
                    "at least one repetition is needed");
        const json& items = Arr(r, "DropRewardItems");
        // Same order as for the reward groups above: emptiness is a fault for either type, weights
        // only where a single entry is drawn.
        if (items.empty())
            ctx.Add("weights", "Item_TbSceneRewardDrop", row, "DropRewardItems", "no entries");
        else if (type == 2)
            ctx.CheckWeights("Item_TbSceneRewardDrop", row, "DropRewardItems", items);
        for (std::size_t i = 0; i < items.size(); ++i)
            ctx.CheckDrawn("Item_TbSceneRewardDrop", row, Idx("DropRewardItems", i), items[i], ChestDropKinds,
                           "a chest drop (the reveal shows coins, gems, cards and items)");
    });
}

// Counted reward groups: each entry is checked against the kinds of every path that draws the group.
void CheckRandomRewards(RuleContext& ctx) {
    // Group id to the paths that draw it. The inner key is the address of the path's KindSet, and
    // emplace keeps the first entry, so ten wheel rows naming group 7 still lead to one wheel
    // check of group 7. All three collecting passes must finish before the groups are checked
    // below.
    std::map<std::int64_t, std::map<const KindSet*, std::string>> uses;
    ctx.ForRows("GSystem_TbWheelFortune", [&](const json& r, const std::string&) {
        uses[Int(r, "RandomRewardId")].emplace(&WheelKinds, "a wheel of fortune sector");
    });
    ctx.ForRows("GSystem_TbStoreChest", [&](const json& r, const std::string&) {
        for (const json& slot : Arr(r, "ChestInfo"))
            uses[Int(slot, "DropId")].emplace(&ChestOnlyKinds, "the chest of a shop slot");
    });
    ctx.ForRows("Building_TbMortar", [&](const json& r, const std::string&) {
        for (const json& step : Arr(r, "CapsuleRewardInfo"))
            uses[Int(step, "GroupId")].emplace(&CapsuleKinds, "the content of a delivered barrel");
    });
    // Declared outside the row loop because draw-counter ids must be unique over the whole sheet,
    // not just within one group. The value is the label of the row that used the id first, which
    // the finding quotes.
    std::map<std::string, std::string> uniqueIds;
    ctx.ForRows("Item_TbRandomReward", [&](const json& r, const std::string& row) {
        const json& group = Arr(r, "GroupReward");
        ctx.CheckWeights("Item_TbRandomReward", row, "GroupReward", group);
        bool drawable = false;
        for (std::size_t i = 0; i < group.size(); ++i) {
            const json& e = group[i];
            const std::string field = Idx("GroupReward", i);
            const std::int64_t times = Int(e, "TriggerTimes");
            // -1 is the lowest value accepted; a missing TriggerTimes reads as 0, which passes
            // here but makes the entry undrawable below.
            if (times < -1)
                ctx.Add("weights", "Item_TbRandomReward", row, field + ".TriggerTimes",
                        "must be -1 or above");
            // An entry counts as drawable when its weight is positive and its TriggerTimes is
            // anything but 0. A group with the single entry Weight 10, TriggerTimes 0 passes
            // CheckWeights with a total of 10, yet leaves this false and is reported after the
            // loop.
            if (times != 0 && Int(e, "Weight") > 0) drawable = true;
            const std::string uid = Str(e, "UniqueId");
            if (uid.empty())
                ctx.Add("refs", "Item_TbRandomReward", row, field + ".UniqueId", "no draw-counter id");
            else if (!uniqueIds.emplace(uid, row).second)
                ctx.Add("refs", "Item_TbRandomReward", row, field + ".UniqueId",
                        "\"" + uid + "\" is also used by " + uniqueIds[uid] + ": shared ids share a counter");
            // Looking up an id that no path collected inserts an empty map, so this loop does
            // nothing and the fallback below takes over. A group drawn by two paths is checked
            // twice, and a kind must be allowed by both.
            for (const auto& [kinds, path] : uses[Int(r, "Id")])
                ctx.CheckReward("Item_TbRandomReward", row, field + ".Reward", Obj(e, "Reward"), *kinds,
                                false, path.c_str());
            // Groups that none of the three sheets names are held to StoreKinds instead, so their
            // entries still get kind, reference and amount checks.
            if (uses[Int(r, "Id")].empty())
                ctx.CheckReward("Item_TbRandomReward", row, field + ".Reward", Obj(e, "Reward"), StoreKinds,
                                false, "a reward");
        }
        // An empty group was already reported by CheckWeights, so it is left out here.
        if (!group.empty() && !drawable)
            ctx.Add("weights", "Item_TbRandomReward", row, "GroupReward",
                    "no entry can ever be drawn (weight 0 or TriggerTimes 0 everywhere)");
    });
}

}  // namespace

void CheckRewards(const ContentPackage& package, IssueList& issues) {
    RuleContext ctx(package, issues);
    CheckItems(ctx);
    CheckRandomRewards(ctx);
}

}  // namespace ore::contentcheck
