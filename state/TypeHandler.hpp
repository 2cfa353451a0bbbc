/*
 * Sorts unit kinds, resource kinds and item ids into the groups that game rules ask about. Some
 * tests name the enumerators, others compare the numeric value with a range through In. The range
 * tests depend on how the enumerations are numbered, so a new or renumbered value can change their
 * answers without an edit here.
 */
#pragma once
// Fixed predicates and conversions over the unit kinds (LevelUnitType) and resource kinds (ResourceItem).
// Ranges are inclusive. The two conversions reject every value outside their tables with an ArgumentException
// "异常单位转换: {name}" (the enumeration name, or the number when it has none). Stateless.
#include <cstdint>

#include "config/ConfigEnums.hpp"

namespace ore {

class TypeHandler {
public:
    static bool IsBuilding(LevelUnitType t) { return In(static_cast<int32_t>(t), 100, 200); }
    // Starts right after the building range: 200 is a building, 201 is mineable, and no value is
    // both.
    static bool IsMineable(LevelUnitType t) { return In(static_cast<int32_t>(t), 201, 300); }
    // Exactly the building and mineable ranges joined, so a change to either bound must be
    // repeated here.
    static bool ShouldSaveCoords(LevelUnitType t) { return In(static_cast<int32_t>(t), 100, 300); }
    static bool IsCannon(LevelUnitType t) { return t == LevelUnitType::Mortar; }
    static bool IsBarrelProducer(LevelUnitType t) { return t == LevelUnitType::Mortar; }
    static bool IsForge(LevelUnitType t) { return t == LevelUnitType::Foundry; }
    // Overlaps IsForge: a Foundry satisfies both, a Mineshaft just this one.
    static bool IsCoinsProducer(LevelUnitType t) {
        return t == LevelUnitType::Foundry || t == LevelUnitType::Mineshaft;
    }
    static bool IsZombieOrBomb(LevelUnitType t) {
        return t == LevelUnitType::Zombie || t == LevelUnitType::Bomb;
    }
    static bool IsBarrel(LevelUnitType t) { return t == LevelUnitType::Capsule; }
    // 7 and 11 count as pick-ups, 6 and 12 do not.
    static bool IsPickUps(LevelUnitType t) { return In(static_cast<int32_t>(t), 7, 11); }

    static bool IsZombie(ResourceItem r) {
        return r == ResourceItem::Zombie || r == ResourceItem::ZombieExpress ||
               r == ResourceItem::SummonLvZombie || r == ResourceItem::MinimumLvZombie;
    }
    static bool IsCoin(ResourceItem r) {
        return r == ResourceItem::Coin || r == ResourceItem::CoinExpress || r == ResourceItem::CoinProduction;
    }
    static bool IsProp(ResourceItem r) {
        return r == ResourceItem::Prop || r == ResourceItem::EssenceExpress;
    }
    static bool IsBomb(ResourceItem r) { return r == ResourceItem::SummonLvBomb || r == ResourceItem::Bomb; }
    // Goes by number while IsZombie, IsCoin and IsProp go by name, so a new express kind has to be
    // considered in both places.
    static bool IsExpress(ResourceItem r) { return In(static_cast<int32_t>(r), 9, 11); }
    static bool IsProfitProps(int32_t itemId) { return In(itemId, 301, 305); }
    // Two separate ranges: 203 and 301 pass, 204 and 300 do not. The second repeats the range of
    // IsProfitProps.
    static bool IsSpeedOrProfitProps(int32_t itemId) { return In(itemId, 201, 203) || In(itemId, 301, 305); }

    static ResourceItem LevelUnitType2ResourceItem(LevelUnitType t);
    // Another name for the same conversion, including its exception.
    static ResourceItem LevelUnitType2ResourceType(LevelUnitType t) { return LevelUnitType2ResourceItem(t); }
    static LevelUnitType ResourceItem2LevelUnitType(ResourceItem r);
    static LevelUnitType ResourceType2LevelUnitType(ResourceItem r) { return ResourceItem2LevelUnitType(r); }

private:
    static bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
};

}  // namespace ore
