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


# Units the tutorial's hand points at: the hand finds them by name and follows their rectangle.
POINTED_AT = ("miner", "barrel", "item")


def unit(kind, key, layer, size, children, ticks=None, sphere=None, own=()):
    collider = {"$type": "SphereCollider", "radius": sphere} if sphere else {"$type": "BoxCollider", "size": size}
    components = [collider]
    if ticks is not None:
        components.append({"$type": "Updatable", "UpdateLmt": ticks})
    components += ROOT_COMPONENTS[kind] + list(own)
    doc = node(key, children, components, layer=layer)
    if kind in POINTED_AT:
        doc["rectTransform"] = {}
    return doc


def feedback(name, seconds, ends_unit=False, floating=False, sound=None):
    # A named effect; `ends_unit`: the unit's object goes when it completes (the death of an item); `sound`: a
    # sound of the package played with it.
    player = {"$type": "FeedbackPlayer", "duration": seconds}
    if sound:
        player["sound"] = "Assets/MorvaneAssets/Packages/Audio/SFX/%s.wav" % sound
    if ends_unit:
        player["destroyOnComplete"] = "."
    if floating:
        player["hasFloatingText"] = True
    return node(name, components=[player])


def widget(name, component, children=(), fields=None):
    # A world-space widget template inside the unit's tree: inactive until the unit clones it (in place, so it
    # needs no canvas).
    doc = node(name, children, [dict({"$type": component, "RootMode": 2}, **(fields or {}))])
    doc["active"] = False
    return doc


def mineral_widget(component):
    looks = [node("Static"), node("Dynamic")]
    return widget("MineralUI", component, looks, {"_Static": "MineralUI/Static", "_Dynamic": "MineralUI/Dynamic"})


# An item's effects: its death ("Pick"), the silent death of a declined express barrel, the floating amount.
ITEM_FEEDBACKS = ["Pick", "PickSilent", "FloatingText"]


