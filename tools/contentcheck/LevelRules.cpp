/*
 * Checks that levels can be played as laid out: the chapter list, the unit row of each level and
 * the cell grid of each segment. CheckLevels tests the chapters first, then runs CheckLevel for
 * each level that has both an asset and a unit row, and finally runs CheckLevelUnit over the whole
 * unit sheet. CheckLevel reads the segments into grids and notes where the cannon and the forge
 * stand, because the tests on segment switches need the finished grids. All findings and sheet
 * lookups go through one shared RuleContext.
 */
#include "platform/assets/AssetKey.hpp"
#include "tools/contentcheck/BonusRules.hpp"
#include "tools/contentcheck/RuleContext.hpp"
#include "tools/contentcheck/SheetRules.hpp"
#include "tools/contentcheck/TextRules.hpp"

#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

// Checks one unit row by itself, without any layout. The first loop tests each Info entry and
// collects ids by unit type; the tests that compare entries with each other come after it, so the
// order of the entries does not matter.
void CheckLevelUnit(RuleContext& ctx, const json& r, const std::string& row) {
    const std::string sheet = "Level_TbLevelUnit";
    std::set<std::int64_t> stones, buildingSubIds, shaftSubIds;
    std::map<std::int64_t, std::int64_t> stoneSubIds;  // stone unit id -> building id
    std::int64_t cannons = 0;
    for (const auto& [key, info] : Pairs(r, "Info")) {
        const std::string field = "Info[" + std::to_string(key) + "]";
        if (Int(*info, "UnitId") != key)
            ctx.Add("refs", sheet, row, field + ".UnitId", "must equal the entry's key");
        const std::int64_t type = Int(*info, "UnitType");
        const std::int64_t sub = Int(*info, "UnitSubId");
        const json& reward = Obj(*info, "Reward");
        // For these four types UnitSubId is a building id. The building's own Type must then fit
        // the unit type, which can only be tested once the building row is found.
        if ((type >= 101 && type <= 103) || type == 204) {
            const json* b = ctx.FindInt("Building_TbBuildingMould", "Id", sub);
            if (b == nullptr) {
                ctx.Add("refs", sheet, row, field + ".UnitSubId",
                        "no Building_TbBuildingMould row " + std::to_string(sub));
            } else {
                const std::int64_t bt = Int(*b, "Type");
                if (type == 101 && bt != 100)
                    ctx.Add("refs", sheet, row, field + ".UnitSubId",
                            "a cannon names a building of type 100");
                if (type == 102 && bt != 0)
                    ctx.Add("refs", sheet, row, field + ".UnitSubId", "a forge names a building of type 0");
                if ((type == 103 || type == 204) && (bt < 1 || bt > 40))
                    ctx.Add("refs", sheet, row, field + ".UnitSubId",
                            "a mineshaft names a building of a mineral type (1-40)");
            }
            // Buildings (100-200) set up the level's building states, one per building id.
            if (type != 204 && !buildingSubIds.insert(sub).second)
                ctx.Add("levels", sheet, row, field + ".UnitSubId",
                        "building " + std::to_string(sub) + " is used twice in the level");
        }
        if (type == 101) ++cannons;
        // A stone shares its building id with a mineshaft entry (103), as the loop over
        // stoneSubIds demands. That is why type 204 is left out of the test for buildings used
        // twice.
        if (type == 204) {
            stones.insert(key);
            stoneSubIds[key] = sub;
        }
        if (type == 103) shaftSubIds.insert(sub);
        if (type >= 201 && type <= 204 && Int(*info, "HP") <= 0)
            ctx.Add("levels", sheet, row, field + ".HP", "a minable unit needs hit points");
        if (type == 201)
            ctx.CheckReward(sheet, row, field + ".Reward", reward, OreLootKinds, true, "ore loot");
        if (type >= 202 && type <= 204) {
            static const KindSet chestOnly = {4};
            ctx.CheckReward(sheet, row, field + ".Reward", reward, chestOnly, false,
                            type == 204 ? "a mineshaft's launch reward" : "a chest or gate reward");
        }
    }
    if (cannons != 1) ctx.Add("levels", sheet, row, "Info", "a level needs exactly one cannon (101)");
    // For example, if stone 40 has UnitSubId 7, some entry of type 103 must also have UnitSubId 7.
    for (const auto& [stone, sub] : stoneSubIds)
        if (!shaftSubIds.count(sub))
            ctx.Add("levels", sheet, row, "Info[" + std::to_string(stone) + "].UnitSubId",
                    "the mineshaft this stone becomes needs a mineshaft entry (103) of building " +
                        std::to_string(sub) + " for its building state");
    // Stones and automation cards are matched in both directions: here each Automation key must be
    // a stone, and after the loop each stone must have been seen as a key.
    std::set<std::int64_t> automated;
    for (const auto& [key, card] : Pairs(r, "Automation")) {
        const std::string field = "Automation[" + std::to_string(key) + "]";
        automated.insert(key);
        if (!stones.count(key))
            ctx.Add("refs", sheet, row, field,
                    "unit " + std::to_string(key) + " is no mineshaft stone of the level");
        const std::int64_t id = Int(*card, "CardId");
        ctx.Ref(sheet, row, field + ".CardId", "Card_TbCardMould", "Id", id);
        // The card's level row is fetched as well as the card itself, because the length of its
        // LevelInfo bounds CardLv. With five entries the levels 1 to 5 are accepted.
        const json* ladder = ctx.FindInt("Card_TbCardLevelUp", "CardId", id);
        if (ladder == nullptr) {
            ctx.Add("refs", sheet, row, field + ".CardId", "no Card_TbCardLevelUp row " + std::to_string(id));
        } else {
            const std::int64_t lv = Int(*card, "CardLv");
            if (lv < 1 || lv > static_cast<std::int64_t>(Arr(*ladder, "LevelInfo").size()))
                ctx.Add("refs", sheet, row, field + ".CardLv", "beyond the card's levels");
        }
    }
    for (std::int64_t stone : stones)
        if (!automated.count(stone))
            ctx.Add("refs", sheet, row, "Automation",
                    "mineshaft stone " + std::to_string(stone) + " has no automation card");
    const json& effects = Arr(r, "Effect");
    // The lowest possible start value lets the first entry pass whatever its segment is. Equal
    // neighbours pass too, so 0, 0, 1 is in order.
    std::int64_t last = INT64_MIN;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const std::string field = Idx("Effect", i);
        const std::int64_t seg = Int(effects[i], "Segment");
        if (seg < last)
            ctx.Add("levels", sheet, row, field + ".Segment", "gate bonuses are listed by ascending segment");
        // This moves on even after an issue, so only the drop itself is reported: for 0, 3, 1, 2
        // the entry with 1 is named and the one with 2 passes.
        last = seg;
        ctx.CheckAtlas(sheet, row, field + ".BonusIcon", Obj(effects[i], "BonusIcon"), false);
    }
}

