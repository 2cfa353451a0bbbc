#pragma once
// The "templates" rule family: every unit template that the sheets, the level assets and the rules name
// exists in the package, at the folder the game loads it from, with what the unit's class reads of it: a
// collider on the root (probes at cell centres find units by it) on the layer of its kind, the frame driver
// where the unit is ticked, and the named children of its kind (the turning model, the animator object with
// its event relay, the cannon's base and muzzle, a barrel's body as the first child, a mineshaft's two
// looks).
//
// Kinds come from where a key is named: miner models (TbZombieMould), item models (TbChestMould, TbPropMould,
// TbResourceType), building models (TbBuildingMould by type), the barrels and mineshafts the rules name, and
// the layout cells of each level asset by the unit type of their entry in the level's TbLevelUnit row (a cell
// whose entry is missing only needs its template to exist; the "levels" family reports the entry).
#include "tools/contentcheck/ContentPackage.hpp"
#include "tools/contentcheck/Issue.hpp"

namespace ore::contentcheck {

// Where unit templates live: miners under CharacterTemplates, all others under EnvironmentTemplates.
inline constexpr const char* CharacterTemplates =
    "Assets/MorvaneAssets/Packages/GamePlay/Characters/Prefabs/";
inline constexpr const char* EnvironmentTemplates =
    "Assets/MorvaneAssets/Packages/GamePlay/Environments/Prefabs/";

void CheckTemplates(const ContentPackage& package, IssueList& issues);

}  // namespace ore::contentcheck
