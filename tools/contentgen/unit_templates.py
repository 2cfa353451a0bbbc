#!/usr/bin/env python3
"""Writes the object templates of the mine's units into the default package.

One template per key the level assets and the sheets name (README.md, "Template keys the data names"): miners
under Assets/MorvaneAssets/Packages/GamePlay/Characters/Prefabs/, every other unit under .../Environments/Prefabs/.
Each template is the unit's object tree as the world reads it: the root on its layer with a collider covering
the unit's footprint (1x1, 3x3, or a 5x1 gate lying across five columns), the frame driver where the unit is
ticked, and the named children its class reads (the model that turns, the animator object with its event relay,
the cannon's base and muzzle, a barrel's body as its first child, a mineshaft's two looks). The unit classes and
their world-space widgets add their own components to these trees as they are built.

To give a kind's units a component of their class, add it to ROOT_COMPONENTS under the kind (the root is where
the grid and the probes look for the unit's interfaces), or add a child in the kind's function below.

Run it from anywhere; it rewrites the template files. The output is committed; tools/contentcheck checks that every
key the data names has its template with the children its kind needs (TemplateRules.cpp). Standard library only.
"""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PACKAGE = os.path.join(ROOT, "content", "packages", "DefaultPackage")
CHARACTERS = "Assets/MorvaneAssets/Packages/GamePlay/Characters/Prefabs/"
ENVIRONMENTS = "Assets/MorvaneAssets/Packages/GamePlay/Environments/Prefabs/"

# Collider footprints (x by z), leaving a margin so that a probe of radius 0.4 at a neighbouring centre misses.
ONE = [0.8, 1.0, 0.8]
THREE = [2.8, 1.0, 2.8]
GATE = [4.8, 1.0, 0.8]


# Components on the root object of every template of a kind, after the collider and the frame driver, as
# documents of the component registry ({"$type": "ClassName", "field": value, ...}).
MINERALS_MASK = 1 << 9  # the Minerals layer (world/WorldLayers.hpp)
MINER_CONTROLLER = "Assets/MorvaneAssets/Packages/GamePlay/Characters/Animations/Miner.asset"

ROOT_COMPONENTS = {
    "miner": [{"$type": "BaseMinerUnit", "_Avatar": "Avatar", "_Animator": "Avatar/Animator",
               "_CharacterUI": "LevelUI", "_MineralMask": MINERALS_MASK, "_FBMinings": ["Hit"]}],
    "ore": [{"$type": "SimpleOre", "_MineralUI": "MineralUI", "_FBDeath": "Death"}],
    "stone": [{"$type": "UnitFeedbacks", "_Feedbacks": ["Death"]}],
    "chest": [{"$type": "BaseChest", "_MineralUI": "MineralUI", "_ChestInGameUI": "ChestUI",
               "_NextMineUI": "NextMineUI", "_Avatar": "Avatar", "_Animator": "Avatar/Animator",
               "_Feedbacks": ["Ready", "Open"], "_ReadyFB": "Ready", "_OpenFB": "Open"}],
    "gate": [{"$type": "UnitFeedbacks", "_Feedbacks": ["Ready", "Open"], "_AnimBindings": ["Avatar/Animator"]},
             {"$type": "SimpleMineGate", "_MineralUI": "MineralUI", "_NextMineUI": "NextMineUI",
              "_GateChestInGameUI": "GateUI", "_Avatar": "Avatar", "_Animator": "Avatar/Animator",
              "_ReadyFB": "Ready", "_OpenFB": "Open"}],
    "cannon": [],
    "forge": [],
    "mineshaft": [],
    "barrel": [],
    "item": [],
}


def node(name, children=(), components=(), layer=None, position=None):
    n = {"name": name}
    if layer:
        n["layer"] = layer
    if position:
        n["transform"] = {"position": position}
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


