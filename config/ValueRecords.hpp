#pragma once
// The small value records nested in the rows of the design tables (rewards, icons, ranges, weighted entries,
// level-layout units). Fields are public and read-only once loaded; see RecordSchema.hpp for the JSON form.
#include <cstdint>
#include <optional>
#include <vector>
#include "config/RecordSchema.hpp"

namespace ore {

// A reward, price or cost. Type: a ResourceItem value, negative = none (no reward / free). Subtype: the
// chest, card or prop id for those kinds. Num: the amount as text: big-number text for coins, gems, express
// coins and piggy gems; a whole number for cards and props; "count#level" for the miner kinds.
struct CommonReward final : ConfigBean {
    std::int32_t Type{};
    std::int32_t Subtype{};
    ConfigText Num;

    static constexpr auto Fields() {
        return std::make_tuple(Field("Type", &CommonReward::Type), Field("Subtype", &CommonReward::Subtype),
                               Field("Num", &CommonReward::Num));
    }

    ORE_CONFIG_RECORD(CommonReward, "CommonReward")
};

// One sprite: the atlas (an asset location, or a bare atlas name where the reader composes the location) and
// the sprite name in it.
struct IconResource final : ConfigBean {
    ConfigText IconAtlas;
    ConfigText IconName;

    static constexpr auto Fields() {
        return std::make_tuple(Field("IconAtlas", &IconResource::IconAtlas),
                               Field("IconName", &IconResource::IconName));
    }

    ORE_CONFIG_RECORD(IconResource, "IconResource")
};

// An integer band, both ends included.
struct IntRange final : ConfigBean {
    std::int32_t NumMin{};
    std::int32_t NumMax{};

    static constexpr auto Fields() {
        return std::make_tuple(Field("NumMin", &IntRange::NumMin), Field("NumMax", &IntRange::NumMax));
    }

    ORE_CONFIG_RECORD(IntRange, "IntRange")
};

// The random amount of a drawn reward: factor between NumMin and NumMax times NumUnit (big-number text for
// coins and gems, a whole number otherwise).
struct NumberRange final : ConfigBean {
    std::int64_t NumMin{};
    std::int64_t NumMax{};
    ConfigText NumUnit;

    static constexpr auto Fields() {
        return std::make_tuple(Field("NumMin", &NumberRange::NumMin), Field("NumMax", &NumberRange::NumMax),
                               Field("NumUnit", &NumberRange::NumUnit));
    }

    ORE_CONFIG_RECORD(NumberRange, "NumberRange")
};

// One step of a building's upgrade price list; entry i prices level i to i + 1. CoinCost is big-number text.
struct BuildingLevelCost final : ConfigBean {
    std::int32_t Level{};
    ConfigText CoinCost;  // big-number text

    static constexpr auto Fields() {
        return std::make_tuple(Field("Level", &BuildingLevelCost::Level),
                               Field("CoinCost", &BuildingLevelCost::CoinCost));
    }

    ORE_CONFIG_RECORD(BuildingLevelCost, "BuildingLevelCost")
};

// One level step of a card (entry = max(card level, 1) - 1). BonusEffect is a named-function text (empty =
// none).
struct CardLevelCost final : ConfigBean {
    std::int32_t CardLevel{};
    std::int64_t CardCost{};
    CommonReward ItemCost;
    ConfigText BonusEffect;  // named-function text
    float BonusValue{};

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("CardLevel", &CardLevelCost::CardLevel), Field("CardCost", &CardLevelCost::CardCost),
            Field("ItemCost", &CardLevelCost::ItemCost), Field("BonusEffect", &CardLevelCost::BonusEffect),
            Field("BonusValue", &CardLevelCost::BonusValue));
    }

    ORE_CONFIG_RECORD(CardLevelCost, "CardLevelCost")
};

// The type tag of a card; screens show TypeText by its name.
struct CardTagShow final : ConfigBean {
    CardTagType TypeText{};
    ConfigText TypeIconAtlas;
    ConfigText TypeIcon;

    static constexpr auto Fields() {
        return std::make_tuple(Field("TypeText", &CardTagShow::TypeText),
                               Field("TypeIconAtlas", &CardTagShow::TypeIconAtlas),
                               Field("TypeIcon", &CardTagShow::TypeIcon));
    }

    ORE_CONFIG_RECORD(CardTagShow, "CardTagShow")
};

// The automation card of a mineshaft of a level layout and the card level the automation needs.
struct CardUnit final : ConfigBean {
    std::int32_t Id{};
    std::int32_t CardId{};
    std::int32_t CardLv{};

