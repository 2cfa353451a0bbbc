/*
 * Converts between unit kinds and resource kinds through two switches, both of which end in Reject
 * for a value without a case. The two are not inverses, because several resource kinds share one
 * unit kind: CoinExpress becomes Coin, and converting that back gives plain Coin.
 */
#include "state/TypeHandler.hpp"

#include <string>

#include "framework/core/Exceptions.hpp"

namespace ore {

namespace {
// A template so that both enumerations can share it; noreturn tells the compiler that the default
// branches need no return value.
template <typename E>
[[noreturn]] void Reject(E value) {
    throw ArgumentException("type", "异常单位转换: " + EnumText(value));
}
}  // namespace

// The six kinds listed survive a round trip through ResourceItem2LevelUnitType unchanged; others,
// such as Mortar, throw.
ResourceItem TypeHandler::LevelUnitType2ResourceItem(LevelUnitType t) {
    switch (t) {
        case LevelUnitType::Zombie:
            return ResourceItem::Zombie;
        case LevelUnitType::Bomb:
            return ResourceItem::Bomb;
        case LevelUnitType::Prop:
            return ResourceItem::Prop;
        case LevelUnitType::Coin:
            return ResourceItem::Coin;
        case LevelUnitType::Gem:
            return ResourceItem::Gem;
        case LevelUnitType::Chest:
            return ResourceItem::Chest;
        default:
            Reject(t);
    }
}

// Express, summon-level and production variants collapse into their base kind, so a caller that
// needs the difference must look at the ResourceItem before converting.
LevelUnitType TypeHandler::ResourceItem2LevelUnitType(ResourceItem r) {
    switch (r) {
        case ResourceItem::Coin:
            return LevelUnitType::Coin;
        case ResourceItem::Gem:
            return LevelUnitType::Gem;
        case ResourceItem::Zombie:
            return LevelUnitType::Zombie;
        case ResourceItem::Chest:
            return LevelUnitType::Chest;
        case ResourceItem::Prop:
            return LevelUnitType::Prop;
        case ResourceItem::CoinExpress:
            return LevelUnitType::Coin;
        case ResourceItem::ZombieExpress:
            return LevelUnitType::Zombie;
        case ResourceItem::EssenceExpress:
            return LevelUnitType::Prop;
        case ResourceItem::SummonLvZombie:
            return LevelUnitType::Zombie;
        case ResourceItem::MinimumLvZombie:
            return LevelUnitType::Zombie;
        case ResourceItem::CoinProduction:
            return LevelUnitType::Coin;
        case ResourceItem::SummonLvBomb:
            return LevelUnitType::Bomb;
        case ResourceItem::Bomb:
            return LevelUnitType::Bomb;
        default:
            Reject(r);
    }
}

}  // namespace ore