def item_effects():
    return [feedback("Pick", 0.35, ends_unit=True, sound="sfx_pick"),
            feedback("PickSilent", 0.05, ends_unit=True),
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


# The widgets of a chest or gate: UI trees on a world-space canvas of their own (as the coin buildings'), cloned
# in place and placed at the unit's avatar, their parts raised to stand over or above its picture, so their
# buttons are hit through the mine's camera. `at` is the height of the picture's middle, `top` of its top.
def tap_canvas(name, component, size, children, fields):
    doc = node(name, children, [{"$type": "Canvas", "renderMode": 2}, {"$type": "GraphicRaycaster"},
                                dict({"$type": component, "RootMode": 2}, **fields)])
    doc["rectTransform"] = rect(size)
    doc["active"] = False
    return doc


def minable_widget(top):
    # The rank (a badge) while nobody digs; rank, countdown bar and seconds while miners dig.
    rank = ui("Static", (0.5, 0.5), (0, top + 0.3), [{"$type": "Image", "sprite": UI + "badge", "color": "#FFFFFF",
                                                      "raycastTarget": False}],
              [label("Rank", (0.5, 0.5), (0, 0), "1", 24)])
    fill = ui("Fill", (1.6, 0.14), components=[{"$type": "Image", "sprite": UI + "white", "color": "#FFD23F",
                                                "type": 3, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 1,
                                                "raycastTarget": False}])
    dug = ui("Dynamic", (1.8, 0.7), (0, top + 0.35), [panel("#3D3347C0")],
             [label("Rank", (0.5, 0.3), (-0.6, 0.18), "1", 22), label("Countdown", (1.1, 0.3), (0.25, 0.18), "0s", 22),
              ui("Bar", (1.6, 0.14), (0, -0.14), [panel("#2B2233")], [fill])], active=False)
    fields = {"_Static": "MineralUI/Static", "_Dynamic": "MineralUI/Dynamic",
              "_TxtRankStatic": "MineralUI/Static/Rank", "_TxtRankDynamic": "MineralUI/Dynamic/Rank",
              "_TxtCountdown": "MineralUI/Dynamic/Countdown", "_PBCountdown": "MineralUI/Dynamic/Bar/Fill"}
    return tap_canvas("MineralUI", "MineralUI", (1.8, 0.7), [rank, dug], fields)


def preview_area(name, component, size, at):
    # An unseen tap area over the unit's picture: a tap previews what breaking the unit gives.
    area = ui("Area", size, (0, at), [{"$type": "Image", "sprite": UI + "white", "color": "#FFFFFF00",
                                       "raycastTarget": True}, {"$type": "Button", "targetGraphic": name + "/Area"}])
    return tap_canvas(name, component, size, [area], {"_BtnAction": name + "/Area"})


def next_mine_widget(segment_switch, top):
    # The button a broken gate or chest shows above its picture: a tap opens the gate preview (with its
    # activate button) or the level's checklist.
    face = ui("Button", (1.1, 0.8), (0, top + 0.5),
              [{"$type": "Image", "sprite": ATLAS + "next_mine_button", "color": "#FFFFFF", "raycastTarget": True,
                "preserveAspect": True}, {"$type": "Button", "targetGraphic": "NextMineUI/Button"}])
    return tap_canvas("NextMineUI", "NextMineUI", (1.1, 0.8), [face],
                      {"_IsSegmentSwitch": segment_switch, "_BtnAction": "NextMineUI/Button"})


def chest(key):
    look = sprite("level_chest", (2.8, 2.5), BIG)
    children = [node("Avatar", [animator()], [look], layer="Minerals"), feedback("Ready", 0.5),
                feedback("Open", 1.0), minable_widget(1.7),
                preview_area("ChestUI", "ChestInGameUI", (2.6, 2.2), 0.45), next_mine_widget(False, 1.7)]
    return ENVIRONMENTS, unit("chest", key, "Minerals", THREE, children, ticks=5)


def gate(key):
    look = sprite("mine_gate", (5.0, 1.8), (0.5, 0.3))
    children = [node("Avatar", [animator()], [look], layer="Minerals"), feedback("Ready", 0.5),
                feedback("Open", 1.0), minable_widget(1.26),
                preview_area("GateUI", "GateChestInGameUI", (4.8, 1.6), 0.36), next_mine_widget(True, 1.26)]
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


# The coin buildings' widgets: UI trees on a world-space canvas of their own (sizes in world units, one cell is
# 1 x 1; text sizes in screen pixels), cloned in place under the building and shown one unit above its avatar,
# so their buttons are hit through the mine's camera. The widget turns with the launch camera (50 degrees about
# x) so that it faces it squarely, and its parts sit above the building's picture.
CAMERA_PITCH = [50, 0, 0]
UI = "Assets/MorvaneAssets/Packages/Arts/Atlas/UIAtlas.png/"


def rect(size, pos=(0, 0), anchor=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui(name, size, pos=(0, 0), components=(), children=(), active=True):
    n = node(name, children, components)
    n["rectTransform"] = rect(size, pos)
    if not active:
        n["active"] = False
    return n


def panel(color):
    return {"$type": "Image", "sprite": UI + "white", "color": color, "raycastTarget": False}


def label(name, size, pos, text, font=24, color="#FFF8EC"):
    return ui(name, size, pos, [{"$type": "Label", "text": text, "fontSize": font, "bold": True, "alignment": 4,
                                 "color": color, "raycastTarget": False}])


def button(name, path, size, pos, color, text, font=22, active=True):
    face = [{"$type": "Image", "sprite": UI + "white", "color": color, "raycastTarget": True},
            {"$type": "Button", "targetGraphic": path}]
    return ui(name, size, pos, face, [label("Text", size, (0, 0), text, font)], active)


def bar(name, path, size, pos, color):
    # A level bar: the back and its fill image (ProgressBar over a filled image).
    fill = ui("Fill", size, components=[{"$type": "Image", "sprite": UI + "white", "color": color, "type": 3,
                                         "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0,
                                         "raycastTarget": False}])
    return ui(name, size, pos, [panel("#2B2233"), {"$type": "ProgressBar", "fillImage": path + "/Fill",
                                                  "rectTransform": path, "fillDirection": 0}], [fill])


def round_slider(name, path, size, pos):
    fill = ui("Fill", size, components=[panel("#FFD23F")])
    fill["rectTransform"] = {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}
    return ui(name, size, pos, [panel("#2B2233"), {"$type": "Slider", "fillRect": path + "/Fill"}], [fill])


def building_parts(root, top):
    # What both widgets share (BuildingSceneUI): the round's slider and production, the level, the upgrade
    # button with its count and price, the two level bars, the effects (the affordable look's two sequences and
    # the two floating texts). `root` is the widget's path in the unit's template, `top` the path of the group
    # that holds the parts.
    parts = [
        ui("Back", (2.5, 1.05), (0, 1.38), [panel("#3D3347C0")]),
        label("TimeTxt", (2.0, 0.3), (0, 1.72), "0", 26, "#FFD23F"),
        round_slider("SliderTime", top + "/SliderTime", (2.2, 0.12), (0, 1.5)),
        label("LvTxt", (1.0, 0.26), (-0.62, 1.26), "LVL 1", 22),
        bar("CurrentSlider", top + "/CurrentSlider", (1.0, 0.07), (-0.62, 1.08), "#58C35A"),
        bar("LevelUpSlide", top + "/LevelUpSlide", (1.0, 0.07), (-0.62, 0.98), "#4AA3F0"),
        ui("BtnAction", (1.1, 0.56), (0.6, 1.12),
           [{"$type": "Image", "sprite": UI + "white", "color": "#58C35A", "raycastTarget": True},
            {"$type": "Button", "targetGraphic": top + "/BtnAction"}],
           [label("NumTxt", (1.1, 0.24), (0, 0.13), "+1", 18), label("CostTxt", (1.1, 0.26), (0, -0.12), "0", 20)]),
    ]
    fields = {"BtnAction": top + "/BtnAction", "SliderTime": top + "/SliderTime", "TimeTxt": top + "/TimeTxt",
              "LvTxt": top + "/LvTxt", "NumTxt": top + "/BtnAction/NumTxt", "CostTxt": top + "/BtnAction/CostTxt",
              "Feedbacks": root, "_FloatingRewardxtFB": "FloatingReward", "_FloatingGoldTxtFB": "FloatingRate"}
    return parts, fields


def building_effects(root):
    players = [feedback("get_fb", 0.3), feedback("upgrade_fb", 0.3), feedback("FloatingReward", 1.0, floating=True),
               feedback("FloatingRate", 1.0, floating=True)]
    return players, {"$type": "UIFeedbacks", "_Feedbacks": [root + "/" + p["name"] for p in players]}


def building_widget(name, component, size, children, fields):
    doc = node(name, children, [{"$type": "Canvas", "renderMode": 2}, {"$type": "GraphicRaycaster"},
                                dict({"$type": component, "RootMode": 2}, **fields)])
    doc["rectTransform"] = dict(rect(size), euler=CAMERA_PITCH)
    doc["active"] = False
    return doc


def forge_widget():
    parts, fields = building_parts("ForgeUI", "ForgeUI")
    players, effects = building_effects("ForgeUI")
    fields.update({"currentSlider": "ForgeUI/CurrentSlider", "levelUpSlide": "ForgeUI/LevelUpSlide"})
    doc = building_widget("ForgeUI", "ForgeUI", (2.6, 2.6), parts + players, fields)
    doc["components"].append(effects)
    return doc


def forge(key):
    look = sprite("coin_forge", (2.8, 2.8), BIG)
    own = {"$type": "CoinsForge", "_ForgeUI": "ForgeUI", "_Animator": "Avatar/Animator", "_Avatar": "Avatar",
           "_ProductFB": "Product", "_ClickUpgradeFB": "ClickUpgrade", "_Feedbacks": ["Product", "ClickUpgrade"]}
    children = [node("Avatar", [animator()], [look], layer="Buildings"), feedback("Product", 0.5),
                feedback("ClickUpgrade", 0.3), forge_widget()]
    return ENVIRONMENTS, unit("forge", key, "Buildings", THREE, children, ticks=1, own=[own])


def mineshaft_widget():
    top = "MineshaftUI/Unlocked"
    parts, fields = building_parts("MineshaftUI", top)
    players, effects = building_effects("MineshaftUI")
    # One card button shows at a time, on the shaft below the main block; the collect button above it.
    card = [button(name, top + "/" + name, (1.0, 0.4), (0, 0.55), color, text, active=False)
            for name, color, text in (("BtnAutoCardLocked", "#6B6472", "LOCKED"),
                                      ("BtnAutoCardNotReachedLv", "#4AA3F0", "CARD"),
                                      ("BtnAutoCardCanMount", "#E8A317", "AUTO"),
                                      ("BtnAutoCardCanUpgrade", "#58C35A", "UPGRADE"),
                                      ("BtnTouch", "#A66EF0", "TAP"))]
    card += [button("GoldCollectBtn", top + "/GoldCollectBtn", (1.3, 0.46), (0, 2.2), "#FFD23F", "COLLECT", 24,
                    active=False),
             ui("ProductIcon", (0.3, 0.3), (-1.05, 1.72), [{"$type": "Image", "color": "#FFFFFF",
                                                           "raycastTarget": False, "preserveAspect": True}]),
             ui("AdsBonus", (0.4, 0.26), (1.05, 1.72), [panel("#E8505B")],
                [label("Text", (0.4, 0.26), (0, 0), "x2", 18)], active=False)]
    unlocked = ui("Unlocked", (2.6, 2.6), children=parts + card, active=False)
    ready = ui("Ready", (2.6, 2.6), children=[button("BtnLaunch", "MineshaftUI/Ready/BtnLaunch", (1.5, 0.56),
                                                     (0, 1.3), "#E8A317", "LAUNCH", 26)], active=False)
    fields.update({"CurrentSlider": top + "/CurrentSlider", "LevelUpSlide": top + "/LevelUpSlide",
                   "_Unlocked": top, "_Ready": "MineshaftUI/Ready", "_ProductIcon": top + "/ProductIcon",
                   "BtnLaunch": "MineshaftUI/Ready/BtnLaunch", "BtnAutoCardLocked": top + "/BtnAutoCardLocked",
                   "BtnAutoCardNotReachedLv": top + "/BtnAutoCardNotReachedLv",
                   "BtnAutoCardCanMount": top + "/BtnAutoCardCanMount",
                   "BtnAutoCardCanUpgrade": top + "/BtnAutoCardCanUpgrade", "GoldCollectBtn": top + "/GoldCollectBtn",
                   "BtnTouch": top + "/BtnTouch", "AdsBonus": top + "/AdsBonus"})
    doc = building_widget("MineshaftUI", "MineshaftUI", (2.6, 2.6), [unlocked, ready] + players, fields)
    doc["components"].append(effects)
    return doc


MINESHAFT_FEEDBACKS = ["OreComplete", "OreGet", "CardMounted", "AutoOreComplete", "AutoClick", "AutoBonus"]


def mineshaft(key):
    look = sprite("mineshaft", (2.8, 3.08), BIG, flip=key.startswith("MineshaftR"))
    role = feedback("Role", 1.0)
    looks = [node("Avatar", [animator()], [look], layer="Buildings"), node("NoAutoState"), node("AutoState", [role])]
    own = {"$type": "BaseMineshaft", "_MineshaftUI": "MineshaftUI", "_Avatar": "Avatar", "NoAutoState": "NoAutoState",
           "AutoState": "AutoState", "_OreCompleteFB": "OreComplete", "_OreGetFB": "OreGet",
           "_destoryFB": "CardMounted", "_AutoOreComplteFB": "AutoOreComplete", "_AutoClickFB": "AutoClick",
           "_AutoBonusFB": "AutoBonus", "RoleFB": "AutoState/Role"}
    effects = [feedback(n, 0.5) for n in MINESHAFT_FEEDBACKS]
    holder = {"$type": "UnitFeedbacks", "_Feedbacks": MINESHAFT_FEEDBACKS}
    return ENVIRONMENTS, unit("mineshaft", key, "Buildings", THREE, looks + effects + [mineshaft_widget()], ticks=1,
                              own=[holder, own])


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


EFFECTS = "Assets/MorvaneAssets/Packages/GamePlay/Effects/Prefabs/"


def effect(key, picture, size, seconds):
    # A one-shot effect placed in the scene (the merge burst): it plays itself and goes when it has played.
    player = {"$type": "FeedbackPlayer", "duration": seconds, "playOnStart": True, "destroyOnComplete": "."}
    return EFFECTS, node(key, components=[sprite(picture, size, (0.5, 0.3)), player])


TEMPLATES = (
    [miner(level) for level in range(1, 13)]
    + [ore("Ore_%s_1x1" % kind) for kind in ("Copper", "Silver", "Gold", "Crystal", "Ruby", "Elixir", "Treasure")]
    + [stone("MineshaftStoneR_3x3"), stone("MineshaftStoneL_3x3"), chest("LevelChest_3x3"), gate("MineGate_5x1")]
    + [cannon("Cannon_3x3"), forge("CoinForge_3x3"), mineshaft("MineshaftR_3x3"), mineshaft("MineshaftL_3x3")]
    + [barrel("Barrel_Green_1x1"), barrel("Barrel_Normal_1x1")]
    + [item(k) for k in ("DropCoin_1x1", "DropGem_1x1", "DropElixir_Green_1x1", "DropElixir_Blue_1x1",
                         "DropItem_1x1", "ItemChest_Wood_1x1", "ItemChest_Iron_1x1", "ItemChest_Gold_1x1",
                         "ItemChest_Gate_1x1", "ItemChest_Mineshaft_1x1")]
    + [effect("FX_Merge", "fx_merge", (1.4, 1.4), 0.45)]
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