    static constexpr auto Fields() {
        return std::make_tuple(Field("Id", &CardUnit::Id), Field("CardId", &CardUnit::CardId),
                               Field("CardLv", &CardUnit::CardLv));
    }

    ORE_CONFIG_RECORD(CardUnit, "CardUnit")
};

// One band of the cannon's capsule deliveries: the first entry whose CollectTimes holds the count applies.
struct CollectCapsule final : ConfigBean {
    IntRange CollectTimes;
    std::int32_t CollectCd{};
    std::int32_t GroupId{};

    static constexpr auto Fields() {
        return std::make_tuple(Field("CollectTimes", &CollectCapsule::CollectTimes),
                               Field("CollectCd", &CollectCapsule::CollectCd),
                               Field("GroupId", &CollectCapsule::GroupId));
    }

    ORE_CONFIG_RECORD(CollectCapsule, "CollectCapsule")
};

// One gate effect of a level layout, tied to a segment; BonusEffect is a named-function text.
struct DoorEffect final : ConfigBean {
    std::int32_t Segment{};
    ConfigText BonusEffect;  // named-function text
    float BonusValue{};
    IconResource BonusIcon;
    ConfigText BonusText;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("Segment", &DoorEffect::Segment), Field("BonusEffect", &DoorEffect::BonusEffect),
            Field("BonusValue", &DoorEffect::BonusValue), Field("BonusIcon", &DoorEffect::BonusIcon),
            Field("BonusText", &DoorEffect::BonusText));
    }

    ORE_CONFIG_RECORD(DoorEffect, "DoorEffect")
};

// One weighted choice among drop groups (DropId = TbSceneRewardDrop key).
struct DropGroup final : ConfigBean {
    std::int32_t DropId{};
    std::int32_t Weight{};

    static constexpr auto Fields() {
        return std::make_tuple(Field("DropId", &DropGroup::DropId), Field("Weight", &DropGroup::Weight));
    }

    ORE_CONFIG_RECORD(DropGroup, "DropGroup")
};

// One progress rank of a building. BonusAll is big-number text; ProgressReward may be absent.
struct LevelProgressPoint final : ConfigBean {
    std::int32_t ProgressLv{};
    std::int32_t ProductionBonus{};
    ConfigText BonusAll;  // big-number text
    std::optional<CommonReward> ProgressReward;

    static constexpr auto Fields() {
        return std::make_tuple(Field("ProgressLv", &LevelProgressPoint::ProgressLv),
                               Field("ProductionBonus", &LevelProgressPoint::ProductionBonus),
                               Field("BonusAll", &LevelProgressPoint::BonusAll),
                               Field("ProgressReward", &LevelProgressPoint::ProgressReward));
    }

    ORE_CONFIG_RECORD(LevelProgressPoint, "LevelProgressPoint")
};

// One placed unit of a level layout, keyed by UnitId. UnitSubId is the TbBuildingMould id for buildings.
struct LevelUnitInfo final : ConfigBean {
    std::int32_t UnitId{};
    LevelUnitType UnitType{};
    std::int32_t UnitSubId{};
    std::int32_t UnitLevel{};
    std::int64_t HP{};
    CommonReward Reward;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("UnitId", &LevelUnitInfo::UnitId), Field("UnitType", &LevelUnitInfo::UnitType),
            Field("UnitSubId", &LevelUnitInfo::UnitSubId), Field("UnitLevel", &LevelUnitInfo::UnitLevel),
            Field("HP", &LevelUnitInfo::HP), Field("Reward", &LevelUnitInfo::Reward));
    }

    ORE_CONFIG_RECORD(LevelUnitInfo, "LevelUnitInfo")
};

// One item previewed for the next level.
struct NextLevelPre final : ConfigBean {
    ConfigText ContentIcon;
    ConfigText ContentName;

    static constexpr auto Fields() {
        return std::make_tuple(Field("ContentIcon", &NextLevelPre::ContentIcon),
                               Field("ContentName", &NextLevelPre::ContentName));
    }

    ORE_CONFIG_RECORD(NextLevelPre, "NextLevelPre")
};

// One possible content of a chest, for display. ResourceType is a ResourceItem value.
struct RandomCommonReward final : ConfigBean {
    std::int32_t ResourceType{};
    std::int32_t SubType{};
    NumberRange NRange;

    static constexpr auto Fields() {
        return std::make_tuple(Field("ResourceType", &RandomCommonReward::ResourceType),
                               Field("SubType", &RandomCommonReward::SubType),
                               Field("NRange", &RandomCommonReward::NRange));
    }

    ORE_CONFIG_RECORD(RandomCommonReward, "RandomCommonReward")
};

