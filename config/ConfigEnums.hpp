#pragma once
// The enumerations whose integer codes the design sheets store. The numbers are part of the data format. A
// sheet may hold a number that names no value; it is kept as it is (EnumName gives "" and EnumText the
// number).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace ore {

// Kind of a reward, price or resource (CommonReward::Type and the like).
enum class ResourceItem : std::int32_t {
    Coin = 1,
    Gem = 2,
    Zombie = 3,
    Chest = 4,
    Card = 5,
    Prop = 6,
    Relics = 7,
    Collection = 8,
    CoinExpress = 9,
    ZombieExpress = 10,
    EssenceExpress = 11,
    SummonLvZombie = 12,
    MinimumLvZombie = 13,
    CoinProduction = 14,
    SummonLvBomb = 15,
    Bomb = 16,
    PiggyGems = 17,
    OffAdsCard = 18,
    DoubleProfitCard = 19,
};

// What occupies a cell of a level layout. 100..200 are buildings, 201..300 minable units.
enum class LevelUnitType : std::int32_t {
    NotPlaced = -1,
    Space = 0,
    Obstacle = 3,
    Zombie = 5,
    Bomb = 6,
    Capsule = 7,
    Prop = 8,
    Coin = 9,
    Gem = 10,
    Chest = 11,
    Mortar = 101,
    Foundry = 102,
    Mineshaft = 103,
    MineStone = 201,
    LevelChest = 202,
    MineGate = 203,
    MineshaftStone = 204,
};

// Kind of a building; keys TbBuildingLevelUp. Mortar is the cannon.
enum class BuildingType : std::int32_t {
    None = -1,
    Foundry = 0,
    Amber = 1,
    Ametrine = 2,
    Aventurine = 3,
    Barite = 4,
    Beryl = 5,
    Cobalt = 6,
    Cyril = 7,
    Elendir = 8,
    LapisLazuli = 9,
    Malachite = 10,
    Obsidian = 11,
    Peridot = 12,
    Quartz = 13,
    Sapphire = 14,
    Sephirot = 15,
    Silithium = 16,
    Tanzanit = 17,
    Turquoise = 18,
    Vulcanite = 19,
    Rhodonite = 20,
    UnAmber = 21,
    UnAmetrine = 22,
    UnAventurine = 23,
    UnBarite = 24,
    UnBeryl = 25,
    UnCobalt = 26,
    UnCyril = 27,
    UnElendir = 28,
    UnLapisLazuli = 29,
    UnMalachite = 30,
    UnObsidian = 31,
    UnPeridot = 32,
    UnQuartz = 33,
    UnSapphire = 34,
    UnSephirot = 35,
    UnSilithium = 36,
    UnTanzanit = 37,
    UnTurquoise = 38,
    UnVulcanite = 39,
    UnRhodonite = 40,
    Mortar = 100,
};

// The mineral names alone.
enum class MineralsType : std::int32_t {
    None = -1,
    Amber = 1,
    Ametrine = 2,
    Aventurine = 3,
    Barite = 4,
    Beryl = 5,
    Cobalt = 6,
    Cyril = 7,
    Elendir = 8,
    LapisLazuli = 9,
    Malachite = 10,
    Obsidian = 11,
    Peridot = 12,
    Quartz = 13,
    Sapphire = 14,
    Sephirot = 15,
    Silithium = 16,
    Tanzanit = 17,
    Turquoise = 18,
    Vulcanite = 19,
    Rhodonite = 20,
};

// Kind of a bonus effect (argument of card, gate and progress bonus functions).
enum class BonusType : std::int32_t {
    CARD_ADD = 1,
    COIN_ADD = 2,
    COIN_ADD_PERCENT = 3,
    CRITICAL_DAMAGE = 4,
    CRITICAL_HIT = 5,
    DELIVERY_CHANCE = 6,
    DELIVERY_RECHARGE_TIME = 7,
    DELIVERY_VALIDITY_TIME = 8,
    DOOR_COIN_ADD = 9,
    DUPLICATES_CHANCE = 10,
    LEVEL = 11,
    LIMIT_INCREASE = 12,
    REWARD_ADD = 13,
    SPAWN_TIME = 14,
    WORK_SPEED = 15,
    DOOR_ZOMBIE_DISCOUNT = 16,
    DOOR_LIMIT_INCREASE = 17,
    DOOR_DELIVERY_PERCENT = 18,
    DOOR_SPAWN_TIME = 19,
};

// What a bonus applies to.
enum class BonusTarget : std::int32_t {
    All_Buildings = 0,
    Building = 1,
    Capsule = 2,
    Chest = 3,
    Event = 4,
    Minerals = 5,
    Mortar = 6,
    Zombie = 7,
};

// How a bonus combines.
enum class FusionType : std::int32_t {
    Add = 1,
    Multiply = 2,
};

