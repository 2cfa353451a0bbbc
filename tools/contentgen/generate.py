#!/usr/bin/env python3
"""Writes the design sheets and level assets of the default package.

The sheets under Assets/MorvaneAssets/Packages/Sheets/ and the level assets of chapter 1 are generated from the
tables and layouts below, so that balance numbers live in one place and every cross-reference is built from the
same ids. Run it from anywhere; it rewrites the files under content/packages/DefaultPackage/. The output is
committed; tools/contentcheck validates it.

Standard library only.
"""

import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PACKAGE = os.path.join(ROOT, "content", "packages", "DefaultPackage")
SHEETS = "Assets/MorvaneAssets/Packages/Sheets/"
LEVEL_DIR = "Assets/MorvaneAssets/Packages/GamePlay/Levels/"
ICON_ATLAS = "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png"
CARDS_ATLAS = "Assets/MorvaneAssets/Packages/Arts/Atlas/CardsAtlas.png"
# Goods and building icons name the atlas by its bare name: their readers compose
# "Assets/MorvaneAssets/Packages/Arts/Atlas/" + name + ".png" (the package also aliases the bare name).
ICON_ATLAS_NAME = "IconAtlas"


def reward(kind, sub, num):
    return {"Type": kind, "Subtype": sub, "Num": str(num)}


NO_REWARD = reward(-1, 0, "0")


def icon(name, atlas=ICON_ATLAS):
    return {"IconAtlas": atlas, "IconName": name}


def nrange(lo, hi, unit):
    return {"NumMin": lo, "NumMax": hi, "NumUnit": str(unit)}


def bn(value):
    """Big-number text: whole numbers as digits, larger values with a unit suffix and at most two decimals."""
    value = float(value)
    units = ["", "K", "M", "B", "T"]
    i = 0
    while abs(value) >= 1e6 and i < len(units) - 1:
        value /= 1000.0
        i += 1
    if i == 0:
        return str(int(round(value)))
    text = ("%.2f" % value).rstrip("0").rstrip(".")
    return text + units[i]


# ----------------------------------------------------------------------------------------------------------------
# Enumerations used below (values are the data format).
COIN, GEM, ZOMBIE, CHEST, CARD, PROP = 1, 2, 3, 4, 5, 6
COIN_EXPRESS, SUMMON_LV_ZOMBIE, COIN_PRODUCTION, PIGGY_GEMS, OFF_ADS_CARD, DOUBLE_PROFIT_CARD = 9, 12, 14, 17, 18, 19
MORTAR_UNIT, FOUNDRY_UNIT, MINESHAFT, MINE_STONE, LEVEL_CHEST, MINE_GATE, MINESHAFT_STONE = 101, 102, 103, 201, 202, 203, 204
ELIXIR_GREEN, ELIXIR_BLUE = 101, 102

# ----------------------------------------------------------------------------------------------------------------
# Constants.
DATA_CONFIG = [{
    "Newbie_Gold_Num": 120,
    "Mortar_Capsule_Num": 0,
    "Zombie_Limit_Num": 20,
    "Free_Chest_Max_Num": 0,
    "Free_Main_Chest_Cd": 0,
    "Free_Event_Chest_Cd": 0,
    "Game_Time_Zone": 0,
    "Offline_Production_Rate": 1,
    "Ad_Production_Rate": 2,
    "Offline_Time_Limit": 7200,
    "Vip_Offline_Time_Limit": 0,
    "Offline_Time_Min": 300,
    "Ad_Double_Time": 1800,
    "Ad_Double_Time_Max": 3600,
    "Ad_Double_Time_Min": 600,
    "Wheel_Free_Times": 1,
    "Wheel_Free_Cd": 0,
    "Wheel_Ad_Times": 3,
    "Wheel_Ad_Cd": 300,
    "Store_Chest_Ad_Times": 1,
    "Store_Chest_Free_Times": 1,
    "Store_Chest_Free_Cd": 3600,
    "Store_Chest_Ad_Cd": 0,
    "PiggyBank_Mid_Gem": 100,
    "PiggyBank_Final_Gem": 500,
    "Offline_Relogin_Cd": 600,
}]

# ----------------------------------------------------------------------------------------------------------------
# Miners: one row per level, ascending, each merging into the next; the top one merges into nothing.
MINER_ATK = [1, 2, 4, 7, 12, 20, 34, 56, 92, 150, 245, 400]
MINERS = []
for i, atk in enumerate(MINER_ATK):
    lv = i + 1
    MINERS.append({
        "Id": lv,
        "ZombieLevel": lv,
        "ZombieModel": "Miner_Lv%02d" % lv,
        "MergeId": lv + 1 if lv < len(MINER_ATK) else 0,
        "ZombieAtk": atk,
        "CritRate": round(0.05 + 0.01 * i, 2),
        "CritDamage": 2 if lv < 6 else 3,
        "ZombieIcon": icon("Icon_Miner_%02d" % lv),
    })

# Summon steps: eight summons per summon level, prices rising about 8% a step; the last step holds from then on.
SUMMONS = []
for i in range(40):
    SUMMONS.append({
        "Id": i + 1,
        "ZombieLevel": 1 + i // 8,
        "LevelProgress": i % 8,
        "NeedCoin": bn(round(10 * (1.08 ** i))),
        "ProduceZombieId": 1 + i // 8,
    })

# ----------------------------------------------------------------------------------------------------------------
# Items.
RESOURCE_TYPES = [
    (1, "Gold Coins", "Gold coins pay for miners and upgrades.", 1, "Icon_1_Gold", "DropCoin_1x1"),
    (2, "Gems", "Gems buy chests, time skips and offers.", 4, "Icon_3", "DropGem_1x1"),
    (3, "Miner", "A miner joins your crew.", 2, "Icon_4", ""),
    (4, "Chest", "A chest full of loot.", 3, "Icon_Chest", ""),
    (5, "Card", "Card experience.", 3, "Icon_Card", ""),
    (6, "Item", "An item for your stash.", 2, "Icon_Item", ""),
    (7, "Relic", "A relic.", 5, "Icon_Relic", ""),
    (8, "Collection", "A collection piece.", 5, "Icon_Collection", ""),
    (9, "Express Coins", "Gold coins delivered by express.", 2, "Icon_1_Gold", "DropCoin_1x1"),
    (10, "Express Miner", "A miner delivered by express.", 3, "Icon_4", ""),
    (11, "Express Essence", "Essence delivered by express.", 3, "Icon_Essence", ""),
    (12, "Miner", "A miner above your summon level.", 3, "Icon_4", ""),
    (13, "Miner", "A miner above your weakest miner.", 3, "Icon_4", ""),
    (14, "Production", "Gold coins worth some time of production.", 2, "Icon_1_Gold", "DropCoin_1x1"),
    (15, "Bomb", "A bomb.", 2, "Icon_Bomb", ""),
    (16, "Bomb", "A bomb.", 2, "Icon_Bomb", ""),
    (17, "Piggy Gems", "Gems saved in the piggy bank.", 4, "Icon_Piggy", ""),
    (18, "Ad-Free Card", "No more advertisements.", 5, "Icon_AdFree", ""),
    (19, "Double Profit Card", "Doubles the coins of every building.", 5, "Icon_DoubleProfit", ""),
]
RESOURCE_TYPE_ROWS = [{"Id": i, "Desc": name, "Name": name, "Describe": desc, "QualityColor": q, "IconId": ic,
                       "Model": model} for (i, name, desc, q, ic, model) in RESOURCE_TYPES]