// Checks one level asset together with its unit row. An asset of the wrong type or without
// segments ends the check at once, since everything after it reads the segments. limitCap is added
// to the unit limit when the room needed after a segment switch is worked out.
void CheckLevel(RuleContext& ctx, const std::string& location, const json& asset, const json& unit,
                bool firstLevel, double limitCap) {
    if (!asset.is_object() || Str(asset, "$type") != "LevelData") {
        ctx.Add("levels", location, "", "$type", "not a LevelData asset");
        return;
    }
    const json& segments = Arr(asset, "Segments");
    if (segments.empty()) {
        ctx.Add("levels", location, "", "Segments", "a level needs at least one segment");
        return;
    }
    // The order of these tests matters: indexing a const object needs the member to exist, and
    // get<bool> throws on a value that is not a boolean.
    if (Has(asset, "HasCustomBounds") && asset["HasCustomBounds"].is_boolean() &&
        asset["HasCustomBounds"].get<bool>()) {
        const json& b = Obj(asset, "Bounds");
        if (Num(b, "x") > Num(b, "y"))
            ctx.Add("levels", location, "", "Bounds", "the minimum z is above the maximum");
    }
    std::map<std::int64_t, const json*> info;
    // Indexes the Info entries by unit id, so that each cell can find its unit. The pointers lead
    // into the unit row, which must outlive this map.
    for (const auto& [key, value] : Pairs(unit, "Info")) info[key] = value;
    const std::string unitRow = ctx.LabelOf("Level_TbLevelUnit", &unit);

    // Indexed by segment, row and column. Each segment adds exactly one grid, even an empty one
    // when its text does not parse, so a segment's number is also its index here.
    std::vector<std::vector<std::vector<std::string>>> grids;
    // Kept across all segments, so a unit placed in segment 0 and again in segment 2 counts as
    // placed twice.
    std::set<std::int64_t> placed;
    std::vector<std::pair<std::int64_t, std::int64_t>> carried;  // cells of the cannon and the forge
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const json& seg = segments[s];
        const std::string segRow = "segment " + std::to_string(s);
        const json& dist = Obj(seg, "m_Dist");
        if (Num(dist, "x") <= 0 || Num(dist, "y") <= 0)
            ctx.Add("levels", location, segRow, "m_Dist", "cell spacings must be above 0");
        const std::string tmpl = Str(seg, "m_Template");
        if (!tmpl.empty() && !plat::IsValidAssetKey(tmpl))
            ctx.Add("keys", location, segRow, "m_Template", "not a plain asset key");
        std::vector<std::vector<std::string>> grid;
        try {
            const json cells = json::parse(Str(seg, "s_Values"));
            // The flag gathers faults over the whole matrix, so a segment gets one issue for its
            // form, not one per bad cell.
            bool ok = cells.is_array();
            for (const json& line : cells) {
                ok = ok && line.is_array();
                std::vector<std::string> out;
                for (const json& c : line) {
                    ok = ok && c.is_string();
                    // A cell that is not text becomes an empty one, so the cells after it keep
                    // their column numbers. The loop below skips empty cells, as the form issue
                    // already covers them.
                    out.push_back(c.is_string() ? c.get<std::string>() : "");
                }
                grid.push_back(std::move(out));
            }
            if (!ok)
                ctx.Add("levels", location, segRow, "s_Values",
                        "the cells must be an array of rows of texts");
        } catch (const json::exception& e) {
            ctx.Add("levels", location, segRow, "s_Values", std::string("not valid JSON: ") + e.what());
        }
        bool wayOut = false;
        for (std::size_t r = 0; r < grid.size(); ++r) {
            for (std::size_t c = 0; c < grid[r].size(); ++c) {
                const std::string& text = grid[r][c];
                if (text.empty()) continue;
                const std::string where = segRow + " row " + std::to_string(r) + " col " + std::to_string(c);
                const auto comma = text.find(',');
                const std::string key = text.substr(0, comma);
                // A cell is "key,unitId": "12,7" gives key "12" and unit 7. Without a comma, or
                // when the part after it is not a whole number, there is no id and the cell is
                // reported, whatever its key is.
                const auto id = comma == std::string::npos
                                    ? std::nullopt
                                    : WholeNumberValue(std::string_view(text).substr(comma + 1));
                if (!id) {
                    ctx.Add("levels", location, where, "s_Values", "\"" + text + "\" is not \"key,unitId\"");
                    continue;
                }
                // Cells with these keys are not looked up as units. The two are not alike later
                // on: freeCell accepts key 0 as an empty cell but not key -1.
                if (key == "-1" || key == "0") continue;
                // There is no continue here, so the unit id is still checked when the key is bad.
                if (!plat::IsValidAssetKey(key))
                    ctx.Add("keys", location, where, "s_Values",
                            "\"" + key + "\" is not a plain template key");
                if (*id < 1) {
                    ctx.Add("levels", location, where, "s_Values",
                            "\"" + text + "\" names no unit (unit ids start at 1)");
                    continue;
                }
                const auto it = info.find(*id);
                if (it == info.end()) {
                    ctx.Add("levels", location, where, "s_Values",
                            "unit " + std::to_string(*id) + " has no entry in Level_TbLevelUnit " + unitRow);
                    continue;
                }
                const std::int64_t type = Int(*it->second, "UnitType");
                static const std::set<std::int64_t> placeable = {3,   7,   8,   9,   10,  11, 101,
                                                                 102, 103, 201, 202, 203, 204};
                if (!placeable.count(type))
                    ctx.Add("levels", location, where, "s_Values",
                            "unit type " + std::to_string(type) + " cannot stand in a layout");
                // Units of type 201 may fill many cells with the same id; any other unit may stand
                // in one cell of the level.
                if (type != 201 && !placed.insert(*id).second)
                    ctx.Add("levels", location, where, "s_Values",
                            "unit " + std::to_string(*id) + " is placed twice");
                // Either type is enough as a way out, and each segment needs its own.
                if (type == 202 || type == 203) wayOut = true;
                if (type == 101 || type == 102) {
                    if (s != 0)
                        ctx.Add("levels", location, where, "s_Values",
                                "the cannon and the forge start in segment 0");
                    // The row and column are kept without the segment, because a switch puts both
                    // units at the same place in the next grid.
                    carried.emplace_back(static_cast<std::int64_t>(r), static_cast<std::int64_t>(c));
                }
            }
        }
        if (!wayOut)
            ctx.Add("levels", location, segRow, "s_Values",
                    "the segment has no gate or level chest to leave it by");
        // The camera reset watches cell (segment, 4, 0).
        if (grid.size() <= 4 || grid[4].empty() || grid[4][0].empty())
            ctx.Add("levels", location, segRow, "s_Values",
                    "cell row 4 col 0 must exist (the camera watches it)");
        grids.push_back(std::move(grid));
    }
    // Tells whether a cell exists and starts with "0,". So "0,0" is free, while "-1,0", "10,5" and
    // "" are not. A cell outside the grid is not free either, so a segment that is too small fails
    // the tests below instead of being read out of range.
    auto freeCell = [&](std::size_t s, std::size_t r, std::size_t c) {
        if (r >= grids[s].size() || c >= grids[s][r].size()) return false;
        return grids[s][r][c].rfind("0,", 0) == 0;
    };
    if (firstLevel)
        for (std::size_t c : {2u, 3u})
            if (!freeCell(0, 5, c))
                ctx.Add("levels", location, "segment 0 row 5 col " + std::to_string(c), "s_Values",
                        "the tutorial drops miners here: it must be an empty cell");
    // A segment switch carries the cannon and the forge to their cells, and packs miners and barrels from
    // row 3, column 0, seven to a row, over whatever those cells held.
    const std::int64_t limit = ctx.Rows("Config_TbDataConfig").empty()
                                   ? 0
                                   : Int(ctx.Rows("Config_TbDataConfig")[0], "Zombie_Limit_Num");
    // Starts at 1 because no switch leads into segment 0.
    for (std::size_t s = 1; s < grids.size(); ++s) {
        const std::string segRow = "segment " + std::to_string(s);
        for (const auto& [r, c] : carried)
            if (!freeCell(s, static_cast<std::size_t>(r), static_cast<std::size_t>(c)))
                ctx.Add("levels", location,
                        segRow + " row " + std::to_string(r) + " col " + std::to_string(c), "s_Values",
                        "the carried cannon or forge lands here: it must be an empty cell");
        // The parts are added before rounding down, so their fractions count together. With a
        // limit of 10, a limitCap of 2.5 and a door bonus of 1, the sum 13.5 gives 13, plus 1
        // makes 14 units. The bonus is asked for s - 1, the segment before this one.
        const auto units =
            static_cast<std::int64_t>(std::floor(static_cast<double>(limit) + limitCap +
                                                 DoorBonusAt(unit, 17, static_cast<std::int64_t>(s) - 1))) +
            1;
        // Unit k takes row 3 + k / 7 and column k % 7: unit 9 lands in row 4, column 2, and 14
        // units fill rows 3 and 4 from column 0 to 6.
        for (std::int64_t k = 0; k < units; ++k) {
            const std::size_t r = static_cast<std::size_t>(3 + k / 7), c = static_cast<std::size_t>(k % 7);
            if (!freeCell(s, r, c)) {
                ctx.Add("levels", location,
                        segRow + " row " + std::to_string(r) + " col " + std::to_string(c), "s_Values",
                        "up to " + std::to_string(units) +
                            " carried miners and barrels are packed from row 3: "
                            "this must be an empty cell");
                // One blocked cell is enough to report; going on would repeat the issue for each
                // further cell of the same segment.
                break;
            }
        }
    }
    // Gate bonuses must name segments of the level.
    const json& effects = Arr(unit, "Effect");
    // This waits until here because the unit row alone does not tell how many segments the level
    // has. The issue names the unit row, not the asset, since that is where the number stands.
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (Int(effects[i], "Segment") < 0 ||
            Int(effects[i], "Segment") >= static_cast<std::int64_t>(segments.size()))
            ctx.Add("levels", "Level_TbLevelUnit", unitRow, Idx("Effect", i) + ".Segment",
                    "the level has " + std::to_string(segments.size()) + " segments");
}

}  // namespace