# What each unit looks like: a sprite of the unit atlas (content/art/UnitAtlas) on its visual child, standing
# upright towards the camera, sized in cells (one cell is 1 x 1), its pivot (0..1 of the picture) on the unit's
# position. The pivot sits above the picture's foot so that a building's picture covers its footprint's near rows.
ATLAS = "Assets/MorvaneAssets/Packages/Arts/Atlas/UnitAtlas.png/"
BIG = (0.5, 0.32)


def sprite(name, size, pivot=(0.5, 0.2), flip=False):
    s = {"$type": "SpriteRenderer", "sprite": ATLAS + name, "mode": 0, "size": list(size), "pivot": list(pivot)}
    if flip:
        s["flipX"] = True
    return s


ITEM_LOOKS = {
    "DropCoin_1x1": ("drop_coin", (0.6, 0.6)),
    "DropGem_1x1": ("drop_gem", (0.6, 0.6)),
    "DropElixir_Green_1x1": ("drop_elixir_green", (0.55, 0.64)),
    "DropElixir_Blue_1x1": ("drop_elixir_blue", (0.55, 0.64)),
    "DropItem_1x1": ("drop_item", (0.6, 0.6)),
    "ItemChest_Wood_1x1": ("chest_wood", (0.8, 0.72)),
    "ItemChest_Iron_1x1": ("chest_iron", (0.8, 0.72)),
    "ItemChest_Gold_1x1": ("chest_gold", (0.8, 0.72)),
    "ItemChest_Gate_1x1": ("chest_gate", (0.8, 0.72)),
    "ItemChest_Mineshaft_1x1": ("chest_mineshaft", (0.8, 0.72)),
}


def animator(name="Animator", layer=None):
    # The object that plays the unit's clips; clip events reach the unit through its relay.
    return node(name, components=[{"$type": "UnitAnimEvent"}], layer=layer)


def unit(kind, key, layer, size, children, ticks=None, sphere=None, own=()):
    collider = {"$type": "SphereCollider", "radius": sphere} if sphere else {"$type": "BoxCollider", "size": size}
    components = [collider]
    if ticks is not None:
        components.append({"$type": "Updatable", "UpdateLmt": ticks})
    components += ROOT_COMPONENTS[kind] + list(own)
    return node(key, children, components, layer=layer)


def feedback(name, seconds, ends_unit=False, floating=False):
    # A named effect; `ends_unit`: the unit's object goes when it completes (the death of an item).
    player = {"$type": "FeedbackPlayer", "duration": seconds}
    if ends_unit:
        player["destroyOnComplete"] = "."
    if floating:
        player["hasFloatingText"] = True
    return node(name, components=[player])


def widget(name, component, children=(), fields=None, own=()):
    # A world-space widget template inside the unit's tree: inactive until the unit clones it (in place, so it
    # needs no canvas). `own`: components before the widget's (a button it taps through).
    doc = node(name, children, list(own) + [dict({"$type": component, "RootMode": 2}, **(fields or {}))])
    doc["active"] = False
    return doc


def mineral_widget(component):
    looks = [node("Static"), node("Dynamic")]
    return widget("MineralUI", component, looks, {"_Static": "MineralUI/Static", "_Dynamic": "MineralUI/Dynamic"})


# An item's effects: its death ("Pick"), the silent death of a declined express barrel, the floating amount.
ITEM_FEEDBACKS = ["Pick", "PickSilent", "FloatingText"]


def item_effects():
    return [feedback("Pick", 0.35, ends_unit=True), feedback("PickSilent", 0.05, ends_unit=True),
            feedback("FloatingText", 0.8, floating=True)]


def pickup(cls, animator_path, extra=None):
    c = {"$type": cls, "_Animator": animator_path, "_Feedbacks": ITEM_FEEDBACKS, "_PickFB": "Pick",
         "_PickFBNoSound": "PickSilent", "_FloatingTxtFB": "FloatingText"}
    c.update(extra or {})
    return c


# The item class of each item template key (elixirs and the other props are prop items).
ITEM_CLASSES = {"DropCoin_1x1": "DropCoin", "DropGem_1x1": "DropRuby", "DropElixir_Green_1x1": "DropElexir",
                "DropElixir_Blue_1x1": "DropElexir", "DropItem_1x1": "DropElexir"}


