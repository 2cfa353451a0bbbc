/*
 * Reads bonus strings and checks them one by one and then in sum. CheckBonuses passes the strings
 * of the card ladders and gates through ParseBonus, which reports faults and returns a Bonus only
 * when it found none. It then asks CardBonusCap and DoorBonusAt for the largest totals and tests
 * them against work speed and the cannon's cycle. Those two read the sheets again through
 * TypeAndValue, which reports nothing, so a string that cannot be read adds nothing to a total and
 * is not reported twice.
 */
#include "tools/contentcheck/BonusRules.hpp"

#include "state/rules/DataFunc.hpp"
#include "tools/contentcheck/SheetRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

// CheckBonuses uses this set both ways round: card bonuses must be outside it and gate bonuses
// inside it.
const std::set<std::int64_t> DoorBonusTypes = {9, 16, 17, 18, 19};
// Each type that has its own case in ParseBonus's switch belongs to exactly one of these two sets,
// which fixes its calculation. A type added to the switch needs an entry in one of them, or either
// calculation is accepted.
const std::set<std::int64_t> MultiplyBonusTypes = {2, 9, 16};
const std::set<std::int64_t> AddBonusTypes = {3, 12, 14, 15, 17, 19};

// The bonus string's call, or nothing when the game's parser refuses it.
std::optional<DataFunc> ReadCall(const std::string& text) {
    try {
        return DataFunc(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The type and value of a bonus string as the game reads them, or nothing.
std::optional<std::pair<std::int64_t, double>> TypeAndValue(const std::string& text) {
    // Argument 0 is the value and argument 2 the type. Four arguments are required, as in
    // ParseBonus, though only two are used here.
    const auto call = ReadCall(text);
    if (!call || call->Args().size() < 4) return std::nullopt;
    const auto value = ParseAmount(call->Args()[0]);
    try {
        if (value) return std::make_pair(static_cast<std::int64_t>(call->ArgAsInt(2)), AmountValue(*value));
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The tolerance is one millionth of the value, but never less than 0.000001. A value of 0.5 allows
// a difference of 0.000001, while 2000000 allows 2, so rounding in large numbers is not reported.
bool ShownValueDiffers(double value, double shown) {
    return std::fabs(value - shown) > 1e-6 * std::max(1.0, std::fabs(value));
}

}  // namespace

// Works in two stages. Faults that leave nothing to check, such as a string that is no call, too
// few arguments or a non-numeric part, return at once. After that the numbers are known, and each
// broken rule adds its own finding before the result is refused.
std::optional<Bonus> ParseBonus(RuleContext& ctx, const std::string& sheet, const std::string& row,
                                const std::string& field, const std::string& text) {
    std::optional<DataFunc> call;
    try {
        // Built here and not through ReadCall because the finding quotes the parser's own message.
        call.emplace(text);
    } catch (const std::exception& e) {
        ctx.Add("bonus", sheet, row, field,
                "\"" + text + "\" is not a call string Name(value, calc, type, target, ids): " + e.what());
        return std::nullopt;
    }
    const auto& args = call->Args();
    if (args.size() < 4) {
        ctx.Add("bonus", sheet, row, field, "\"" + text + "\" needs at least four arguments");
        return std::nullopt;
    }
    Bonus b;
    const auto value = ParseAmount(args[0]);
    try {
        // Throwing sends an unreadable value to the same handler as a calculation, type or target
        // that fails to convert, so all four share one finding.
        if (!value) throw std::invalid_argument("value");
        b.value = AmountValue(*value);
        b.calc = call->ArgAsInt(1);
        b.type = call->ArgAsInt(2);
        b.target = call->ArgAsInt(3);
    } catch (const std::exception&) {
        ctx.Add("bonus", sheet, row, field,
                "\"" + text + "\": value, calculation, type and target must be numbers");
        return std::nullopt;
    }
    for (std::size_t i = 4; i < args.size(); ++i) {
        const auto id = WholeNumberValue(args[i]);
        if (!id) {
            ctx.Add("bonus", sheet, row, field, "\"" + text + "\": id \"" + args[i] + "\" is not a number");
            return std::nullopt;
        }
        b.ids.push_back(*id);
    }
    bool ok = true;
    // Records the fault and clears ok without returning, so the later checks still run. A type 2
    // string with calculation 1 and target 5, for instance, gets a finding for each.
    auto fail = [&](const std::string& message) {
        ctx.Add("bonus", sheet, row, field, "\"" + text + "\": " + message);
        ok = false;
    };
    if (b.calc != 1 && b.calc != 2) fail("the calculation must be 1 (add) or 2 (multiply)");
    if (b.type < 1 || b.type > 19) fail("unknown bonus type " + std::to_string(b.type));
    if (b.target < 0 || b.target > 7) fail("unknown target " + std::to_string(b.target));
    if (b.target != 0 && b.ids.empty()) fail("a target other than all buildings needs at least one id");
    if (MultiplyBonusTypes.count(b.type) && b.calc != 2)
        fail("bonus type " + std::to_string(b.type) + " is a factor and must multiply (calculation 2)");
    if (AddBonusTypes.count(b.type) && b.calc != 1)
        fail("bonus type " + std::to_string(b.type) + " adds up and must add (calculation 1)");
    if (b.calc == 2 && b.value <= 0) fail("a multiplying bonus needs a value above 0");
    // Comparing with this list demands exactly one id, -1; an empty list or an extra id fails.
    const std::vector<std::int64_t> none = {-1};
    switch (b.type) {
        // Target 0 covers all buildings, so its ids are not looked at; with target 1 each id must
        // be a building type.
        case 2:
        case 9:
        case 15:
            if (b.target != 0 && b.target != 1) fail("building bonuses take target 0 or 1 (Building)");
            for (auto id : b.ids)
                if (b.target == 1 && !IsBuildingTypeValue(id))
                    fail("id " + std::to_string(id) + " is no building type");
            break;
        case 3:
            if (b.target != 5 || b.ids != none) fail("ore coin bonuses are read as 3_5_-1");
            break;
        case 12:
        case 17:
            if (b.target != 7 || b.ids != none) fail("limit bonuses are read with target 7, id -1");
            break;
        case 14:
        case 19:
        case 16:
            if (b.target != 6 || b.ids != none) fail("cannon bonuses are read with target 6, id -1");
            break;
        // Types without a case are refused even inside the range 1 to 19, such as 4. One outside
        // the range gets this finding as well as the one for an unknown type.
        default:
            fail("no rule reads bonus type " + std::to_string(b.type) + ": it would have no effect");
    }
    if (!ok) return std::nullopt;
    return b;
}

// Takes the best level of each card and not the sum of its levels, since a card stands at one
// level at a time. Ladders of 0.1, 0.2, 0.3 and of 0.25 give 0.3 + 0.25 = 0.55. best starts at 0,
// so a card without this type, or with negative values only, adds nothing.
double CardBonusCap(const RuleContext& ctx, std::int64_t type) {
    double sum = 0;
    for (const json& r : ctx.Rows("Card_TbCardLevelUp")) {
        double best = 0;
        for (const json& e : Arr(r, "LevelInfo")) {
            const auto bonus = TypeAndValue(Str(e, "BonusEffect"));
            if (bonus && bonus->first == type) best = std::max(best, bonus->second);
        }
        sum += best;
    }
    return sum;
}

// With 2 at segment 1 and 3 at segment 3, segment 2 gives 2 * 2 = 4 and segment 3 gives (2 + 3) *
// 3 = 15. Segment 0 gives 0.
double DoorBonusAt(const json& levelUnit, std::int64_t type, std::int64_t segment) {
    double sum = 0;
    for (const json& e : Arr(levelUnit, "Effect")) {
        // Stopping at the first later entry relies on Effect being sorted by ascending Segment; an
        // earlier segment listed after it would be missed.
        if (Int(e, "Segment") > segment) break;
        const auto bonus = TypeAndValue(Str(e, "BonusEffect"));
        if (bonus && bonus->first == type) sum += bonus->second;
    }
    return segment >= 1 ? sum * static_cast<double>(segment) : 0;
}

void CheckBonuses(const ContentPackage& package, IssueList& issues) {
    RuleContext ctx(package, issues);
    const std::string cards = "Card_TbCardLevelUp";
    ctx.ForRows(cards, [&](const json& r, const std::string& row) {
        const json& ladder = Arr(r, "LevelInfo");
        for (std::size_t i = 0; i < ladder.size(); ++i) {
            const std::string field = Idx("LevelInfo", i);
            const std::string text = Str(ladder[i], "BonusEffect");
            // A card level may go without a bonus. Gate entries have no such exception and go to
            // ParseBonus in any case.
            if (text.empty()) continue;
            const auto bonus = ParseBonus(ctx, cards, row, field + ".BonusEffect", text);
            if (!bonus) continue;
            if (DoorBonusTypes.count(bonus->type))
                ctx.Add("bonus", cards, row, field + ".BonusEffect",
                        "a card bonus must not use a gate bonus type");
            if (ShownValueDiffers(bonus->value, Num(ladder[i], "BonusValue")))
                ctx.Add("bonus", cards, row, field + ".BonusValue",
                        "differs from the value of the bonus string");
        }
    });
    const std::string units = "Level_TbLevelUnit";
    ctx.ForRows(units, [&](const json& r, const std::string& row) {
        const json& effects = Arr(r, "Effect");
        for (std::size_t i = 0; i < effects.size(); ++i) {
            const std::string field = Idx("Effect", i);
            const auto bonus =
                ParseBonus(ctx, units, row, field + ".BonusEffect", Str(effects[i], "BonusEffect"));
            if (!bonus) continue;
            if (!DoorBonusTypes.count(bonus->type))
                ctx.Add("bonus", units, row, field + ".BonusEffect",
                        "a gate bonus uses a gate bonus type (9, 16-19)");
            if (ShownValueDiffers(bonus->value, Num(effects[i], "BonusValue")))
                ctx.Add("bonus", units, row, field + ".BonusValue",
                        "differs from the value of the bonus string");
        }
    });
    // Type 15 values are fractions, so 1 stands for 100%: two cards topping out at 0.5 each
    // already reach it.
    if (CardBonusCap(ctx, 15) >= 1)
        ctx.Add("bonus", cards, "", "BonusEffect", "work speed bonuses reach 100%: rounds of no time");
    // The cannon's cycle stays positive with every bonus at its height.
    const double spawnCap = CardBonusCap(ctx, 14);
    for (const LevelRef& level : ctx.Levels()) {
        // A level that lacks its unit row, cannon row or asset has no cycle to work out.
        if (level.unit == nullptr || level.mortar == nullptr || level.asset == nullptr) continue;
        const auto segments = static_cast<std::int64_t>(Arr(*level.asset, "Segments").size());
        const std::int64_t cd = Int(*level.mortar, "ZombieCd");
        if (cd <= 0 || segments == 0) continue;
        // Segments count from 0, so the last one is segments - 1, where the gate bonus is
        // multiplied by its largest number. With ZombieCd 60, card total 20, four segments and
        // gate values summing to 5, the cycle is 60 - 20 - 5 * 3 = 25.
        const double cycle = static_cast<double>(cd) - spawnCap - DoorBonusAt(*level.unit, 19, segments - 1);
        if (cycle <= 0)
            ctx.Add("bonus", "Building_TbMortar", ctx.LabelOf("Building_TbMortar", level.mortar), "ZombieCd",
                    "card and gate spawn-time bonuses bring the cannon's cycle to " +
                        std::to_string(static_cast<long long>(std::floor(cycle))) + " s or less");
    }
}

}  // namespace ore::contentcheck
