#!/usr/bin/env python3
"""Rough pacing estimate of the chapter: how long a steady player needs per segment and level.

A coarse model, not the game: the player summons whenever gold and the miner limit allow, merges equal miners
when the field is full, and the miners put EFFICIENCY of their mining power on the current target (ores first,
then the gate or the chest). The cannon adds a free barrel every ZombieCd seconds; the forge runs at level 0
and is upgraded whenever gold allows after summons; mineshafts, cards, deliveries and chests are left out.
Reads the generated sheets; standard library only.
"""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SHEETS = os.path.join(ROOT, "content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets")
EFFICIENCY = 0.35   # share of the miners' power that lands on a target (placing, moving, picking loot)
PICK_DELAY = 1.0


def load(name):
    with open(os.path.join(SHEETS, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def num(text):
    units = {"K": 1e3, "M": 1e6, "B": 1e9, "T": 1e12}
    if text and text[-1] in units:
        return float(text[:-1]) * units[text[-1]]
    return float(text)


def main():
    cfg = load("Config_TbDataConfig")[0]
    miners = load("Zombie_TbZombieMould")
    summons = load("Zombie_TbZombieSummon")
    units = {r["GameLv"]: r for r in load("Level_TbLevelUnit")}
    mortars = {r["Id"]: r for r in load("Building_TbMortar")}
    chapters = load("Level_TbChapter")
    forge_costs = [num(e["CoinCost"]) for e in load("Building_TbBuildingLevelUp")[0]["LevelInfo"]]
    atk = [m["ZombieAtk"] for m in miners]
    total = 0.0
    for ch in chapters:
        lv = ch["LevelNumber"]
        with open(os.path.join(ROOT, "content/packages/DefaultPackage", ch["LevelAsset"]), encoding="utf-8") as f:
            level = json.load(f)
        info = {k: v for k, v in units[lv]["Info"]}
        mortar = mortars[lv]
        gold = float(cfg["Newbie_Gold_Num"])
        crew = []
        count = 0
        t = 0.0
        cannon = 0.0
        forge = any(v["UnitType"] == 102 for v in info.values())
        forge_lv = 0
        forge_t = 0.0
        limit = cfg["Zombie_Limit_Num"]
        times = []
        for seg in level["Segments"]:
            grid = json.loads(seg["s_Values"])
            targets = []
            for row in grid:
                for cell in row:
                    key, uid = cell.split(",")
                    uid = int(uid)
                    if key not in ("-1", "0") and uid in info and info[uid]["UnitType"] in (201, 202, 203, 204):
                        u = info[uid]
                        coins = num(u["Reward"]["Num"]) if u["Reward"]["Type"] == 1 else 0.0
                        targets.append((u["UnitType"] == 201, float(u["HP"]), coins))
            targets.sort(key=lambda x: not x[0])  # ores first
            start = t
            for (_, hp, coins) in targets:
                while hp > 0:
                    t += 1.0
                    cannon += 1.0
                    if 0 <= mortar["ZombieCd"] <= cannon and len(crew) < limit:
                        cannon = 0.0
                        crew.append(min(len(atk), summons[min(count, len(summons) - 1)]["ZombieLevel"] + mortar["ZombieLv"]))
                    if forge:
                        forge_t += 1.0
                        if forge_t >= 5:
                            forge_t = 0.0
                            gold += 6 * (forge_lv + 1)
                    while len(crew) < limit:
                        price = num(summons[min(count, len(summons) - 1)]["NeedCoin"])
                        if gold < price:
                            break
                        gold -= price
                        crew.append(summons[min(count, len(summons) - 1)]["ZombieLevel"])
                        count += 1
                    if forge and forge_lv < len(forge_costs) and gold >= 4 * forge_costs[forge_lv]:
                        gold -= forge_costs[forge_lv]
                        forge_lv += 1
                    if len(crew) >= limit - 1:
                        crew.sort()
                        for i in range(len(crew) - 1):
                            if crew[i] == crew[i + 1] and crew[i] < len(atk):
                                crew[i + 1] += 1
                                del crew[i]
                                break
                    power = sum(atk[m - 1] for m in crew) * 60 * EFFICIENCY
                    hp -= power
                gold += coins
                t += PICK_DELAY
            times.append(t - start)
        total += t
        print("level %d: %s s per segment, %.1f min (total %.1f min), crew %s" % (
            lv, ["%.0f" % x for x in times], t / 60, total / 60, sorted(crew)))


if __name__ == "__main__":
    main()