// The mine (play type) of a chapter and of a card; chapter index c is play type c + 1.
enum class CardEffectMine : std::int32_t {
    Main = 1,
    EssenceCave = 2,
    IceTreasure = 3,
    FireValley = 4,
    SweetValley = 5,
    SandExcavation = 6,
    GemChest = 7,
};

// Tag of a card; screens show the name.
enum class CardTagType : std::int32_t {
    PROFIT = 1,
    WORKER = 2,
    DELIVERY = 3,
    GATE = 4,
    CHESTS = 5,
    EVENTS = 6,
    TREE = 7,
    FACTORY = 8,
};

// Quality grade of props, cards and resource kinds; names are shown.
enum class QualityColor : std::int32_t {
    COMMON = 1,
    UNCOMMON = 2,
    BLUE = 3,
    RARE = 4,
    LEGENDARY = 5,
    EPIC = 6,
};

// How a scene reward or drop group gives its entries.
enum class RewardDropType : std::int32_t {
    Independent = 1,
    Exclusion = 2,
    Select = 3,
};

// Ids of the feature-unlock rows.
enum class FunOpenItem : std::int32_t {
    FunAd = 1,
    FunChest = 2,
    FunCard = 3,
    FunTurntable = 4,
    FunEvent = 5,
    FunSpeedItem = 6,
    FunAutomation = 7,
    FunAchievement = 8,
    FunOffLine = 9,
    FunDailyTask = 10,
    FunWeeklyContest = 11,
    FunLevelOrder = 12,
    FunRelic = 13,
    FunFriend = 14,
    FunCollection = 15,
    FunPiggyBank = 16,
    FunOffAdsCard = 17,
    FunFoldingCommodity = 18,
    FunDoubleProfitCard = 19,
    FunLevelPack = 20,
};

// Well-known shop goods; the name of a value is the text key of its TbStoreGoods row.
enum class StoreGoodsId : std::int32_t {
    TURN_OFF_ADS = 1,
    TIME_SKIP_1 = 2,
    TIME_SKIP_2 = 3,
    TIME_SKIP_3 = 4,
    MAIN_ESSENCE_1 = 5,
    MAIN_ESSENCE_2 = 6,
    MAIN_ESSENCE_3 = 7,
    GEM_1 = 8,
    GEM_2 = 9,
    GEM_3 = 10,
    GEM_4 = 11,
    GEM_5 = 12,
    GEM_6 = 13,
    LEVEL_PACK_5 = 14,
    DOUBLE_PROFIT_CARD = 15,
    PIGGY_BANK = 16,
};

// Kind of a shop good; picks its section of the shop list.
enum class TopUpGoodsType : std::int32_t {
    GemsRecharge = 1,
    PrivilegeCard = 2,
    EventPack = 3,
    Essence = 4,
    SpeedItem = 5,
    ExchangeChest = 6,
    FreeChest = 7,
};

// Ids of the props (TbPropMould keys).
enum class PropItem : std::int32_t {
    ElexirGreen = 101,
    ElexirBlue = 102,
    AchievementPoints = 103,
    EventKey = 104,
    EventBadge = 105,
    SpeedItem1 = 201,
    SpeedItem2 = 202,
    SpeedItem3 = 203,
    ProfitItem1 = 301,
    ProfitItem2 = 302,
    ProfitItem3 = 303,
    ProfitItem4 = 304,
    ProfitItem5 = 305,
};

// Prop display classes.
enum class PropType : std::int32_t {
    PropType1 = 1,
    PropType2 = 2,
    PropType3 = 3,
    PropType4 = 4,
};

// Module of an achievement row.
enum class AchievementModule : std::int32_t {
    AllMine = 1,
    MainMine = 2,
    EventMine = 3,
};

// Kinds of mine level.
enum class MineLevelType : std::int32_t {
    Main = 1,
    Event = 2,
};

template <class E>
struct EnumNameEntry {
    E value;
    std::string_view name;
};

// Name of a value, "" when the value has none.
std::string_view EnumName(ResourceItem value);
std::string_view EnumName(LevelUnitType value);
std::string_view EnumName(BuildingType value);
std::string_view EnumName(MineralsType value);
std::string_view EnumName(BonusType value);
std::string_view EnumName(BonusTarget value);
std::string_view EnumName(FusionType value);
std::string_view EnumName(CardEffectMine value);
std::string_view EnumName(CardTagType value);
std::string_view EnumName(QualityColor value);
std::string_view EnumName(RewardDropType value);
std::string_view EnumName(FunOpenItem value);
std::string_view EnumName(StoreGoodsId value);
std::string_view EnumName(TopUpGoodsType value);
std::string_view EnumName(PropItem value);
std::string_view EnumName(PropType value);
std::string_view EnumName(AchievementModule value);
std::string_view EnumName(MineLevelType value);

template <class E>
concept ConfigEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::same_as<std::string_view>;
};

// The name of a value, or its number when it has none (the debug-text form).
template <ConfigEnum E>
std::string EnumText(E value) {
    std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(value));
}

}  // namespace ore
