/*
 * Turns the integer codes of the design enumerations into their spelled names, with one EnumName
 * overload per enumeration. Each overload holds its own constant table of value and name pairs and
 * hands it to the shared Lookup, which scans it in order. EnumText in the header relies on the
 * empty result for an unknown code to fall back to the number. No state changes between calls, so
 * they can come in any order.
 */
#include "config/ConfigEnums.hpp"

namespace ore {

namespace {

// Taking the array by reference lets N be deduced, so a pair added to a table is scanned with no
// count to update. E must agree in both arguments, so one enumeration's table cannot be searched
// with another's value.
template <class E, std::size_t N>
std::string_view Lookup(const EnumNameEntry<E> (&table)[N], E value) {
    // Compares values instead of indexing by code, because codes can have gaps or start at -1: Gem
    // in LevelUnitType is code 10 but sits at index 8. The first match wins, so a second pair with
    // the same value would never be reached.
    for (const auto& entry : table)
        if (entry.value == value) return entry.name;
    // An enum with a fixed underlying type can hold any 32-bit number, so an unnamed code from a
    // sheet is a valid argument. The view returned here has a null data(), so check empty() before
    // passing that pointer to anything that expects C text.
    return {};
}

}  // namespace

// The names are string literals, so the returned view stays valid for the whole run and the caller
// need not copy it. The same holds for the overloads below.
std::string_view EnumName(ResourceItem value) {
    // The table is a compile-time constant: nothing is built on the first call, and a look-up made
    // while other static objects are still being initialised finds it complete.
    static constexpr EnumNameEntry<ResourceItem> kNames[] = {
        {ResourceItem::Coin, "Coin"},
        {ResourceItem::Gem, "Gem"},
        {ResourceItem::Zombie, "Zombie"},
        {ResourceItem::Chest, "Chest"},
        {ResourceItem::Card, "Card"},
        {ResourceItem::Prop, "Prop"},
        {ResourceItem::Relics, "Relics"},
        {ResourceItem::Collection, "Collection"},
        {ResourceItem::CoinExpress, "CoinExpress"},
        {ResourceItem::ZombieExpress, "ZombieExpress"},
        {ResourceItem::EssenceExpress, "EssenceExpress"},
        {ResourceItem::SummonLvZombie, "SummonLvZombie"},
        {ResourceItem::MinimumLvZombie, "MinimumLvZombie"},
        {ResourceItem::CoinProduction, "CoinProduction"},
        {ResourceItem::SummonLvBomb, "SummonLvBomb"},
        {ResourceItem::Bomb, "Bomb"},
        {ResourceItem::PiggyGems, "PiggyGems"},
        {ResourceItem::OffAdsCard, "OffAdsCard"},
        {ResourceItem::DoubleProfitCard, "DoubleProfitCard"},
    };
    return Lookup(kNames, value);
}

// The codes jump from 0 to 3 and from 11 to 101, so a number inside the building or minable range
// may still have no name: 103 gives "Mineshaft", while 104 gives "" and EnumText writes "104".
std::string_view EnumName(LevelUnitType value) {
    static constexpr EnumNameEntry<LevelUnitType> kNames[] = {
        {LevelUnitType::NotPlaced, "NotPlaced"},
        {LevelUnitType::Space, "Space"},
        {LevelUnitType::Obstacle, "Obstacle"},
        {LevelUnitType::Zombie, "Zombie"},
        {LevelUnitType::Bomb, "Bomb"},
        {LevelUnitType::Capsule, "Capsule"},
        {LevelUnitType::Prop, "Prop"},
        {LevelUnitType::Coin, "Coin"},
        {LevelUnitType::Gem, "Gem"},
        {LevelUnitType::Chest, "Chest"},
        {LevelUnitType::Mortar, "Mortar"},
        {LevelUnitType::Foundry, "Foundry"},
        {LevelUnitType::Mineshaft, "Mineshaft"},
        {LevelUnitType::MineStone, "MineStone"},
        {LevelUnitType::LevelChest, "LevelChest"},
        {LevelUnitType::MineGate, "MineGate"},
        {LevelUnitType::MineshaftStone, "MineshaftStone"},
    };
    return Lookup(kNames, value);
}

// The Un names run 20 codes above their plain partners, from Amber 1 and UnAmber 21 up to
// Rhodonite 20 and UnRhodonite 40. None is a real entry, so -1 gives "None" and a test with
// empty() does not catch it.
std::string_view EnumName(BuildingType value) {
    static constexpr EnumNameEntry<BuildingType> kNames[] = {
        {BuildingType::None, "None"},
        {BuildingType::Foundry, "Foundry"},
        {BuildingType::Amber, "Amber"},
        {BuildingType::Ametrine, "Ametrine"},
        {BuildingType::Aventurine, "Aventurine"},
        {BuildingType::Barite, "Barite"},
        {BuildingType::Beryl, "Beryl"},
        {BuildingType::Cobalt, "Cobalt"},
        {BuildingType::Cyril, "Cyril"},
        {BuildingType::Elendir, "Elendir"},
        {BuildingType::LapisLazuli, "LapisLazuli"},
        {BuildingType::Malachite, "Malachite"},
        {BuildingType::Obsidian, "Obsidian"},
        {BuildingType::Peridot, "Peridot"},
        {BuildingType::Quartz, "Quartz"},
        {BuildingType::Sapphire, "Sapphire"},
        {BuildingType::Sephirot, "Sephirot"},
        {BuildingType::Silithium, "Silithium"},
        {BuildingType::Tanzanit, "Tanzanit"},
        {BuildingType::Turquoise, "Turquoise"},
        {BuildingType::Vulcanite, "Vulcanite"},
        {BuildingType::Rhodonite, "Rhodonite"},
        {BuildingType::UnAmber, "UnAmber"},
        {BuildingType::UnAmetrine, "UnAmetrine"},
        {BuildingType::UnAventurine, "UnAventurine"},
        {BuildingType::UnBarite, "UnBarite"},
        {BuildingType::UnBeryl, "UnBeryl"},
        {BuildingType::UnCobalt, "UnCobalt"},
        {BuildingType::UnCyril, "UnCyril"},
        {BuildingType::UnElendir, "UnElendir"},
        {BuildingType::UnLapisLazuli, "UnLapisLazuli"},
        {BuildingType::UnMalachite, "UnMalachite"},
        {BuildingType::UnObsidian, "UnObsidian"},
        {BuildingType::UnPeridot, "UnPeridot"},
        {BuildingType::UnQuartz, "UnQuartz"},
        {BuildingType::UnSapphire, "UnSapphire"},
        {BuildingType::UnSephirot, "UnSephirot"},
        {BuildingType::UnSilithium, "UnSilithium"},
        {BuildingType::UnTanzanit, "UnTanzanit"},
        {BuildingType::UnTurquoise, "UnTurquoise"},
        {BuildingType::UnVulcanite, "UnVulcanite"},
        {BuildingType::UnRhodonite, "UnRhodonite"},
        {BuildingType::Mortar, "Mortar"},
    };
    return Lookup(kNames, value);
}

// Codes 1 to 20 carry the same names as in BuildingType, but 0 differs: it is "Foundry" there and
// has no name here, so EnumText writes a value-initialised MineralsType as "0".
std::string_view EnumName(MineralsType value) {
    static constexpr EnumNameEntry<MineralsType> kNames[] = {
        {MineralsType::None, "None"},           {MineralsType::Amber, "Amber"},
        {MineralsType::Ametrine, "Ametrine"},   {MineralsType::Aventurine, "Aventurine"},
        {MineralsType::Barite, "Barite"},       {MineralsType::Beryl, "Beryl"},
        {MineralsType::Cobalt, "Cobalt"},       {MineralsType::Cyril, "Cyril"},
        {MineralsType::Elendir, "Elendir"},     {MineralsType::LapisLazuli, "LapisLazuli"},
        {MineralsType::Malachite, "Malachite"}, {MineralsType::Obsidian, "Obsidian"},
        {MineralsType::Peridot, "Peridot"},     {MineralsType::Quartz, "Quartz"},
        {MineralsType::Sapphire, "Sapphire"},   {MineralsType::Sephirot, "Sephirot"},
        {MineralsType::Silithium, "Silithium"}, {MineralsType::Tanzanit, "Tanzanit"},
        {MineralsType::Turquoise, "Turquoise"}, {MineralsType::Vulcanite, "Vulcanite"},
        {MineralsType::Rhodonite, "Rhodonite"},
    };
    return Lookup(kNames, value);
}

// A pair left out of this table still compiles. The only sign is that EnumText shows the number,
// for instance 19 instead of DOOR_SPAWN_TIME, so a new enumerator needs its pair added by hand.
std::string_view EnumName(BonusType value) {
    static constexpr EnumNameEntry<BonusType> kNames[] = {
        {BonusType::CARD_ADD, "CARD_ADD"},
        {BonusType::COIN_ADD, "COIN_ADD"},
        {BonusType::COIN_ADD_PERCENT, "COIN_ADD_PERCENT"},
        {BonusType::CRITICAL_DAMAGE, "CRITICAL_DAMAGE"},
        {BonusType::CRITICAL_HIT, "CRITICAL_HIT"},
        {BonusType::DELIVERY_CHANCE, "DELIVERY_CHANCE"},
        {BonusType::DELIVERY_RECHARGE_TIME, "DELIVERY_RECHARGE_TIME"},
        {BonusType::DELIVERY_VALIDITY_TIME, "DELIVERY_VALIDITY_TIME"},
        {BonusType::DOOR_COIN_ADD, "DOOR_COIN_ADD"},
        {BonusType::DUPLICATES_CHANCE, "DUPLICATES_CHANCE"},
        {BonusType::LEVEL, "LEVEL"},
        {BonusType::LIMIT_INCREASE, "LIMIT_INCREASE"},
        {BonusType::REWARD_ADD, "REWARD_ADD"},
        {BonusType::SPAWN_TIME, "SPAWN_TIME"},
        {BonusType::WORK_SPEED, "WORK_SPEED"},
        {BonusType::DOOR_ZOMBIE_DISCOUNT, "DOOR_ZOMBIE_DISCOUNT"},
        {BonusType::DOOR_LIMIT_INCREASE, "DOOR_LIMIT_INCREASE"},
        {BonusType::DOOR_DELIVERY_PERCENT, "DOOR_DELIVERY_PERCENT"},
        {BonusType::DOOR_SPAWN_TIME, "DOOR_SPAWN_TIME"},
    };
    return Lookup(kNames, value);
}

// Zero has a name here, unlike in the enumerations that begin at 1. A value-initialised
// BonusTarget reads as "All_Buildings", so the text cannot tell an unfilled field from one set to
// that target.
std::string_view EnumName(BonusTarget value) {
    static constexpr EnumNameEntry<BonusTarget> kNames[] = {
        {BonusTarget::All_Buildings, "All_Buildings"},
        {BonusTarget::Building, "Building"},
        {BonusTarget::Capsule, "Capsule"},
        {BonusTarget::Chest, "Chest"},
        {BonusTarget::Event, "Event"},
        {BonusTarget::Minerals, "Minerals"},
        {BonusTarget::Mortar, "Mortar"},
        {BonusTarget::Zombie, "Zombie"},
    };
    return Lookup(kNames, value);
}

std::string_view EnumName(FusionType value) {
    static constexpr EnumNameEntry<FusionType> kNames[] = {
        {FusionType::Add, "Add"},
        {FusionType::Multiply, "Multiply"},
    };
    return Lookup(kNames, value);
}

// Chapter index 0 must be passed as 1 to give "Main", and index 6 as 7 to give "GemChest". Casting
// the bare index would name the chapter before it, and index 0 would get no name.
std::string_view EnumName(CardEffectMine value) {
    static constexpr EnumNameEntry<CardEffectMine> kNames[] = {
        {CardEffectMine::Main, "Main"},
        {CardEffectMine::EssenceCave, "EssenceCave"},
        {CardEffectMine::IceTreasure, "IceTreasure"},
        {CardEffectMine::FireValley, "FireValley"},
        {CardEffectMine::SweetValley, "SweetValley"},
        {CardEffectMine::SandExcavation, "SandExcavation"},
        {CardEffectMine::GemChest, "GemChest"},
    };
    return Lookup(kNames, value);
}

// Because these names reach the screen, changing a literal changes what players read, although the
// code stored in the sheets stays the same.
std::string_view EnumName(CardTagType value) {
    static constexpr EnumNameEntry<CardTagType> kNames[] = {
        {CardTagType::PROFIT, "PROFIT"},     {CardTagType::WORKER, "WORKER"},
        {CardTagType::DELIVERY, "DELIVERY"}, {CardTagType::GATE, "GATE"},
        {CardTagType::CHESTS, "CHESTS"},     {CardTagType::EVENTS, "EVENTS"},
        {CardTagType::TREE, "TREE"},         {CardTagType::FACTORY, "FACTORY"},
    };
    return Lookup(kNames, value);
}

// EPIC (6) has a higher code than LEGENDARY (5). The pairs follow the codes for reading only,
// since Lookup gives the same names in any order.
std::string_view EnumName(QualityColor value) {
    static constexpr EnumNameEntry<QualityColor> kNames[] = {
        {QualityColor::COMMON, "COMMON"},       {QualityColor::UNCOMMON, "UNCOMMON"},
        {QualityColor::BLUE, "BLUE"},           {QualityColor::RARE, "RARE"},
        {QualityColor::LEGENDARY, "LEGENDARY"}, {QualityColor::EPIC, "EPIC"},
    };
    return Lookup(kNames, value);
}

std::string_view EnumName(RewardDropType value) {
    static constexpr EnumNameEntry<RewardDropType> kNames[] = {
        {RewardDropType::Independent, "Independent"},
        {RewardDropType::Exclusion, "Exclusion"},
        {RewardDropType::Select, "Select"},
    };
    return Lookup(kNames, value);
}

std::string_view EnumName(FunOpenItem value) {
    static constexpr EnumNameEntry<FunOpenItem> kNames[] = {
        {FunOpenItem::FunAd, "FunAd"},
        {FunOpenItem::FunChest, "FunChest"},
        {FunOpenItem::FunCard, "FunCard"},
        {FunOpenItem::FunTurntable, "FunTurntable"},
        {FunOpenItem::FunEvent, "FunEvent"},
        {FunOpenItem::FunSpeedItem, "FunSpeedItem"},
        {FunOpenItem::FunAutomation, "FunAutomation"},
        {FunOpenItem::FunAchievement, "FunAchievement"},
        {FunOpenItem::FunOffLine, "FunOffLine"},
        {FunOpenItem::FunDailyTask, "FunDailyTask"},
        {FunOpenItem::FunWeeklyContest, "FunWeeklyContest"},
        {FunOpenItem::FunLevelOrder, "FunLevelOrder"},
        {FunOpenItem::FunRelic, "FunRelic"},
        {FunOpenItem::FunFriend, "FunFriend"},
        {FunOpenItem::FunCollection, "FunCollection"},
        {FunOpenItem::FunPiggyBank, "FunPiggyBank"},
        {FunOpenItem::FunOffAdsCard, "FunOffAdsCard"},
        {FunOpenItem::FunFoldingCommodity, "FunFoldingCommodity"},
        {FunOpenItem::FunDoubleProfitCard, "FunDoubleProfitCard"},
        {FunOpenItem::FunLevelPack, "FunLevelPack"},
    };
    return Lookup(kNames, value);
}

// These strings also serve as text keys, so a literal must match its shop row letter for letter.
// The digit in a name is not the code: GEM_1 is 8.
std::string_view EnumName(StoreGoodsId value) {
    static constexpr EnumNameEntry<StoreGoodsId> kNames[] = {
        {StoreGoodsId::TURN_OFF_ADS, "TURN_OFF_ADS"},
        {StoreGoodsId::TIME_SKIP_1, "TIME_SKIP_1"},
        {StoreGoodsId::TIME_SKIP_2, "TIME_SKIP_2"},
        {StoreGoodsId::TIME_SKIP_3, "TIME_SKIP_3"},
        {StoreGoodsId::MAIN_ESSENCE_1, "MAIN_ESSENCE_1"},
        {StoreGoodsId::MAIN_ESSENCE_2, "MAIN_ESSENCE_2"},
        {StoreGoodsId::MAIN_ESSENCE_3, "MAIN_ESSENCE_3"},
        {StoreGoodsId::GEM_1, "GEM_1"},
        {StoreGoodsId::GEM_2, "GEM_2"},
        {StoreGoodsId::GEM_3, "GEM_3"},
        {StoreGoodsId::GEM_4, "GEM_4"},
        {StoreGoodsId::GEM_5, "GEM_5"},
        {StoreGoodsId::GEM_6, "GEM_6"},
        {StoreGoodsId::LEVEL_PACK_5, "LEVEL_PACK_5"},
        {StoreGoodsId::DOUBLE_PROFIT_CARD, "DOUBLE_PROFIT_CARD"},
        {StoreGoodsId::PIGGY_BANK, "PIGGY_BANK"},
    };
    return Lookup(kNames, value);
}

// The static type picks the table, since the numbers overlap: 5 is "SpeedItem" here but
// "MAIN_ESSENCE_1" as a StoreGoodsId. A plain integer has to be cast to the right enumeration
// first.
std::string_view EnumName(TopUpGoodsType value) {
    static constexpr EnumNameEntry<TopUpGoodsType> kNames[] = {
        {TopUpGoodsType::GemsRecharge, "GemsRecharge"}, {TopUpGoodsType::PrivilegeCard, "PrivilegeCard"},
        {TopUpGoodsType::EventPack, "EventPack"},       {TopUpGoodsType::Essence, "Essence"},
        {TopUpGoodsType::SpeedItem, "SpeedItem"},       {TopUpGoodsType::ExchangeChest, "ExchangeChest"},
        {TopUpGoodsType::FreeChest, "FreeChest"},
    };
    return Lookup(kNames, value);
}

// The codes form three separate runs starting at 101, 201 and 301, so the number after a run's end
// has no name: 203 gives "SpeedItem3" and 204 gives "".
std::string_view EnumName(PropItem value) {
    static constexpr EnumNameEntry<PropItem> kNames[] = {
        {PropItem::ElexirGreen, "ElexirGreen"},
        {PropItem::ElexirBlue, "ElexirBlue"},
        {PropItem::AchievementPoints, "AchievementPoints"},
        {PropItem::EventKey, "EventKey"},
        {PropItem::EventBadge, "EventBadge"},
        {PropItem::SpeedItem1, "SpeedItem1"},
        {PropItem::SpeedItem2, "SpeedItem2"},
        {PropItem::SpeedItem3, "SpeedItem3"},
        {PropItem::ProfitItem1, "ProfitItem1"},
        {PropItem::ProfitItem2, "ProfitItem2"},
        {PropItem::ProfitItem3, "ProfitItem3"},
        {PropItem::ProfitItem4, "ProfitItem4"},
        {PropItem::ProfitItem5, "ProfitItem5"},
    };
    return Lookup(kNames, value);
}

std::string_view EnumName(PropType value) {
    static constexpr EnumNameEntry<PropType> kNames[] = {
        {PropType::PropType1, "PropType1"},
        {PropType::PropType2, "PropType2"},
        {PropType::PropType3, "PropType3"},
        {PropType::PropType4, "PropType4"},
    };
    return Lookup(kNames, value);
}

// The codes are not bit flags, although 1 and 2 add up to 3: values are compared whole, so 3 is
// EventMine and not AllMine joined with MainMine.
std::string_view EnumName(AchievementModule value) {
    static constexpr EnumNameEntry<AchievementModule> kNames[] = {
        {AchievementModule::AllMine, "AllMine"},
        {AchievementModule::MainMine, "MainMine"},
        {AchievementModule::EventMine, "EventMine"},
    };
    return Lookup(kNames, value);
}

// An enumeration with no EnumName overload fails the ConfigEnum concept, so EnumText rejects it at
// compile time. An overload that is declared in the header but not defined shows up only when the
// program is linked.
std::string_view EnumName(MineLevelType value) {
    static constexpr EnumNameEntry<MineLevelType> kNames[] = {
        {MineLevelType::Main, "Main"},
        {MineLevelType::Event, "Event"},
    };
    return Lookup(kNames, value);
}

}  // namespace ore