PROPS = [
    # id, name, description, prop type, quality, icon, item param (seconds for time-skip and profit items)
    (101, "Green Elixir", "Upgrades cards of the first levels.", 2, 2, "Icon_Elixir_Green", "0"),
    (102, "Blue Elixir", "Upgrades cards of the higher levels.", 2, 3, "Icon_Elixir_Blue", "0"),
    (103, "Achievement Points", "Points for achievements.", 1, 1, "Icon_AchievementPoints", "0"),
    (104, "Event Key", "Opens event chests.", 1, 3, "Icon_EventKey", "0"),
    (105, "Event Badge", "A badge from an event.", 1, 4, "Icon_EventBadge", "0"),
    (201, "Time Skip 1h", "Skips one hour of production.", 4, 2, "Icon_TimeSkip_1", "3600"),
    (202, "Time Skip 2h", "Skips two hours of production.", 4, 3, "Icon_TimeSkip_2", "7200"),
    (203, "Time Skip 4h", "Skips four hours of production.", 4, 4, "Icon_TimeSkip_3", "14400"),
    (301, "Profit 10m", "Coins worth ten minutes of production.", 3, 1, "Icon_Profit_1", "600"),
    (302, "Profit 30m", "Coins worth thirty minutes of production.", 3, 2, "Icon_Profit_2", "1800"),
    (303, "Profit 1h", "Coins worth one hour of production.", 3, 3, "Icon_Profit_3", "3600"),
    (304, "Profit 2h", "Coins worth two hours of production.", 3, 4, "Icon_Profit_4", "7200"),
    (305, "Profit 4h", "Coins worth four hours of production.", 3, 5, "Icon_Profit_5", "14400"),
]
PROP_MODELS = {101: "DropElixir_Green_1x1", 102: "DropElixir_Blue_1x1"}  # the others never drop in the mine
PROP_ROWS = [{"Id": i, "PropName": name, "PropDes": desc, "PropType": ptype,
              "PropModel": PROP_MODELS.get(i, "DropItem_1x1"),
              "IconId": icon(ic), "Quality": q, "QualityFrame": str(q), "DropReward": "", "ItemParam": param,
              "UseType": "1" if 200 < i < 400 else "0"} for (i, name, desc, ptype, q, ic, param) in PROPS]

CHESTS = [
    # id, name, icon, drop model, scene reward, guaranteed contents (display)
    (1, "Wooden Chest", "Chest_Wood", "ItemChest_Wood_1x1", 1, [reward(PROP, ELIXIR_GREEN, 1)]),
    (2, "Iron Chest", "Chest_Iron", "ItemChest_Iron_1x1", 2, [reward(PROP, ELIXIR_GREEN, 2)]),
    (3, "Golden Chest", "Chest_Gold", "ItemChest_Gold_1x1", 3, [reward(PROP, ELIXIR_GREEN, 3),
                                                               reward(PROP, ELIXIR_BLUE, 1)]),
    (4, "Gate Chest", "Chest_Gate", "ItemChest_Gate_1x1", 4, []),
    (5, "Mineshaft Chest", "Chest_Mineshaft", "ItemChest_Mineshaft_1x1", 5, [reward(PROP, ELIXIR_GREEN, 2)]),
]
CHEST_ROWS = [{"Id": i, "Desc": name, "Icon": ic, "DropModel": model, "NameText": name, "DropId": drop,
               "RewardGuarante": guar} for (i, name, ic, model, drop, guar) in CHESTS]


def drop(kind, sub, lo, hi, unit, weight=1):
    return {"ResourceType": kind, "SubType": sub, "NRange": nrange(lo, hi, unit), "Weight": weight}


# Drop groups. Integer amounts draw from NumMin up to but not including NumMax; coins and gems include both ends.
DROP_GROUPS = [
    (10, 1, 1, [drop(COIN, 0, 3, 5, 100)]),                                          # gate coins
    (11, 1, 1, [drop(GEM, 0, 5, 10, 1)]),                                            # a few gems
    (12, 1, 1, [drop(GEM, 0, 10, 20, 1)]),                                           # more gems
    (13, 2, 2, [drop(PROP, ELIXIR_GREEN, 1, 3, 1, 7), drop(PROP, ELIXIR_BLUE, 1, 2, 1, 3)]),  # elixirs
    (14, 2, 1, [drop(CARD, 1, 2, 4, 1, 3), drop(CARD, 4, 2, 4, 1, 3), drop(CARD, 5, 2, 4, 1, 2),
                drop(CARD, 6, 2, 4, 1, 2)]),                                         # early cards
    (15, 2, 1, [drop(CARD, 2, 2, 5, 1, 3), drop(CARD, 3, 2, 5, 1, 3), drop(CARD, 7, 2, 5, 1, 2),
                drop(CARD, 8, 2, 5, 1, 2)]),                                         # later cards
    (16, 2, 1, [drop(PROP, 201, 1, 2, 1, 6), drop(PROP, 202, 1, 2, 1, 3), drop(PROP, 203, 1, 2, 1, 1)]),  # skips
    (17, 1, 3, [drop(PROP, ELIXIR_GREEN, 1, 4, 1)]),                                 # elixir pile
]
DROP_ROWS = [{"DropGroupId": i, "DropType": t, "RandomTimes": n, "DropRewardItems": items}
             for (i, t, n, items) in DROP_GROUPS]


def shown(kind, sub, lo, hi, unit="1"):
    return {"ResourceType": kind, "SubType": sub, "NRange": nrange(lo, hi, unit)}


