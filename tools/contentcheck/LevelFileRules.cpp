/*
 * Checks the build of the level files against the chapter and level unit sheets. Run walks the
 * chapter rows in sheet order, derives each level's number from that order, finds the unit row
 * with that number and hands it with the asset to Check. Check goes through the segments once,
 * testing indices and row lengths while it counts the cannon's cells, and judges that count at the
 * end. Input that cannot be read is mostly passed over here, since other rules report it.
 */
#include "tools/contentcheck/LevelFileRules.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ore::contentcheck {
namespace {

using nlohmann::json;

// Gives no value when o is not an object, or the member is absent or not an integer; a number
// written as 3.0 counts as not an integer. Comparing the empty result with a number is simply
// false, which the callers rely on.
std::optional<std::int64_t> WholeMember(const json& o, const char* key) {
    if (!o.is_object()) return std::nullopt;
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

std::string TextMember(const json& o, const char* key) {
    if (!o.is_object()) return {};
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The unit ids of the cannon entries (type 101) of a TbLevelUnit row.
std::set<std::int64_t> CannonIds(const json& levelUnit) {
    std::set<std::int64_t> ids;
    const auto info = levelUnit.is_object() ? levelUnit.find("Info") : levelUnit.end();
    if (info == levelUnit.end() || !info->is_array()) return ids;
    for (const json& pair : *info) {
        // Info is a list of [unit id, entry] pairs; a pair of another form is skipped.
        if (!pair.is_array() || pair.size() < 2 || !pair[0].is_number_integer()) continue;
        if (WholeMember(pair[1], "UnitType") == 101) ids.insert(pair[0].get<std::int64_t>());
    }
    return ids;
}

class LevelFiles {
public:
    LevelFiles(const ContentPackage& package, IssueList& issues) : package_(package), issues_(issues) {}

    void Run() {
        const json* chapters = Sheet("Level_TbChapter");
        const json* units = Sheet("Level_TbLevelUnit");
        if (chapters == nullptr) return;                   // the shape rules report the missing sheet
        std::map<std::int64_t, std::int64_t> levelsSoFar;  // play type -> levels listed so far
        std::set<std::string> checked;
        for (const json& chapter : *chapters) {
            const auto playType = WholeMember(chapter, "PlayType");
            if (!playType) continue;
            // Levels are numbered per play type: rows with play types 1, 1, 2 get the numbers 1,
            // 2, 1. The count goes up before the asset is looked up, so a row whose asset is
            // missing does not shift the numbers of later levels.
            const std::int64_t gameLv = ++levelsSoFar[*playType];
            const std::string location = TextMember(chapter, "LevelAsset");
            const auto asset = package_.assets.find(location);
            // An asset named by several chapter rows is checked once, with the unit row of the
            // first of them.
            if (asset == package_.assets.end() || !checked.insert(location).second) continue;
            const json* unit = nullptr;
            if (units != nullptr) {
                for (const json& row : *units)
                    if (WholeMember(row, "GameLv") == gameLv) unit = &row;
            }
            Check(location, asset->second, unit);
        }
    }

private:
    const json* Sheet(const char* name) const {
        const auto it = package_.sheets.find(name);
        return it != package_.sheets.end() && it->second.is_array() ? &it->second : nullptr;
    }

    void Add(const std::string& location, const std::string& row, const std::string& field,
             const std::string& what) {
        issues_.Add("levels", location, row, field, what);
    }

    // unit may be null; the index and row length tests still run then, and only the cannon test is
    // left out.
    void Check(const std::string& location, const json& asset, const json* unit) {
        const auto segmentsIt = asset.is_object() ? asset.find("Segments") : asset.end();
        if (segmentsIt == asset.end() || !segmentsIt->is_array()) return;  // reported with the level rules
        const json& segments = *segmentsIt;
        const std::set<std::int64_t> cannons = unit != nullptr ? CannonIds(*unit) : std::set<std::int64_t>();
        std::map<std::int64_t, std::size_t> indices;  // m_SegmentIndex -> first position
        std::optional<std::size_t> width;             // the row length of segment 0
        int cannonCells = 0;
        for (std::size_t s = 0; s < segments.size(); ++s) {
            const json& segment = segments[s];
            const std::string segRow = "segment " + std::to_string(s);
            const auto index = WholeMember(segment, "m_SegmentIndex");
            // At most one of the three index issues is raised per segment. With the indices 0, 2,
            // 2, segment 1 is reported for differing from its position and segment 2 for sharing
            // its index with segment 1.
            if (!index) {
                Add(location, segRow, "m_SegmentIndex", "a segment needs its whole-number index");
            } else if (auto [it, added] = indices.emplace(*index, s); !added) {
                Add(location, segRow, "m_SegmentIndex",
                    "index " + std::to_string(*index) + " is also segment " + std::to_string(it->second) +
                        "'s");
            } else if (*index != static_cast<std::int64_t>(s)) {
                Add(location, segRow, "m_SegmentIndex",
                    "index " + std::to_string(*index) + " differs from the segment's position " +
                        std::to_string(s));
            }
            // With exceptions turned off, text that does not parse gives a discarded value, which
            // is not an array and so is skipped below.
            const json rows = json::parse(TextMember(segment, "s_Values"), nullptr, false);
            if (!rows.is_array()) continue;  // the level rules report a matrix that does not parse
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (!rows[r].is_array()) continue;
                const std::size_t length = rows[r].size();
                // The first readable row of the level sets the width. If segment 0 has none, a
                // later segment sets it.
                if (!width) width = length;
                if (length != *width) {
                    Add(location, segRow + " row " + std::to_string(r), "s_Values",
                        "the row has " + std::to_string(length) + " cells, the level's rows have " +
                            std::to_string(*width));
                }
                for (const json& cell : rows[r]) {
                    if (!cell.is_string()) continue;
                    const std::string text = cell.get<std::string>();
                    const auto comma = text.find(',');
                    if (comma == std::string::npos) continue;
                    std::int64_t id = 0;
                    try {
                        id = std::stoll(text.substr(comma + 1));
                    } catch (const std::exception&) {
                        continue;  // the level rules report the cell
                    }
                    // A cell "12,7" holds unit 7. Cannon cells are counted in segment 0 only, over
                    // all cannon ids of the unit row together.
                    if (s == 0 && cannons.count(id)) ++cannonCells;
                }
            }
        }
        // Without a cannon entry there is nothing to look for, so the layout is not blamed for it.
        if (unit != nullptr && !cannons.empty() && cannonCells != 1) {
            Add(location, "segment 0", "s_Values",
                cannonCells == 0
                    ? "the level's cannon (unit " + std::to_string(*cannons.begin()) +
                          ") stands nowhere in segment 0"
                    : "the level's cannon stands in segment 0 " + std::to_string(cannonCells) + " times");
        }
    }

    const ContentPackage& package_;
    IssueList& issues_;
};

}  // namespace

void CheckLevelFiles(const ContentPackage& package, IssueList& issues) {
    LevelFiles(package, issues).Run();
}

}  // namespace ore::contentcheck
