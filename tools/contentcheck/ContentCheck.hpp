#pragma once
// The content validator: every authoring rule the game's readers rely on, checked over a package's sheets,
// level assets and templates before the game ever loads them. The loader accepts much that later crashes or
// silently misbehaves (a dangling chest id, a band gap, a bonus string with the wrong calculation, a layout
// cell naming no unit), so these rules stand between the authored data and a broken run.
//
// The check runs every rule of AllRules() in order, the shape rule first (the others read the sheets as
// having passed it), and tags each finding with the rule that raised it. Each finding also carries its
// family, the kind of fault:
//   shape     the row and field shape the game's loader reads (SheetSchema.hpp)
//   keys      asset keys and locations named by data pass the platform's key test; icon atlases are written
//   in
//             the form their readers compose
//   refs      every id names a row: chests, scene rewards, drop groups, reward groups, props, cards,
//   buildings,
//             resource kinds, feature rows, level rows, level assets
//   required  the rows the code looks up by fixed id exist
//   bands     level, chapter and delivery-count bands cover everything they are looked up by
//   weights   weighted lists and counted groups can always draw
//   kinds     reward kinds allowed on each path (ore loot, chest drops, chest contents shown, capsules,
//   wheel,
//             store goods, rank rewards, prices)
//   amounts   amount texts by kind (big numbers, whole numbers, "count#level") and number ranges
//   bonus     bonus strings and what every bonus together does to the cannon cycle and the work speed
//   calls     condition and event call strings
//   levels    chapters, level rows, level assets and their layouts (also LevelFileRules.hpp)
//   units     miners, summons, building ranks and prices, cards
//   config    the constants' sanity and the offers' limits
//   templates the unit templates the data names (TemplateRules.hpp)
#include "tools/contentcheck/ContentPackage.hpp"
#include "tools/contentcheck/Issue.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace ore::contentcheck {

struct Rule {
    std::string_view name;  // what findings are tagged with ("shape", "rewards", "templates")
    void (*check)(const ContentPackage& package, IssueList& issues);
};

// Every rule of the check, in the order it runs them.
const std::vector<Rule>& AllRules();

IssueList Check(const ContentPackage& package);
IssueList CheckDirectory(const std::filesystem::path& packageDir);

}  // namespace ore::contentcheck