SCENE_REWARDS = [
    # id, name, shown contents (items only), reward type, groups (drop id, weight)
    (1, "Wooden Chest", [shown(PROP, ELIXIR_GREEN, 1, 2)], 1, [(11, 1), (13, 1), (14, 1)]),
    (2, "Iron Chest", [shown(PROP, ELIXIR_GREEN, 1, 2), shown(PROP, ELIXIR_BLUE, 1, 1)], 1,
     [(12, 1), (13, 1), (14, 1), (15, 1)]),
    (3, "Golden Chest", [shown(PROP, ELIXIR_GREEN, 3, 5), shown(PROP, 201, 1, 1)], 1,
     [(12, 1), (17, 1), (15, 1), (16, 1)]),
    (4, "Gate Chest", [shown(PROP, ELIXIR_GREEN, 1, 2)], 2, [(10, 6), (13, 3), (11, 2)]),
    (5, "Mineshaft Chest", [shown(PROP, ELIXIR_GREEN, 1, 2), shown(PROP, ELIXIR_BLUE, 1, 1)], 1,
     [(13, 1), (15, 1)]),
]
SCENE_REWARD_ROWS = [{"Id": i, "RewardName": name, "RewardItems": items, "RandomValue": 0, "RewardType": t,
                      "RewardGroup": [{"DropId": d, "Weight": w} for (d, w) in groups]}
                     for (i, name, items, t, groups) in SCENE_REWARDS]


def entry(uid, rew, weight, times=-1):
    return {"UniqueId": uid, "Reward": rew, "Weight": weight, "TriggerTimes": times}


RANDOM_REWARDS = [
    # Cannon deliveries: early, middle and late steps of the delivery count.
    (101, [entry("cap1_miner", reward(ZOMBIE, 0, "1#0"), 5), entry("cap1_miner_up", reward(SUMMON_LV_ZOMBIE, 0, "1#1"), 3),
           entry("cap1_coins", reward(COIN, 0, "60"), 3), entry("cap1_elixir", reward(PROP, ELIXIR_GREEN, 1), 2, 2)]),
    (102, [entry("cap2_miner_up", reward(SUMMON_LV_ZOMBIE, 0, "1#1"), 5),
           entry("cap2_miner_up2", reward(SUMMON_LV_ZOMBIE, 0, "1#2"), 2, 1),
           entry("cap2_coins", reward(COIN, 0, "200"), 3), entry("cap2_gems", reward(GEM, 0, "5"), 2),
           entry("cap2_express", reward(COIN_EXPRESS, 0, "500"), 1, 1)]),
    (103, [entry("cap3_miner_up", reward(SUMMON_LV_ZOMBIE, 0, "1#1"), 4),
           entry("cap3_miner_min", reward(13, 0, "1#1"), 3),
           entry("cap3_coins", reward(COIN_PRODUCTION, 0, "300"), 3), entry("cap3_gems", reward(GEM, 0, "10"), 2),
           entry("cap3_elixir", reward(PROP, ELIXIR_BLUE, 1), 1, 1)]),
    # Wheel of fortune: eight sectors per band.
    (201, [entry("wh1_coins", reward(COIN, 0, "300"), 20), entry("wh1_gems", reward(GEM, 0, "10"), 15),
           entry("wh1_elixir", reward(PROP, ELIXIR_GREEN, 3), 15), entry("wh1_miner", reward(SUMMON_LV_ZOMBIE, 0, "1#1"), 15),
           entry("wh1_skip", reward(PROP, 201, 1), 10), entry("wh1_gems_big", reward(GEM, 0, "50"), 3, 1),
           entry("wh1_miner_min", reward(13, 0, "1#1"), 12), entry("wh1_profit", reward(PROP, 301, 1), 10)]),
    (202, [entry("wh2_coins", reward(COIN, 0, "2000"), 20), entry("wh2_gems", reward(GEM, 0, "15"), 15),
           entry("wh2_elixir", reward(PROP, ELIXIR_GREEN, 5), 15), entry("wh2_miner", reward(SUMMON_LV_ZOMBIE, 0, "1#2"), 12),
           entry("wh2_skip", reward(PROP, 202, 1), 8), entry("wh2_gems_big", reward(GEM, 0, "80"), 3, 1),
           entry("wh2_miner_min", reward(13, 0, "1#2"), 12), entry("wh2_blue", reward(PROP, ELIXIR_BLUE, 2), 10)]),
    (203, [entry("wh3_coins", reward(COIN, 0, "12000"), 20), entry("wh3_gems", reward(GEM, 0, "20"), 15),
           entry("wh3_elixir", reward(PROP, ELIXIR_BLUE, 3), 15), entry("wh3_miner", reward(SUMMON_LV_ZOMBIE, 0, "1#2"), 12),
           entry("wh3_skip", reward(PROP, 203, 1), 6), entry("wh3_gems_big", reward(GEM, 0, "120"), 3, 1),
           entry("wh3_miner_min", reward(13, 0, "1#2"), 12), entry("wh3_profit", reward(PROP, 303, 1), 10)]),
    # Shop chest slots: which chest each slot offers.
    (301, [entry("shop1_wood", reward(CHEST, 1, 1), 7), entry("shop1_iron", reward(CHEST, 2, 1), 3)]),
    (302, [entry("shop2_iron", reward(CHEST, 2, 1), 6), entry("shop2_gold", reward(CHEST, 3, 1), 4)]),
    (303, [entry("shop3_gold", reward(CHEST, 3, 1), 1)]),
]
RANDOM_REWARD_ROWS = [{"Id": i, "GroupReward": g} for (i, g) in RANDOM_REWARDS]