// Chapters are tested as groups of rows by play type, then level by level. The tests do not wait
// for each other, so one run can report faults in the chapter list, the layouts and the unit rows
// together.
void CheckLevels(const ContentPackage& package, IssueList& issues) {
    RuleContext ctx(package, issues);
    const std::string sheet = "Level_TbChapter";
    const auto chapters = ctx.Chapters();
    std::int64_t expected = 1;
    for (const auto& [type, rows] : chapters) {
        if (type != expected)
            ctx.Add(
                "levels", sheet, "", "PlayType",
                "chapters are play types 1, 2 ... without gaps; " + std::to_string(expected) + " is missing");
        // Counting goes on from the type just seen, so a gap is reported once: with types 1, 2 and
        // 4, only 3 is named as missing.
        expected = type + 1;
        if (rows.size() < 2)
            ctx.Add("levels", sheet, "", "PlayType",
                    "chapter of play type " + std::to_string(type) +
                        " needs at least two levels (a level index below 0 follows)");
        // The preview row is found by its Id, not by its PlayType: for play type 2 it is the row
        // with Id 2, whichever chapter that row belongs to.
        const json* preview = ctx.FindInt(sheet, "Id", type);
        if (preview == nullptr)
            ctx.Add("refs", sheet, "", "Id",
                    "the level-chest preview of chapter " + std::to_string(type) + " reads row " +
                        std::to_string(type));
        else if (Arr(*preview, "NextLevelPreview").empty())
            ctx.Add("levels", sheet, ctx.LabelOf(sheet, preview), "NextLevelPreview",
                    "the preview lists nothing");
    }
    // The loop above does not run on an empty chapter list, so that case is caught here.
    if (chapters.empty() || !chapters.count(1))
        ctx.Add("levels", sheet, "", "PlayType", "no chapter of play type 1");

    // The cap does not depend on the level, so it is worked out once for all of them.
    const double limitCap = CardBonusCap(ctx, 12);
    // A missing unit or mortar row is reported without ending the turn, so one level can raise
    // several issues here. The layout check needs both the asset and the unit row; the mortar row
    // is only tested for being there.
    for (const LevelRef& level : ctx.Levels()) {
        if (level.unit == nullptr)
            ctx.Add("refs", sheet, level.label, "",
                    "no Level_TbLevelUnit row GameLv " + std::to_string(level.index + 1));
        if (level.mortar == nullptr)
            ctx.Add("refs", sheet, level.label, "",
                    "no Building_TbMortar row " + std::to_string(level.index + 1));
        if (level.asset == nullptr) {
            ctx.Add("refs", sheet, level.label, "LevelAsset", "no level asset at \"" + level.location + "\"");
            continue;
        }
        if (level.unit != nullptr)
            CheckLevel(ctx, level.location, *level.asset, *level.unit, level.first, limitCap);
    }
    // Runs over the sheet and not over the levels, so a unit row that no level uses is checked
    // too, and a row shared by levels is checked once.
    ctx.ForRows("Level_TbLevelUnit",
                [&](const json& r, const std::string& row) { CheckLevelUnit(ctx, r, row); });
}

}  // namespace ore::contentcheck
