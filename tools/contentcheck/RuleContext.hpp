#pragma once
// What the sheet rules share: the package being checked, the list the findings go to, tolerant readers of the
// parsed sheets (a wrong JSON kind reads as the fallback; the shape check reports it) and the value checks
// that several rules apply the same way: a reward on a path (kind allowed there, rows it names, amount text),
// a drawn entry with its number range, a weighted list, an icon atlas, a reference to another sheet's row.
// Chapters and levels are resolved here as the game resolves them: a level's index within its chapter, plus
// 1, picks its TbLevelUnit and TbMortar rows.
#include "tools/contentcheck/ContentPackage.hpp"
#include "tools/contentcheck/Issue.hpp"
#include "tools/contentcheck/SheetSchema.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ore::contentcheck {

using KindSet = std::set<std::int64_t>;

// Reward kinds (ResourceItem values) allowed on each path, by what the path does with them.
inline const KindSet OreLootKinds = {1, 2, 4, 6};    // dropped as a pick-up, then picked
inline const KindSet ChestDropKinds = {1, 2, 5, 6};  // revealed one by one, then applied
inline const KindSet ShownContentKinds = {6};        // chest contents lists show items only
inline const KindSet CapsuleKinds = {1, 2, 3, 6, 9, 10, 11, 12, 13, 14};  // become the content of a barrel
inline const KindSet WheelKinds = {1,  2,  3, 6,
                                   10, 12, 13};  // collected after the miner variants apply; with an icon
inline const KindSet StoreKinds = {1, 2, 4, 5, 6, 17, 18, 19};  // granted without a miner template
inline const KindSet RankRewardKinds = {1, 2, 4, 5, 6, 17};
inline const KindSet ChestOnlyKinds = {4};
inline const KindSet MinerKinds = {3, 10, 12, 13};
inline const KindSet BigNumberKinds = {1, 2, 9, 17};

// Building type values a bonus may name: -1 (none), the coin buildings 0-40 and the cannon 100.
bool IsBuildingTypeValue(std::int64_t v);

// Field access that never throws.
std::int64_t Int(const nlohmann::json& o, const char* key, std::int64_t fallback = 0);
double Num(const nlohmann::json& o, const char* key, double fallback = 0);
std::string Str(const nlohmann::json& o, const char* key);
bool Has(const nlohmann::json& o, const char* key);
const nlohmann::json& Obj(const nlohmann::json& o, const char* key);
const nlohmann::json& Arr(const nlohmann::json& o, const char* key);
// The (key, object) pairs of a map field.
std::vector<std::pair<std::int64_t, const nlohmann::json*>> Pairs(const nlohmann::json& o, const char* key);
// "base[i]"
std::string Idx(const std::string& base, std::size_t i);

// One level as the game finds it from its chapter row.
struct LevelRef {
    const nlohmann::json* chapterRow;
    std::string label;             // the chapter row's label
    std::int64_t index;            // the level's index within its chapter
    bool first;                    // the first level of the first chapter (the tutorial's)
    const nlohmann::json* unit;    // its Level_TbLevelUnit row, or nullptr
    const nlohmann::json* mortar;  // its Building_TbMortar row, or nullptr
    std::string location;          // the level asset's location
    const nlohmann::json* asset;   // the level asset, or nullptr
};

class RuleContext {
public:
    RuleContext(const ContentPackage& package, IssueList& issues) : m_Package(package), m_Issues(issues) {}

    const ContentPackage& Package() const { return m_Package; }

    const nlohmann::json& Rows(const std::string& sheet) const;
    std::string Label(const std::string& sheet, std::size_t i) const;
    // The label of a row found by pointer.
    std::string LabelOf(const std::string& sheet, const nlohmann::json* row) const;
    // Calls f(row, label) for every object row of a sheet.
    void ForRows(const std::string& sheet,
                 const std::function<void(const nlohmann::json&, const std::string&)>& f) const;
    const nlohmann::json* FindInt(const std::string& sheet, const char* key, std::int64_t value) const;
    const nlohmann::json* FindText(const std::string& sheet, const char* key, const std::string& value) const;

    void Add(const char* family, const std::string& sheet, const std::string& row, const std::string& field,
             const std::string& message);
    // A "refs" finding unless `target` has a row whose `key` is `id`.
    void Ref(const std::string& sheet, const std::string& row, const std::string& field,
             const std::string& target, const char* key, std::int64_t id);

    // The amount text of a reward of `kind`.
    void CheckAmount(const std::string& sheet, const std::string& row, const std::string& field,
                     std::int64_t kind, const std::string& num);
    // A CommonReward: kind on the path, its row in TbResourceType, its sub-type reference and its amount.
    void CheckReward(const std::string& sheet, const std::string& row, const std::string& field,
                     const nlohmann::json& reward, const KindSet& allowed, bool allowNone, const char* path);
    void CheckKindRefs(const std::string& sheet, const std::string& row, const std::string& field,
                       std::int64_t kind, std::int64_t sub, const char* subName);
    // A drawn entry (RewardDrop or RandomCommonReward): kind, references and the number range.
    void CheckDrawn(const std::string& sheet, const std::string& row, const std::string& field,
                    const nlohmann::json& item, const KindSet& allowed, const char* path);
    void CheckWeights(const std::string& sheet, const std::string& row, const std::string& field,
                      const nlohmann::json& list);
    // An icon atlas named by its bare name (readers compose the location) or by its full location.
    void CheckAtlas(const std::string& sheet, const std::string& row, const std::string& field,
                    const nlohmann::json& iconRes, bool bare);

    // Chapter rows by play type, in sheet order.
    std::map<std::int64_t, std::vector<const nlohmann::json*>> Chapters() const;
    std::int64_t ChapterCount() const;
    // The most levels any chapter has.
    std::int64_t MaxLevels() const;
    std::vector<LevelRef> Levels() const;

private:
    const ContentPackage& m_Package;
    IssueList& m_Issues;
};

}  // namespace ore::contentcheck