# ----------------------------------------------------------------------------------------------------------------
# Cards: the first three automate the mineshafts; the others boost the whole mine.
CARDS = [
    # id, name, description, quality, tag, unlock level, bonus format, bonus values (one per ladder level), shown value
    (1, "Amber Foreman", "Runs the amber mineshaft and raises its coins.", 2, 8, 3,
     "CardBonus({0},2,2,1,1)", [1.2, 1.4, 1.6, 1.8, 2.0, 2.3, 2.6, 3.0, 3.5, 4.0]),
    (2, "Ametrine Foreman", "Runs the ametrine mineshaft and raises its coins.", 3, 8, 4,
     "CardBonus({0},2,2,1,2)", [1.2, 1.4, 1.6, 1.8, 2.0, 2.3, 2.6, 3.0, 3.5, 4.0]),
    (3, "Aventurine Foreman", "Runs the aventurine mineshaft and raises its coins.", 4, 8, 5,
     "CardBonus({0},2,2,1,3)", [1.2, 1.4, 1.6, 1.8, 2.0, 2.3, 2.6, 3.0, 3.5, 4.0]),
    (4, "Forge Master", "More coins from the coin forge.", 1, 1, 1,
     "CardBonus({0},2,2,1,0)", [1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0, 3.5, 4.0, 5.0]),
    (5, "Quick Hands", "Every building works faster.", 2, 2, 1,
     "CardBonus({0},1,15,0)", [0.03, 0.05, 0.07, 0.09, 0.11, 0.13, 0.15, 0.17, 0.19, 0.21]),
    (6, "Crew Boss", "More miners in the mine.", 2, 2, 2,
     "CardBonus({0},1,12,7,-1)", [1, 1, 2, 2, 3, 3, 3, 4, 4, 4]),
    (7, "Fast Loader", "The cannon fires sooner.", 3, 3, 3,
     "CardBonus({0},1,14,6,-1)", [0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0]),
    (8, "Lucky Pick", "More coins from every ore.", 4, 1, 4,
     "CardBonus({0},1,3,5,-1)", [0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5]),
]
TAG_NAMES = {1: "PROFIT", 2: "WORKER", 3: "DELIVERY", 4: "GATE", 5: "CHESTS", 6: "EVENTS", 7: "TREE", 8: "FACTORY"}
QUALITY_FRAME = {1: 1, 2: 2, 3: 4, 4: 5, 5: 6}  # the card screens draw frames 1, 2, 4, 5 and 6
CARD_COST = [2, 4, 8, 14, 24, 40, 64, 100, 150]
ELIXIR_COST = [(ELIXIR_GREEN, 1), (ELIXIR_GREEN, 2), (ELIXIR_GREEN, 4), (ELIXIR_GREEN, 6), (ELIXIR_GREEN, 10),
               (ELIXIR_BLUE, 2), (ELIXIR_BLUE, 3), (ELIXIR_BLUE, 5), (ELIXIR_BLUE, 8)]
UNREACHABLE_EXP = 999999999  # the top level: the entry only carries the bonus


def fmt_value(v):
    return ("%g" % v)


CARD_ROWS = []
CARD_LEVEL_ROWS = []
for (cid, name, desc, quality, tag, unlock, fmt, values) in CARDS:
    CARD_ROWS.append({
        "Id": cid, "Play": 1, "Icon": "Card_%02d" % cid, "Quality": quality, "QualityFrame": QUALITY_FRAME[quality],
        "Type": {"TypeText": tag, "TypeIconAtlas": CARDS_ATLAS, "TypeIcon": "Tag_" + TAG_NAMES[tag].title()},
        "CardName": name, "CardDesc": desc, "LevelTitle": name, "BonusText": desc, "UnlockMine": unlock,
    })
    ladder = []
    for lv, value in enumerate(values, start=1):
        top = lv == len(values)
        item, count = ELIXIR_COST[lv - 1] if not top else (ELIXIR_BLUE, 99999)
        ladder.append({
            "CardLevel": lv,
            "CardCost": UNREACHABLE_EXP if top else CARD_COST[lv - 1],
            "ItemCost": reward(PROP, item, count),
            "BonusEffect": fmt.format(fmt_value(value)),
            "BonusValue": value,
        })
    CARD_LEVEL_ROWS.append({"CardId": cid, "LevelInfo": ladder})

# ----------------------------------------------------------------------------------------------------------------
# Buildings.
RANKS = [(1, 1), (10, 2), (25, 4), (40, 8)]  # (level from which the rank holds, production multiplier)


def ranks(rank_rewards):
    out = []
    for k, (lv, mult) in enumerate(RANKS):
        point = {"ProgressLv": lv, "ProductionBonus": mult * 100, "BonusAll": str(mult)}
        if k > 0:
            point["ProgressReward"] = rank_rewards[k - 1]
        out.append([k, point])
    return out


BUILDINGS = [
    {"Id": 1, "Type": 100, "BuildingName": "Cannon", "BuildingModel": "Cannon_3x3",
     "BuildingIcon": icon("Icon_Cannon", ICON_ATLAS_NAME), "ProduceTime": 0, "BasicProduction": "0",
     "LevelProgress": [[0, {"ProgressLv": 1, "ProductionBonus": 100, "BonusAll": "1"}]]},
    {"Id": 2, "Type": 0, "BuildingName": "Coin Forge", "BuildingModel": "CoinForge_3x3",
     "BuildingIcon": icon("Icon_Forge", ICON_ATLAS_NAME), "ProduceTime": 5, "BasicProduction": "6",
     "LevelProgress": ranks([reward(GEM, 0, 5), reward(GEM, 0, 10), reward(GEM, 0, 20)])},
    {"Id": 11, "Type": 1, "BuildingName": "Amber Mineshaft", "BuildingModel": "MineshaftR_3x3",
     "BuildingIcon": icon("Icon_Mineshaft_Amber", ICON_ATLAS_NAME), "ProduceTime": 8, "BasicProduction": "40",
     "LevelProgress": ranks([reward(PROP, ELIXIR_GREEN, 2), reward(GEM, 0, 10), reward(PROP, ELIXIR_BLUE, 2)])},
    {"Id": 12, "Type": 2, "BuildingName": "Ametrine Mineshaft", "BuildingModel": "MineshaftL_3x3",
     "BuildingIcon": icon("Icon_Mineshaft_Ametrine", ICON_ATLAS_NAME), "ProduceTime": 10, "BasicProduction": "120",
     "LevelProgress": ranks([reward(PROP, ELIXIR_GREEN, 3), reward(GEM, 0, 15), reward(PROP, ELIXIR_BLUE, 3)])},
    {"Id": 13, "Type": 3, "BuildingName": "Aventurine Mineshaft", "BuildingModel": "MineshaftR_3x3",
     "BuildingIcon": icon("Icon_Mineshaft_Aventurine", ICON_ATLAS_NAME), "ProduceTime": 12, "BasicProduction": "400",
     "LevelProgress": ranks([reward(PROP, ELIXIR_GREEN, 4), reward(GEM, 0, 20), reward(PROP, ELIXIR_BLUE, 4)])},
]
BUILDING_LEVELS = 50  # entry i prices level i -> i + 1; the last rank caps the level below 50


def level_costs(base, growth):
    return [{"Level": i, "CoinCost": bn(round(base * (growth ** i)))} for i in range(BUILDING_LEVELS)]


BUILDING_LEVEL_ROWS = [
    {"Type": 0, "LevelInfo": level_costs(40, 1.14)},
    {"Type": 1, "LevelInfo": level_costs(300, 1.15)},
    {"Type": 2, "LevelInfo": level_costs(1200, 1.15)},
    {"Type": 3, "LevelInfo": level_costs(5000, 1.15)},
]