// One entry of a counted reward group. UniqueId keys its saved draw counter; TriggerTimes -1 = no limit.
struct RandomTimesReward final : ConfigBean {
    ConfigText UniqueId;
    CommonReward Reward;
    std::int32_t Weight{};
    std::int32_t TriggerTimes{};

    static constexpr auto Fields() {
        return std::make_tuple(Field("UniqueId", &RandomTimesReward::UniqueId),
                               Field("Reward", &RandomTimesReward::Reward),
                               Field("Weight", &RandomTimesReward::Weight),
                               Field("TriggerTimes", &RandomTimesReward::TriggerTimes));
    }

    ORE_CONFIG_RECORD(RandomTimesReward, "RandomTimesReward")
};

// One entry of a drop group. ResourceType is a ResourceItem value.
struct RewardDrop final : ConfigBean {
    std::int32_t ResourceType{};
    std::int32_t SubType{};
    NumberRange NRange;
    std::int32_t Weight{};

    static constexpr auto Fields() {
        return std::make_tuple(Field("ResourceType", &RewardDrop::ResourceType),
                               Field("SubType", &RewardDrop::SubType), Field("NRange", &RewardDrop::NRange),
                               Field("Weight", &RewardDrop::Weight));
    }

    ORE_CONFIG_RECORD(RewardDrop, "RewardDrop")
};

// One chest slot of the shop. ChestValue.Type -1 marks the free slot.
struct StoreChestInfo final : ConfigBean {
    std::int32_t ChestField{};
    std::int32_t DropId{};
    CommonReward ChestValue;

    static constexpr auto Fields() {
        return std::make_tuple(Field("ChestField", &StoreChestInfo::ChestField),
                               Field("DropId", &StoreChestInfo::DropId),
                               Field("ChestValue", &StoreChestInfo::ChestValue));
    }

    ORE_CONFIG_RECORD(StoreChestInfo, "StoreChestInfo")
};

// Daily-task progress step (the daily-task table has no reader).
struct DailyProgressInfo final : ConfigBean {
    std::int32_t ProgressOrder{};
    std::int32_t ProgressPoint{};
    CommonReward ProgressReward;

    static constexpr auto Fields() {
        return std::make_tuple(Field("ProgressOrder", &DailyProgressInfo::ProgressOrder),
                               Field("ProgressPoint", &DailyProgressInfo::ProgressPoint),
                               Field("ProgressReward", &DailyProgressInfo::ProgressReward));
    }

    ORE_CONFIG_RECORD(DailyProgressInfo, "DailyProgressInfo")
};

// Daily-task entry; TaskParam is a named-function text.
struct SingleTask final : ConfigBean {
    ConfigText TaskParam;  // named-function text
    std::int32_t Weight{};

    static constexpr auto Fields() {
        return std::make_tuple(Field("TaskParam", &SingleTask::TaskParam),
                               Field("Weight", &SingleTask::Weight));
    }

    ORE_CONFIG_RECORD(SingleTask, "SingleTask")
};

// Daily-task event reward.
struct EventReward final : ConfigBean {
    ConfigText EventName;
    CommonReward Reward;

    static constexpr auto Fields() {
        return std::make_tuple(Field("EventName", &EventReward::EventName),
                               Field("Reward", &EventReward::Reward));
    }

    ORE_CONFIG_RECORD(EventReward, "EventReward")
};

// Daily-task stage; TaskInfo and TaskEventReward are fixed arrays sized by the sheet.
struct DailyTaskInfo final : ConfigBean {
    std::int32_t TaskStage{};
    std::int32_t TaskOrder{};
    CommonReward TaskReward;
    std::int32_t TaskPoint{};
    std::vector<SingleTask> TaskInfo;
    std::vector<EventReward> TaskEventReward;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("TaskStage", &DailyTaskInfo::TaskStage), Field("TaskOrder", &DailyTaskInfo::TaskOrder),
            Field("TaskReward", &DailyTaskInfo::TaskReward), Field("TaskPoint", &DailyTaskInfo::TaskPoint),
            Field("TaskInfo", &DailyTaskInfo::TaskInfo),
            Field("TaskEventReward", &DailyTaskInfo::TaskEventReward));
    }

    ORE_CONFIG_RECORD(DailyTaskInfo, "DailyTaskInfo")
};

// One page of a help entry (the help table has no reader).
struct HelpStep final : ConfigBean {
    IconResource HelpIcon;
    ConfigText HelpText;

    static constexpr auto Fields() {
        return std::make_tuple(Field("HelpIcon", &HelpStep::HelpIcon),
                               Field("HelpText", &HelpStep::HelpText));
    }

    ORE_CONFIG_RECORD(HelpStep, "HelpStep")
};

}  // namespace ore