def miner(level):
    key = "Miner_Lv%02d" % level
    look = sprite("miner_band%d" % ((level - 1) // 3 + 1), (0.9, 1.24), (0.5, 0.15))
    model = node("Animator", components=[{"$type": "Animator", "controller": MINER_CONTROLLER},
                                         {"$type": "UnitAnimEvent"}], layer="Characters")
    avatar = node("Avatar", [model], [look], layer="Characters")
    children = [avatar, feedback("Hit", 0.3), widget("LevelUI", "CharacterUI")]
    return CHARACTERS, unit("miner", key, "Characters", None, children, ticks=1, sphere=0.35)


def ore(key):
    look = sprite("ore_" + key.split("_")[1].lower(), (1.0, 1.0), (0.5, 0.22))
    children = [node("Avatar", components=[look], layer="Minerals"), feedback("Death", 0.5),
                mineral_widget("MineralUI")]
    return ENVIRONMENTS, unit("ore", key, "Minerals", ONE, children, ticks=5)


def stone(key):
    facing = 0 if key.startswith("MineshaftStoneR") else 1  # SimpleMineStone::Direction: Right 0, Left 1
    own = {"$type": "SimpleMineStone", "_MineralUI": "MineralUI", "_ShaftInGameUI": "ShaftUI",
           "_FBDeath": "Death", "_Direction": facing}
    looks = [node("Dynamic")]
    look = sprite("mineshaft_stone", (3.0, 2.6), BIG, flip=key.startswith("MineshaftStoneL"))
    children = [node("Avatar", components=[look], layer="Minerals"), feedback("Death", 0.5),
                widget("MineralUI", "MineStoneUI", looks, {"_Dynamic": "MineralUI/Dynamic"}),
                widget("ShaftUI", "ShaftInGameUI")]
    doc = unit("stone", key, "Minerals", THREE, children, ticks=5)
    doc["components"].append(own)
    return ENVIRONMENTS, doc


def next_mine_widget(segment_switch, height):
    # The button a broken gate or chest shows: a tap opens the gate preview (with its activate button) or the
    # level's checklist. Its look stands above the unit's picture.
    look = node("Look", components=[sprite("next_mine_button", (1.1, 0.8), (0.5, 0.0))],
                position=[0, height, 0], layer="Minerals")
    return widget("NextMineUI", "NextMineUI", [look],
                  {"_IsSegmentSwitch": segment_switch, "_BtnAction": "NextMineUI"}, own=[{"$type": "Button"}])


def chest(key):
    look = sprite("level_chest", (2.8, 2.5), BIG)
    children = [node("Avatar", [animator()], [look], layer="Minerals"), feedback("Ready", 0.5),
                feedback("Open", 1.0), mineral_widget("MineralUI"),
                widget("ChestUI", "ChestInGameUI", fields={"_BtnAction": "ChestUI"}, own=[{"$type": "Button"}]),
                next_mine_widget(False, 1.8)]
    return ENVIRONMENTS, unit("chest", key, "Minerals", THREE, children, ticks=5)


def gate(key):
    look = sprite("mine_gate", (5.0, 1.8), (0.5, 0.3))
    children = [node("Avatar", [animator()], [look], layer="Minerals"), feedback("Ready", 0.5),
                feedback("Open", 1.0), mineral_widget("MineralUI"),
                widget("GateUI", "GateChestInGameUI", fields={"_BtnAction": "GateUI"}, own=[{"$type": "Button"}]),
                next_mine_widget(True, 1.4)]
    return ENVIRONMENTS, unit("gate", key, "Minerals", GATE, children, ticks=1)


def cannon(key):
    look = sprite("cannon", (2.8, 2.66), BIG)
    base = node("CannonBase", [animator(), node("ShootPoint", position=[0, 0.8, 0.6])], [look], layer="Buildings")
    fake = dict(node("FakeBarrel"), active=False)  # shown in the muzzle for a moment before a barrel leaves
    cls = {"$type": "JetCannon", "_Animator": "CannonBase/Animator", "_CannonBase": "CannonBase",
           "_FakeTemplate": "FakeBarrel", "_ShootPoint": "CannonBase/ShootPoint", "_Feedbacks": ["Fire"],
           "_FireFB": "Fire"}
    return ENVIRONMENTS, unit("cannon", key, "Buildings", THREE, [base, fake, feedback("Fire", 0.3)], ticks=1,
                              own=[cls])


def forge(key):
    look = sprite("coin_forge", (2.8, 2.8), BIG)
    return ENVIRONMENTS, unit("forge", key, "Buildings", THREE, [node("Avatar", [animator()], [look], layer="Buildings")], ticks=1)


def mineshaft(key):
    look = sprite("mineshaft", (2.8, 3.08), BIG, flip=key.startswith("MineshaftR"))
    looks = [node("Avatar", [animator()], [look], layer="Buildings"), node("NoAutoState"), node("AutoState")]
    return ENVIRONMENTS, unit("mineshaft", key, "Buildings", THREE, looks, ticks=1)


def barrel(key):
    # The body is the first child: it flies from the muzzle while the root already stands on the landing cell.
    look = sprite("barrel_green" if "Green" in key else "barrel_normal", (0.75, 0.9), (0.5, 0.15))
    body = node("Body", [animator()], [look], layer="PickUps")
    cls = pickup("Barrel", "Body/Animator", {"_PickEffectApplyDelay": 0.3})
    return ENVIRONMENTS, unit("barrel", key, "PickUps", None, [body] + item_effects(), sphere=0.35, own=[cls])


def item(key):
    name, size = ITEM_LOOKS[key]
    body = node("Animator", components=[{"$type": "UnitAnimEvent"}, sprite(name, size, (0.5, 0.2))])
    cls = pickup(ITEM_CLASSES.get(key, "DropChest"), "Animator")
    return ENVIRONMENTS, unit("item", key, "PickUps", None, [body] + item_effects(), sphere=0.3, own=[cls])


TEMPLATES = (
    [miner(level) for level in range(1, 13)]
    + [ore("Ore_%s_1x1" % kind) for kind in ("Copper", "Silver", "Gold", "Crystal", "Ruby", "Elixir", "Treasure")]
    + [stone("MineshaftStoneR_3x3"), stone("MineshaftStoneL_3x3"), chest("LevelChest_3x3"), gate("MineGate_5x1")]
    + [cannon("Cannon_3x3"), forge("CoinForge_3x3"), mineshaft("MineshaftR_3x3"), mineshaft("MineshaftL_3x3")]
    + [barrel("Barrel_Green_1x1"), barrel("Barrel_Normal_1x1")]
    + [item(k) for k in ("DropCoin_1x1", "DropGem_1x1", "DropElixir_Green_1x1", "DropElixir_Blue_1x1",
                         "DropItem_1x1", "ItemChest_Wood_1x1", "ItemChest_Iron_1x1", "ItemChest_Gold_1x1",
                         "ItemChest_Gate_1x1", "ItemChest_Mineshaft_1x1")]
)


# The miner's animator: its five states, the two float parameters, and the clip event of a swing.
MINER_CONTROLLER_DOC = {
    "$type": "AnimatorController",
    "parameters": [{"name": "IdleRandom", "type": "Float"}, {"name": "DanceRandom", "type": "Float"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 1.5, "loop": True},
        {"name": "Mining", "length": 0.75, "loop": True,
         "events": [{"time": 0.4, "function": "CallAnim", "argument": "Hit"}]},
        {"name": "Dance", "length": 1.2, "loop": True},
        {"name": "Merge", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "Appear", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]},
    ],
}


def main():
    path = os.path.join(PACKAGE, MINER_CONTROLLER)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(MINER_CONTROLLER_DOC, f, indent=1)
        f.write("\n")
    for folder, doc in TEMPLATES:
        path = os.path.join(PACKAGE, folder, doc["name"] + ".template")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")
    print("wrote %d unit templates" % len(TEMPLATES))


if __name__ == "__main__":
    main()
