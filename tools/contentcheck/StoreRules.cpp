/*
 * Checks each store goods row for what its store cell and purchase need: a known type, a usable
 * price, rewards of permitted kinds and an icon. Further conditions then depend on the goods type,
 * and a few apply to fixed goods ids. The tests are independent and report through one
 * RuleContext, so a row can collect several issues in one run.
 */
#include "tools/contentcheck/RuleContext.hpp"
#include "tools/contentcheck/SheetRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <set>
#include <string>

namespace ore::contentcheck {

using nlohmann::json;

void CheckStore(const ContentPackage& package, IssueList& issues) {
    RuleContext ctx(package, issues);
    const std::string sheet = "GSystem_TbStoreGoods";
    ctx.ForRows(sheet, [&](const json& r, const std::string& row) {
        const std::string id = Str(r, "Id");
        const std::int64_t type = Int(r, "GoodsType");
        if (type < 1 || type > 7)
            ctx.Add("refs", sheet, row, "GoodsType", "unknown goods type " + std::to_string(type));
        const json& cost = Obj(r, "ExchangeCost");
        const std::int64_t costKind = Int(cost, "Type", -1);
        // The two accepted values are the money price, -1, and the gem price, 2. Only the gem
        // price has its Num read below.
        if (costKind != -1 && costKind != 2)
            ctx.Add("kinds", sheet, row, "ExchangeCost.Type",
                    "goods are priced in gems (2) or in money (-1)");
        if (costKind == 2) {
            // ExchangeCost.Num is not among the amounts of the shape check, so unreadable text is
            // caught here. The parse result must be tested before it is dereferenced; a price of
            // exactly 0 is refused too.
            const auto price = ParseAmount(Str(cost, "Num"));
            if (!price || *price <= BNumber::Zero)
                ctx.Add("amounts", sheet, row, "ExchangeCost.Num", "a gem price above 0 is needed");
        }
        const json& rewards = Arr(r, "RewardMould");
        const json& extra = Arr(r, "ExtraReward");
        // Both reward lists are held to the same StoreKinds, and the index goes into the field
        // name so a message points at one entry.
        for (std::size_t i = 0; i < rewards.size(); ++i)
            ctx.CheckReward(sheet, row, Idx("RewardMould", i), rewards[i], StoreKinds, false, "store goods");
        for (std::size_t i = 0; i < extra.size(); ++i)
            ctx.CheckReward(sheet, row, Idx("ExtraReward", i), extra[i], StoreKinds, false, "store goods");
        ctx.CheckAtlas(sheet, row, "IconId", Obj(r, "IconId"), true);
        if ((type == 2 || type == 3) && Str(r, "PrefabName").empty())
            ctx.Add("keys", sheet, row, "PrefabName",
                    "a special offer without a cell template is never listed");
        if (type == 5) {
            // An empty object stands in for the first reward when the list is empty, since
            // rewards[0] may not be read then.
            const json first = rewards.empty() ? json::object() : rewards[0];
            if (Int(first, "Type") != 6 || Int(first, "Subtype") < 201 || Int(first, "Subtype") > 203)
                ctx.Add("kinds", sheet, row, "RewardMould[0]",
                        "a time-skip goods starts with a time-skip item (201-203)");
        }
        if ((type == 1 || type == 4) && rewards.empty())
            ctx.Add("kinds", sheet, row, "RewardMould", "the cell shows the first reward's amount");
        // The empty list was reported just above, so it is skipped here to avoid reading a missing
        // element.
        if (type == 1 && !rewards.empty() && !IsWholeNumber(Str(rewards[0], "Num")))
            ctx.Add("amounts", sheet, row, "RewardMould[0].Num", "gem packs show whole numbers");
        // A purchase limit above 0 is what makes a type 1 pack a bonus pack; without one,
        // ExtraReward may stay empty.
        if (type == 1 && Int(r, "LimitTimes") > 0) {
            if (extra.empty())
                ctx.Add("kinds", sheet, row, "ExtraReward", "a bonus pack shows its first extra reward");
            else if (!IsWholeNumber(Str(extra[0], "Num")))
                ctx.Add("amounts", sheet, row, "ExtraReward[0].Num", "gem packs show whole numbers");
        }
        if (id == "LEVEL_PACK_5") {
            if (Int(r, "EndTime") <= 0)
                ctx.Add("config", sheet, row, "EndTime", "the level gift needs a duration");
            if (Int(r, "LimitTimes") < 1)
                ctx.Add("config", sheet, row, "LimitTimes", "the level gift needs a purchase");
            // A chest, reward type 4, may stand anywhere in RewardMould. One found in ExtraReward
            // does not count.
            bool chest = false;
            for (const json& rw : rewards) chest = chest || Int(rw, "Type") == 4;
            if (!chest)
                ctx.Add("kinds", sheet, row, "RewardMould",
                        "the level gift's chest button needs a chest reward");
        }
        if ((id == "TURN_OFF_ADS" || id == "DOUBLE_PROFIT_CARD" || id == "PIGGY_BANK") &&
            Int(r, "LimitTimes") < 1)
            ctx.Add("config", sheet, row, "LimitTimes", "an offer cell with no purchase left is hidden");
    });
}

}  // namespace ore::contentcheck