# ----------------------------------------------------------------------------------------------------------------
# Levels of chapter 1. Each segment is 7 columns by 15 rows: rows 0-2 hold the cannon and the forge (carried to
# the same cells of every later segment), rows 3-6 stay free for miners (a segment switch packs the carried miners
# from row 3 on, seven to a row), rows 7-12 are the mining field, and the segment ends in a gate (row 14) or, in
# the last segment, in the level chest (rows 12-14). Multi-cell units stand on their centre cell; the other cells
# they cover are marked as not part of the level.
COLS = 7
ROWS = 15
SEGMENT_LENGTH = 16  # rows plus one blank row between segments
# How far behind a segment's first row the camera stands: far enough that the bottom rows (the cannon's) are seen above
# the hub's bottom buttons.
CAMERA_BACK = 4.0

ORE_TIERS = {
    # char: (template key, HP at level 1 segment 0, coin reward at level 1 segment 0, reward kind, sub type, rank)
    "1": ("Ore_Copper_1x1", 5000, 24, COIN, 0, 1),
    "2": ("Ore_Silver_1x1", 8300, 40, COIN, 0, 2),
    "3": ("Ore_Gold_1x1", 13300, 64, COIN, 0, 3),
    "4": ("Ore_Crystal_1x1", 20000, 96, COIN, 0, 4),
    "$": ("Ore_Ruby_1x1", 10000, 3, GEM, 0, 2),       # drops gems
    "e": ("Ore_Elixir_1x1", 10000, 1, PROP, ELIXIR_GREEN, 2),  # drops a green elixir
    "*": ("Ore_Treasure_1x1", 13300, 1, CHEST, 1, 3),  # drops a wooden chest
}

LEVELS = [
    {   # Level 1: ores, a gate and the level chest; the cannon rests while the tutorial teaches summoning.
        "forge": False, "scale": 1.0, "mortar": (-1, 0),
        "effects": [(1, "DoorBonus(2,1,17,7,-1)", 2, "Icon_Door_Limit", "Miner limit")],
        "segments": [
            ["1.1.1.1",
             ".1...1.",
             "..1.1..",
             ".......",
             "1..1..1",
             "......."],
            ["2.1.1.2",
             ".1.2.1.",
             "1.....1",
             ".2.1.2.",
             "...$...",
             "......."],
        ],
        "chest": 1, "gate_hp": 30000, "chest_hp": 60000,
    },
    {   # Level 2: the coin forge joins.
        "forge": True, "scale": 1.6, "mortar": (10, 0),
        "effects": [(1, "DoorBonus(1.5,2,9,0)", 1.5, "Icon_Door_Coins", "Building coins")],
        "segments": [
            ["1.2.2.1",
             ".1.e.1.",
             "2.1.1.2",
             ".......",
             "1.2.2.1",
             "......."],
            ["2.3.3.2",
             ".2.$.2.",
             "3.2.2.3",
             ".1.*.1.",
             "2.....2",
             "......."],
        ],
        "chest": 1, "gate_hp": 45000, "chest_hp": 100000,
    },
    {   # Level 3: the first mineshaft stone, three segments.
        "forge": True, "scale": 2.4, "mortar": (9, 1),
        "stones": {0: [(9, 5, "R", 11)]},
        "effects": [(1, "DoorBonus(1.25,2,16,6,-1)", 1.25, "Icon_Door_Discount", "Summon discount"),
                    (2, "DoorBonus(1,1,19,6,-1)", 1, "Icon_Door_Spawn", "Cannon time")],
        "segments": [
            ["1.2....",
             ".2.1...",
             "2.1....",
             ".1.2...",
             "2.e.1.2",
             "......."],
            ["2.3.3.2",
             ".3.$.3.",
             "2.2.2.2",
             ".3.*.3.",
             "3.2.2.3",
             "......."],
            ["3.3.3.3",
             ".4.$.4.",
             "3.3.3.3",
             ".4.e.4.",
             "3.....3",
             "......."],
        ],
        "chest": 2, "gate_hp": 70000, "chest_hp": 200000,
    },
    {   # Level 4: a second mineshaft in the second segment.
        "forge": True, "scale": 3.6, "mortar": (9, 1),
        "stones": {0: [(9, 1, "L", 11)], 1: [(9, 5, "R", 12)]},
        "effects": [(1, "DoorBonus(2,1,17,7,-1)", 2, "Icon_Door_Limit", "Miner limit"),
                    (2, "DoorBonus(1.5,2,9,0)", 1.5, "Icon_Door_Coins", "Building coins")],
        "segments": [
            ["....2.2",
             "...2.2.",
             "....1.2",
             "...1.2.",
             "2.2.e.2",
             "......."],
            ["3.3....",
             ".3.$...",
             "3.2....",
             ".3.3...",
             "3.*.3.3",
             "......."],
            ["4.3.3.4",
             ".4.$.4.",
             "3.4.4.3",
             ".4.e.4.",
             "4.....4",
             "......."],
        ],
        "chest": 2, "gate_hp": 100000, "chest_hp": 300000,
    },
    {   # Level 5: one mineshaft stone per segment.
        "forge": True, "scale": 5.4, "mortar": (8, 1),
        "stones": {0: [(9, 5, "R", 11)], 1: [(9, 1, "L", 12)], 2: [(9, 5, "R", 13)]},
        "effects": [(1, "DoorBonus(1.25,2,16,6,-1)", 1.25, "Icon_Door_Discount", "Summon discount"),
                    (2, "DoorBonus(2,1,17,7,-1)", 2, "Icon_Door_Limit", "Miner limit")],
        "segments": [
            ["2.3....",
             ".3.2...",
             "3.2....",
             ".2.3...",
             "3.e.2.3",
             "......."],
            ["....3.3",
             "...3.4.",
             "....3.4",
             "...4.3.",
             "3.$.*.3",
             "......."],
            ["4.4....",
             ".4.$...",
             "4.3....",
             ".4.4...",
             "4.e.4.4",
             "......."],
        ],
        "chest": 3, "gate_hp": 150000, "chest_hp": 450000,
    },
    {   # Level 6: two mineshaft stones at the start, a third in the second segment.
        "forge": True, "scale": 8.0, "mortar": (8, 2),
        "stones": {0: [(9, 1, "L", 11), (9, 5, "R", 12)], 1: [(9, 1, "L", 13)]},
        "effects": [(1, "DoorBonus(1.5,2,9,0)", 1.5, "Icon_Door_Coins", "Building coins"),
                    (2, "DoorBonus(1,1,19,6,-1)", 1, "Icon_Door_Spawn", "Cannon time")],
        "segments": [
            ["...3...",
             "...3...",
             "...2...",
             "...$...",
             "3.2.2.3",
             "......."],
            ["....4.4",
             "...4.3.",
             "....4.3",
             "...3.4.",
             "4.*.e.4",
             "......."],
            ["4.4.4.4",
             ".4.$.4.",
             "4.4.4.4",
             ".4.e.4.",
             "4.....4",
             "......."],
        ],
        "chest": 3, "gate_hp": 225000, "chest_hp": 700000,
    },
]
AUTOMATION_CARD = {11: (1, 2), 12: (2, 2), 13: (3, 3)}  # mineshaft building -> (card, card level required)
STONE_HP = {11: 40000, 12: 75000, 13: 120000}
STONE_KEY = {"R": "MineshaftStoneR_3x3", "L": "MineshaftStoneL_3x3"}
SEGMENT_GROWTH = 1.5


