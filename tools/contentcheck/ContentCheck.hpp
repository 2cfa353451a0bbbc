#pragma once
// The content validator: every authoring rule the game's readers rely on, checked over a package's sheets and
// level assets before the game ever loads them. The loader accepts much that later crashes or silently misbehaves
// (a dangling chest id, a band gap, a bonus string with the wrong calculation, a layout cell naming no unit), so
// these rules stand between the authored data and a broken run.
//
// Rule families (the `family` of each Issue):
//   shape    sheets are arrays of row objects with every required field of the right JSON kind, whole numbers in
//            range, map pairs, unique keys, rows sorted by key, one row in the constants sheet
//   keys     asset keys and locations named by data are plain keys (letters, digits, "_", ".", "/", "-";
//            no "..", no absolute path); icon atlases in the form their readers compose
//   refs     every id names a row: chests, scene rewards, drop groups, reward groups, props, cards, buildings,
//            resource kinds, feature rows, level rows, level assets
//   required the rows the code looks up by fixed id exist (goods ids, feature ids 7 9 16, popup "OffLineProfit",
//            resource kinds 1-19, the counted props)
//   bands    wheel bands cover every level, shop-chest bands cover every chapter with slots numbered by position,
//            capsule steps cover every delivery count from 0 on
//   weights  weighted lists and counted groups can always draw
//   kinds    reward kinds allowed on each path (ore loot, chest drops, chest contents shown, capsules, wheel,
//            store goods, rank rewards, prices)
//   amounts  amount texts by kind (big-number text, whole numbers, "count#level") and number ranges
//   bonus    bonus strings: arguments, calculation per bonus type, the keys the effects read, door types,
//            shown values, and the cannon cycle and work speed staying positive with every bonus applied
//   calls    condition and event call strings: syntax, known function names, argument counts, events that carry
//            a position where a grant flies from it
//   levels   chapters of at least two levels, level rows per level, level assets, layout cells against the
//            level's units, automation per mineshaft stone, one cannon, a way out of every segment, cells the
//            segment switch and the tutorial use; the level files' rows, segment indices and cannon
//            (LevelFileRules.hpp)
//   units    miners one per level in order with merges to the next, summon steps, building ranks and upgrade
//            prices, card ladders
//   config   the constants' sanity rules
//   templates every unit template the data names exists with the collider, layer and children of its kind
//            (TemplateRules.hpp)
#include "tools/contentcheck/ContentPackage.hpp"
#include "tools/contentcheck/Issue.hpp"

#include <filesystem>

namespace ore::contentcheck {

IssueList Check(const ContentPackage& package);
IssueList CheckDirectory(const std::filesystem::path& packageDir);

}  // namespace ore::contentcheck
