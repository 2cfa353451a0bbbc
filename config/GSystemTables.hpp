#pragma once
// The game-system tables: shop goods and chest slots, wheel bands, feature unlocks, promotion popups, the
// piggy bank's sources, and the achievement, daily-task, help and price-tier tables (loaded, read by
// nothing). The band tables (TbStoreChest, TbWheelFortune, TbDailyTask) are keyed by LevelMin but read by
// scanning DataList in sheet order for the first band that holds the number.
#include <cstdint>
#include <optional>
#include <vector>
#include "config/MapTable.hpp"
#include "config/ValueRecords.hpp"

namespace ore {

// Shop goods, keyed by the name of a StoreGoodsId value ("PIGGY_BANK"). IconId.IconAtlas holds a bare atlas
// name. EndTime: seconds on sale after the player's entry is created, 0 or less = no end.
struct StoreGoods final : ConfigBean {
    ConfigText Id;
    ConfigText Desc;
    ConfigText Name;
    TopUpGoodsType GoodsType{};
    bool EventPageShow{};
    bool HomePageShow{};
    float Mount{};
    CommonReward ExchangeCost;
    std::vector<CommonReward> RewardMould;
    std::vector<CommonReward> ExtraReward;
    IconResource IconId;
    ConfigText DiscountShow;
    std::int32_t LimitTimes{};
    std::int64_t EndTime{};
    ConfigText PrefabName;
    std::int32_t RechargeId{};

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("Id", &StoreGoods::Id), Field("Desc", &StoreGoods::Desc), Field("Name", &StoreGoods::Name),
            Field("GoodsType", &StoreGoods::GoodsType), Field("EventPageShow", &StoreGoods::EventPageShow),
            Field("HomePageShow", &StoreGoods::HomePageShow), Field("Mount", &StoreGoods::Mount),
            Field("ExchangeCost", &StoreGoods::ExchangeCost), Field("RewardMould", &StoreGoods::RewardMould),
            Field("ExtraReward", &StoreGoods::ExtraReward), Field("IconId", &StoreGoods::IconId),
            Field("DiscountShow", &StoreGoods::DiscountShow), Field("LimitTimes", &StoreGoods::LimitTimes),
            Field("EndTime", &StoreGoods::EndTime), Field("PrefabName", &StoreGoods::PrefabName),
            Field("RechargeId", &StoreGoods::RechargeId));
    }

    ORE_CONFIG_RECORD(StoreGoods, "GSystem.StoreGoods")
};

ORE_MAP_TABLE(TbStoreGoods, StoreGoods, Id, "GSystem_TbStoreGoods");

// An achievement row (no rule reads the table).
struct AchievementMould final : ConfigBean {
    std::int32_t Id{};
    AchievementModule Module{};
    ConfigText Name;
    ConfigText Desc;
    std::int32_t Level{};
    std::int32_t LevelMax{};
    ConfigText ConditionType;
    ConfigText ConditionParam;
    ConfigText Reward;
    IconResource Icon;
    IconResource IconFrame;
    ConfigText LimitTime;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("Id", &AchievementMould::Id), Field("Module", &AchievementMould::Module),
            Field("Name", &AchievementMould::Name), Field("Desc", &AchievementMould::Desc),
            Field("Level", &AchievementMould::Level), Field("LevelMax", &AchievementMould::LevelMax),
            Field("ConditionType", &AchievementMould::ConditionType),
            Field("ConditionParam", &AchievementMould::ConditionParam),
            Field("Reward", &AchievementMould::Reward), Field("Icon", &AchievementMould::Icon),
            Field("IconFrame", &AchievementMould::IconFrame),
            Field("LimitTime", &AchievementMould::LimitTime));
    }

    ORE_CONFIG_RECORD(AchievementMould, "GSystem.AchievementMould")
};

ORE_MAP_TABLE(TbAchievementMould, AchievementMould, Id, "GSystem_TbAchievementMould");

// A feature-unlock row keyed by a FunOpenItem value; UnlockedCond (key "Unlocked_Cond") is a named-function
// condition.
struct FunctionOpen final : ConfigBean {
    std::int32_t Id{};
    ConfigText Name;
    ConfigText UnlockedCond;  // named-function text
    ConfigText TriggerCond;
    ConfigText PromptText;
    IconResource Icon;

    static constexpr auto Fields() {
        return std::make_tuple(Field("Id", &FunctionOpen::Id), Field("Name", &FunctionOpen::Name),
                               Field("UnlockedCond", "Unlocked_Cond", &FunctionOpen::UnlockedCond),
                               Field("TriggerCond", "Trigger_Cond", &FunctionOpen::TriggerCond),
                               Field("PromptText", &FunctionOpen::PromptText),
                               Field("Icon", &FunctionOpen::Icon));
    }

    ORE_CONFIG_RECORD(FunctionOpen, "GSystem.FunctionOpen")
};

ORE_MAP_TABLE(TbFunctionOpen, FunctionOpen, Id, "GSystem_TbFunctionOpen");