def cell(key, unit_id):
    return "%s,%d" % (key, unit_id)


def build_level(index, spec):
    """Returns (level asset, TbLevelUnit row, mortar row) of level index (0-based)."""
    info = {}
    automation = []
    unit = {"ore": 100}

    def add(uid, utype, sub, lv, hp, rew):
        assert uid not in info, uid
        info[uid] = {"UnitId": uid, "UnitType": utype, "UnitSubId": sub, "UnitLevel": lv, "HP": int(hp),
                     "Reward": rew}

    add(1, MORTAR_UNIT, 1, 1, 0, NO_REWARD)
    if spec["forge"]:
        add(2, FOUNDRY_UNIT, 2, 1, 0, NO_REWARD)

    segments = []
    nseg = len(spec["segments"])
    for s, field in enumerate(spec["segments"]):
        grid = [["0,0"] * COLS for _ in range(ROWS)]
        scale = spec["scale"] * (SEGMENT_GROWTH ** s)

        def block(r0, c0, h, w, anchor):
            for r in range(r0, r0 + h):
                for c in range(c0, c0 + w):
                    grid[r][c] = "-1,0"
            grid[r0 + h // 2][c0 + w // 2] = anchor

        # Rows 0-2: the cannon at (1, 1) and the forge at (1, 5); later segments keep their cells for them.
        block(0, 0, 3, 3, cell("Cannon_3x3", 1) if s == 0 else "0,0")
        if spec["forge"]:
            block(0, 4, 3, 3, cell("CoinForge_3x3", 2) if s == 0 else "0,0")
        # Mineshaft stones (3x3) over the field.
        for k, (r, c, side, building) in enumerate(spec.get("stones", {}).get(s, [])):
            uid = 10 + building - 10  # unit ids 11, 12, 13 follow the building ids
            block(r - 1, c - 1, 3, 3, cell(STONE_KEY[side], uid))
            add(uid, MINESHAFT_STONE, building, 1, STONE_HP[building] * (1 + 0.5 * index), reward(CHEST, 5, 1))
            # The mineshaft the stone becomes: not placed, but its building state is set up with the level's
            # buildings, under the same building id.
            add(uid + 30, MINESHAFT, building, 1, 0, NO_REWARD)
            card, card_lv = AUTOMATION_CARD[building]
            automation.append([uid, {"Id": len(automation) + 1, "CardId": card, "CardLv": card_lv}])
        # Rows 7-12: the field.
        for dr, line in enumerate(field):
            assert len(line) == COLS
            for c, ch in enumerate(line):
                if ch == ".":
                    continue
                key, hp, amount, kind, sub, rank = ORE_TIERS[ch]
                if grid[7 + dr][c] != "0,0":
                    raise SystemExit("level %d segment %d: ore under a stone at %d,%d" % (index + 1, s, 7 + dr, c))
                uid = unit["ore"]
                unit["ore"] += 1
                if kind == COIN:
                    rew = reward(COIN, 0, bn(round(amount * scale)))
                elif kind == GEM:
                    rew = reward(GEM, 0, amount + s)
                else:
                    rew = reward(kind, sub, amount)
                add(uid, MINE_STONE, 0, rank + index, round(hp * scale / 10) * 10, rew)
                grid[7 + dr][c] = cell(key, uid)
        # The end of the segment: a gate, or the level chest in the last segment.
        if s < nseg - 1:
            uid = 20 + s
            for c in range(COLS):
                grid[14][c] = "-1,0"
            grid[14][3] = cell("MineGate_5x1", uid)
            add(uid, MINE_GATE, 0, s + 1, round(spec["gate_hp"] * (SEGMENT_GROWTH ** s) / 10) * 10,
                reward(CHEST, 4, 1))
        else:
            uid = 30
            block(12, 2, 3, 3, cell("LevelChest_3x3", uid))
            add(uid, LEVEL_CHEST, 0, index + 1, spec["chest_hp"], reward(CHEST, spec["chest"], 1))
        segments.append({
            "m_SegmentIndex": s,
            "s_Values": json.dumps(grid, separators=(",", ":")),
            "m_Dist": {"x": 1.0, "y": 1.0},
            "m_Template": "",
            "m_Offset": float(s * SEGMENT_LENGTH),
            "m_BlockOffset": 0.0,
            "m_CameraZOffset": s * SEGMENT_LENGTH - CAMERA_BACK,
            "m_InitGrids": False,
        })

    level = {
        "$type": "LevelData",
        "Segments": segments,
        "HasCustomBounds": True,
        "Bounds": {"x": -CAMERA_BACK, "y": (nseg - 1) * SEGMENT_LENGTH + 3.0},
        "m_CurrSegment": dict(segments[0]),
    }
    effects = [{"Segment": seg, "BonusEffect": fn, "BonusValue": value, "BonusIcon": icon(ic), "BonusText": text}
               for (seg, fn, value, ic, text) in spec["effects"]]
    level_unit = {
        "GameLv": index + 1,
        "Info": [[k, info[k]] for k in sorted(info)],
        "Automation": sorted(automation),
        "Effect": effects,
    }
    cd, lv = spec["mortar"]
    mortar = {
        "Id": index + 1, "ZombieCd": cd, "ZombieLv": lv, "ResetCd": 3600,
        "CapsuleRewardInfo": [
            {"CollectTimes": {"NumMin": 0, "NumMax": 2}, "CollectCd": 45, "GroupId": 101},
            {"CollectTimes": {"NumMin": 3, "NumMax": 9}, "CollectCd": 90, "GroupId": 102},
            {"CollectTimes": {"NumMin": 10, "NumMax": 2147483647}, "CollectCd": 180, "GroupId": 103},
        ],
        "ExpressRate": 1, "GuaranteCd": 0, "ExpressDuration": 0,
    }
    return level, level_unit, mortar


def level_location(index):
    return LEVEL_DIR + "Main_Level_%02d.asset" % (index + 1)


PREVIEW = [{"ContentIcon": "Chest_Gold", "ContentName": "Golden Chest"},
           {"ContentIcon": "Icon_Card", "ContentName": "New Cards"},
           {"ContentIcon": "Icon_Mineshaft_Amber", "ContentName": "Mineshafts"}]

# ----------------------------------------------------------------------------------------------------------------
# Game systems.


def goods(gid, name, gtype, price, price_label, rewards, extra, icon_name, discount="", limit=0, end=0, prefab=""):
    return {"Id": gid, "Desc": name, "Name": name, "GoodsType": gtype, "EventPageShow": gtype == 3,
            "HomePageShow": gtype in (2, 3), "Mount": price_label, "ExchangeCost": price, "RewardMould": rewards,
            "ExtraReward": extra, "IconId": icon(icon_name, ICON_ATLAS_NAME), "DiscountShow": discount,
            "LimitTimes": limit, "EndTime": end, "PrefabName": prefab, "RechargeId": 0}


PAID = reward(-1, 0, "0")  # priced in money: granted through the payment provider
STORE_GOODS = [
    goods("TURN_OFF_ADS", "Ad-Free Card", 2, PAID, 4.99, [reward(OFF_ADS_CARD, 0, 1)], [], "Goods_AdFree",
          "No ads", 1, 0, "AdFreeCardCell"),
    goods("TIME_SKIP_1", "Time Skip 1h", 5, reward(GEM, 0, 20), 0, [reward(PROP, 201, 1)], [], "Goods_TimeSkip_1"),
    goods("TIME_SKIP_2", "Time Skip 2h", 5, reward(GEM, 0, 35), 0, [reward(PROP, 202, 1)], [], "Goods_TimeSkip_2"),
    goods("TIME_SKIP_3", "Time Skip 4h", 5, reward(GEM, 0, 60), 0, [reward(PROP, 203, 1)], [], "Goods_TimeSkip_3"),
    goods("MAIN_ESSENCE_1", "Pouch of Gold", 4, reward(GEM, 0, 10), 0, [reward(COIN, 0, 2000)], [], "Goods_Essence_1"),
    goods("MAIN_ESSENCE_2", "Sack of Gold", 4, reward(GEM, 0, 40), 0, [reward(COIN, 0, 10000)], [], "Goods_Essence_2"),
    goods("MAIN_ESSENCE_3", "Cart of Gold", 4, reward(GEM, 0, 150), 0, [reward(COIN, 0, 50000)], [],
          "Goods_Essence_3"),
    goods("GEM_1", "Handful of Gems", 1, PAID, 0.99, [reward(GEM, 0, 80)], [reward(GEM, 0, 80)], "Goods_Gems_1",
          "x2", 1),
    goods("GEM_2", "Pouch of Gems", 1, PAID, 4.99, [reward(GEM, 0, 450)], [reward(GEM, 0, 450)], "Goods_Gems_2",
          "x2", 1),
    goods("GEM_3", "Bag of Gems", 1, PAID, 9.99, [reward(GEM, 0, 1000)], [reward(GEM, 0, 1000)], "Goods_Gems_3",
          "x2", 1),
    goods("GEM_4", "Box of Gems", 1, PAID, 19.99, [reward(GEM, 0, 2200)], [], "Goods_Gems_4"),
    goods("GEM_5", "Chest of Gems", 1, PAID, 49.99, [reward(GEM, 0, 6000)], [], "Goods_Gems_5"),
    goods("GEM_6", "Vault of Gems", 1, PAID, 99.99, [reward(GEM, 0, 13000)], [], "Goods_Gems_6"),
    goods("LEVEL_PACK_5", "Level Gift", 3, PAID, 2.99,
          [reward(CHEST, 3, 1), reward(GEM, 0, 200), reward(PROP, ELIXIR_BLUE, 5), reward(PROP, 201, 1)], [],
          "Goods_LevelGift", "-70%", 1, 86400, "LevelGiftCell"),
    goods("DOUBLE_PROFIT_CARD", "Double Profit Card", 2, PAID, 7.99, [reward(DOUBLE_PROFIT_CARD, 0, 1)], [],
          "Goods_DoubleProfit", "x2 coins", 1, 0, "DualIncomeCell"),
    goods("PIGGY_BANK", "Piggy Bank", 3, PAID, 3.99, [reward(GEM, 0, 500)], [], "Goods_PiggyBank", "", 1, 0,
          "PiggyBankCell"),
]

FUNCTIONS = [
    # id, name, unlock condition, trigger (no reader), prompt
    (1, "Ads", "Main_Unlocked(1)", "Launch()", "Watch ads for rewards."),
    (2, "Shop Chests", "Main_Unlocked(2)", "EntryLevel(2)", "Unlocks at level 2."),
    (3, "Cards", "Main_Unlocked(2)", "EntryLevel(2)", "Unlocks at level 2."),
    (4, "Wheel of Fortune", "Main_Unlocked(2)", "EntryLevel(2)", "Unlocks at level 2."),
    (5, "Events", "Main_Unlocked(99)", "", "Coming soon."),
    (6, "Time Skips", "Main_Unlocked(2)", "EntryLevel(2)", "Unlocks at level 2."),
    (7, "Automation", "Main_Unlocked(3)", "EntryLevel(3)", "Unlocks at level 3."),
    (8, "Achievements", "Main_Unlocked(99)", "", "Coming soon."),
    (9, "Offline Earnings", "Main_Unlocked(2)", "EntryLevel(2)", "Unlocks at level 2."),
    (10, "Daily Tasks", "Main_Unlocked(99)", "", "Coming soon."),
    (11, "Weekly Contest", "Main_Unlocked(99)", "", "Coming soon."),
    (12, "Level Order", "Main_Unlocked(99)", "", "Coming soon."),
    (13, "Relics", "Main_Unlocked(99)", "", "Coming soon."),
    (14, "Friends", "Main_Unlocked(99)", "", "Coming soon."),
    (15, "Collection", "Main_Unlocked(99)", "", "Coming soon."),
    (16, "Piggy Bank", "Main_Unlocked(2)", "BreakGate()", "Unlocks at level 2."),
    (17, "Ad-Free Card", "AdsFreeNotClaimed()", "PassLevel()", "Play without ads."),
    (18, "Folding Offers", "Main_Unlocked(99)", "", "Coming soon."),
    (19, "Double Profit Card", "GuideGroup_Complete(1004)", "ActivateMineshafts()", "Unlocks at level 3."),
    (20, "Level Gift", "LevelGiftNotClaimed()", "EntryLevel(2)", "A gift for your progress."),
]
FUNCTION_ROWS = [{"Id": i, "Name": name, "Unlocked_Cond": cond, "Trigger_Cond": trig, "PromptText": prompt,
                  "Icon": icon("Fun_%02d" % i)} for (i, name, cond, trig, prompt) in FUNCTIONS]

PUBLICITY_ROWS = sorted([
    {"id": "OffLineProfit", "ShowChance": "Launch()", "RankFirst": 100, "Prefab": "OfflineEarningsView"},
    {"id": "TurnOffAds", "ShowChance": "PassLevel()", "RankFirst": 30, "Prefab": "SkipAdSlotView"},
    {"id": "PiggyBank", "ShowChance": "BreakGate()", "RankFirst": 20, "Prefab": "PiggyBankInfoView"},
    {"id": "DoubleProfitCard", "ShowChance": "ActivateMineshafts()", "RankFirst": 40, "Prefab": "DoubleIncomeAdView"},
    {"id": "LevelGift", "ShowChance": "EntryLevel(2)", "RankFirst": 50, "Prefab": "LevelGiftAdView"},
], key=lambda r: r["id"])

PIGGY_ROWS = [
    {"id": 1, "TriggerCond": "BreakGate()", "AddGem": reward(PIGGY_GEMS, 0, 5), "FunOpenId": 16},
    {"id": 2, "TriggerCond": "PassLevel()", "AddGem": reward(PIGGY_GEMS, 0, 15), "FunOpenId": 16},
    {"id": 3, "TriggerCond": "ActivateMineshafts()", "AddGem": reward(PIGGY_GEMS, 0, 10), "FunOpenId": 16},
    {"id": 4, "TriggerCond": "LevelMineshafts()", "AddGem": reward(PIGGY_GEMS, 0, 3), "FunOpenId": 16},
    {"id": 5, "TriggerCond": "WatchAd()", "AddGem": reward(PIGGY_GEMS, 0, 4), "FunOpenId": 16},
]

STORE_CHEST_ROWS = [{"LevelMin": 1, "LevelMax": 999, "ChestInfo": [
    {"ChestField": 1, "DropId": 301, "ChestValue": reward(-1, 0, 0)},
    {"ChestField": 2, "DropId": 302, "ChestValue": reward(GEM, 0, 60)},
    {"ChestField": 3, "DropId": 303, "ChestValue": reward(GEM, 0, 150)},
]}]

WHEEL_ROWS = [
    {"LevelMin": 1, "LevelMax": 2, "RandomRewardId": 201},
    {"LevelMin": 3, "LevelMax": 4, "RandomRewardId": 202},
    {"LevelMin": 5, "LevelMax": 999, "RandomRewardId": 203},
]

RECHARGE_ROWS = [{"Id": i + 1, "Money": m, "Google": "tier_%d" % (i + 1), "Apple": "tier_%d" % (i + 1)}
                 for i, m in enumerate([0.99, 2.99, 3.99, 4.99, 7.99, 9.99, 19.99, 49.99, 99.99])]

TEXT_ROWS = sorted([
    {"id": "game_title", "module": "common", "desc": "Title of the game", "zh": "矿井", "en": "Orefall"},
    {"id": "level_format", "module": "common", "desc": "Level label", "zh": "关卡 {0}", "en": "Level {0}"},
    {"id": "free", "module": "shop", "desc": "Free price label", "zh": "免费", "en": "Free"},
], key=lambda r: r["id"])


def write_json(rel, data):
    path = os.path.join(PACKAGE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    levels = [build_level(i, spec) for i, spec in enumerate(LEVELS)]
    chapters = []
    for i in range(len(LEVELS)):
        chapters.append({"Id": i + 1, "PlayType": 1, "LevelId": 1001 + i, "LevelNumber": i + 1,
                         "NextLevelId": 1002 + i if i + 1 < len(LEVELS) else 0,
                         "NextLevelPreview": PREVIEW, "LevelAsset": level_location(i)})

    def by(key):
        return lambda rows: sorted(rows, key=lambda r: r[key])

    sheets = {
        "TbTextInfo": TEXT_ROWS,
        "GSystem_TbStoreGoods": by("Id")(STORE_GOODS),
        "GSystem_TbAchievementMould": [],
        "GSystem_TbFunctionOpen": FUNCTION_ROWS,
        "GSystem_TbDailyTask": [],
        "GSystem_TbStoreChest": STORE_CHEST_ROWS,
        "GSystem_TbWheelFortune": WHEEL_ROWS,
        "GSystem_TbFunctionHelp": [],
        "GSystem_TbFunctionPublicity": PUBLICITY_ROWS,
        "GSystem_TbRechargeTier": RECHARGE_ROWS,
        "GSystem_TbPiggyBank": PIGGY_ROWS,
        "Item_TbChestMould": CHEST_ROWS,
        "Item_TbPropMould": PROP_ROWS,
        "Item_TbResourceType": RESOURCE_TYPE_ROWS,
        "Item_TbSceneReward": SCENE_REWARD_ROWS,
        "Item_TbSceneRewardDrop": DROP_ROWS,
        "Item_TbRandomReward": RANDOM_REWARD_ROWS,
        "Level_TbLevelUnit": [lu for (_, lu, _) in levels],
        "Level_TbChapter": chapters,
        "Card_TbCardLevelUp": CARD_LEVEL_ROWS,
        "Card_TbCardMould": CARD_ROWS,
        "Config_TbDataConfig": DATA_CONFIG,
        "Zombie_TbZombieSummon": SUMMONS,
        "Zombie_TbZombieMould": MINERS,
        "Building_TbBuildingLevelUp": BUILDING_LEVEL_ROWS,
        "Building_TbBuildingMould": BUILDINGS,
        "Building_TbMortar": [m for (_, _, m) in levels],
    }
    for name, rows in sheets.items():
        write_json(SHEETS + name + ".json", rows)
    for i, (level, _, _) in enumerate(levels):
        write_json(level_location(i), level)
    print("wrote %d sheets and %d level assets under %s" % (len(sheets), len(levels), PACKAGE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
