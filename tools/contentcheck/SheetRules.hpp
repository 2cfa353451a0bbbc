#pragma once
// The rules over the sheets, one function per rule, each reporting every fault it finds through the list (the
// family of each finding says what kind of fault it is: shape, keys, refs, required, bands, weights, kinds,
// amounts, bonus, calls, levels, units, config). The shape rule (SheetSchema.hpp) runs first; these read the
// sheets as having passed it and never throw on content that did not.
#include "tools/contentcheck/ContentPackage.hpp"
#include "tools/contentcheck/Issue.hpp"

namespace ore::contentcheck {

// The constants' sanity: limits at least 1, durations that divide above 0, minimums below maximums, the piggy
// bank's mark within its capacity, a new level's gold paying for the first summon.
void CheckConstants(const ContentPackage& package, IssueList& issues);

// The rows the code looks up by fixed id exist: every goods id the store and offers name, the feature rows
// 1-20 (unlock widgets may name any), the offline popup "OffLineProfit", resource kinds 1-19, the counted
// props, and at least one row in the sheets that are read by position.
void CheckRequiredRows(const ContentPackage& package, IssueList& issues);

// Reward definitions: chests, scene rewards, drop groups and counted reward groups name existing rows, draw
// from non-empty weighted lists that can always draw, hold only the reward kinds their path can give (each
// counted group checked against every path that uses it), with amounts their kind reads and draw counters of
// their own.
void CheckRewards(const ContentPackage& package, IssueList& issues);

// Store goods: known goods types, prices in gems or money, rewards the store can grant with their amounts,
// icon atlases by bare name, cell templates for the offers that are listed by one, and what each offer cell
// shows.
void CheckStore(const ContentPackage& package, IssueList& issues);

// Bands: wheel bands cover every level and draw from at most eight distinct sectors, shop-chest bands cover
// every chapter with the same slots numbered by position, capsule steps cover every delivery count from 0 on.
void CheckBands(const ContentPackage& package, IssueList& issues);

// Feature rows, popups and the piggy bank: their condition and event call strings as the game's function
// catalogue takes them (a popup listens to an event, never a condition; a grant that flies needs an event
// raised with a position; numeric arguments written as they are raised), icons, panels and gems.
void CheckFeatures(const ContentPackage& package, IssueList& issues);

// Bonus strings of card ladders and gates (BonusRules.hpp).
void CheckBonuses(const ContentPackage& package, IssueList& issues);

// Units: miners one per level in order, each merging into the next, summon steps within the miners, building
// ranks in order with prices up to the top rank, cards with their ladders, frames and tags, upgrade costs
// paid in items, and a cannon cycle that is never 0.
void CheckUnits(const ContentPackage& package, IssueList& issues);

// Chapters and levels: play types 1, 2 ... each of at least two levels with a preview row, a level row and
// level asset per level, layout cells naming units of the level that may stand there, once each, one cannon,
// automation per mineshaft stone, a way out of every segment, the cells the tutorial and the segment switch
// use left free, and gate bonuses in order on segments of the level.
void CheckLevels(const ContentPackage& package, IssueList& issues);

}  // namespace ore::contentcheck