// A daily-task band (no rule reads the table).
struct DailyTask final : ConfigBean {
    std::int32_t LevelMin{};
    std::int32_t LevelMax{};
    std::vector<DailyTaskInfo> TaskInfo;
    std::vector<DailyProgressInfo> ProgressInfo;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("LevelMin", &DailyTask::LevelMin), Field("LevelMax", &DailyTask::LevelMax),
            Field("TaskInfo", &DailyTask::TaskInfo), Field("ProgressInfo", &DailyTask::ProgressInfo));
    }

    ORE_CONFIG_RECORD(DailyTask, "GSystem.DailyTask")
};

ORE_MAP_TABLE(TbDailyTask, DailyTask, LevelMin, "GSystem_TbDailyTask");

// A band of chapter numbers (LevelMin..LevelMax, from 1) with the shop's chest slots.
struct StoreChest final : ConfigBean {
    std::int32_t LevelMin{};
    std::int32_t LevelMax{};
    std::vector<StoreChestInfo> ChestInfo;

    static constexpr auto Fields() {
        return std::make_tuple(Field("LevelMin", &StoreChest::LevelMin),
                               Field("LevelMax", &StoreChest::LevelMax),
                               Field("ChestInfo", &StoreChest::ChestInfo));
    }

    ORE_CONFIG_RECORD(StoreChest, "GSystem.StoreChest")
};

ORE_MAP_TABLE(TbStoreChest, StoreChest, LevelMin, "GSystem_TbStoreChest");

// A band of level numbers (LevelMin..LevelMax, from 1) and the random-reward group of the wheel.
struct WheelFortune final : ConfigBean {
    std::int32_t LevelMin{};
    std::int32_t LevelMax{};
    std::int32_t RandomRewardId{};

    static constexpr auto Fields() {
        return std::make_tuple(Field("LevelMin", &WheelFortune::LevelMin),
                               Field("LevelMax", &WheelFortune::LevelMax),
                               Field("RandomRewardId", &WheelFortune::RandomRewardId));
    }

    ORE_CONFIG_RECORD(WheelFortune, "GSystem.WheelFortune")
};

ORE_MAP_TABLE(TbWheelFortune, WheelFortune, LevelMin, "GSystem_TbWheelFortune");

// A help entry (no rule reads the table); HelpStapInfo is a fixed array sized by the sheet.
struct FunctionHelp final : ConfigBean {
    ConfigText FunctionName;
    ConfigText HelpTitle;
    std::vector<HelpStep> HelpStapInfo;

    static constexpr auto Fields() {
        return std::make_tuple(Field("FunctionName", &FunctionHelp::FunctionName),
                               Field("HelpTitle", &FunctionHelp::HelpTitle),
                               Field("HelpStapInfo", &FunctionHelp::HelpStapInfo));
    }

    ORE_CONFIG_RECORD(FunctionHelp, "GSystem.FunctionHelp")
};

ORE_MAP_TABLE(TbFunctionHelp, FunctionHelp, FunctionName, "GSystem_TbFunctionHelp");

// An automatic popup: Id (key "id"), the progress event that offers it, its priority and panel name.
struct FunctionPublicity final : ConfigBean {
    ConfigText Id;
    ConfigText ShowChance;  // named-function text
    std::int32_t RankFirst{};
    ConfigText Prefab;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("id", "id", &FunctionPublicity::Id), Field("ShowChance", &FunctionPublicity::ShowChance),
            Field("RankFirst", &FunctionPublicity::RankFirst), Field("Prefab", &FunctionPublicity::Prefab));
    }

    ORE_CONFIG_RECORD(FunctionPublicity, "GSystem.FunctionPublicity")
};

ORE_MAP_TABLE(TbFunctionPublicity, FunctionPublicity, Id, "GSystem_TbFunctionPublicity");

// A price tier (no rule reads the table).
struct RechargeTier final : ConfigBean {
    std::int32_t Id{};
    float Money{};
    ConfigText Google;
    ConfigText Apple;

    static constexpr auto Fields() {
        return std::make_tuple(Field("Id", &RechargeTier::Id), Field("Money", &RechargeTier::Money),
                               Field("Google", &RechargeTier::Google), Field("Apple", &RechargeTier::Apple));
    }

    ORE_CONFIG_RECORD(RechargeTier, "GSystem.RechargeTier")
};

ORE_MAP_TABLE(TbRechargeTier, RechargeTier, Id, "GSystem_TbRechargeTier");

// A source of piggy gems: the progress event, the reward, and the feature that must be open (0 = none).
struct PiggyBank final : ConfigBean {
    std::int32_t Id{};
    ConfigText TriggerCond;  // named-function text
    CommonReward AddGem;
    FunOpenItem FunOpenId{};

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("id", "id", &PiggyBank::Id), Field("TriggerCond", &PiggyBank::TriggerCond),
            Field("AddGem", &PiggyBank::AddGem), Field("FunOpenId", &PiggyBank::FunOpenId));
    }

    ORE_CONFIG_RECORD(PiggyBank, "GSystem.PiggyBank")
};

ORE_MAP_TABLE(TbPiggyBank, PiggyBank, Id, "GSystem_TbPiggyBank");

}  // namespace ore
