#pragma once
// The item tables: chests, props, resource kinds and the reward definitions (scene rewards, drop groups,
// counted random-reward groups).
#include <cstdint>
#include <optional>
#include <vector>
#include "config/MapTable.hpp"
#include "config/ValueRecords.hpp"

namespace ore {

// A chest kind; DropId names its TbSceneReward row, DropModel its pick-up template.
struct ChestMould final : ConfigBean {
    std::int32_t Id{};
    ConfigText Desc;
    ConfigText Icon;
    ConfigText DropModel;
    ConfigText NameText;
    std::int32_t DropId{};
    std::vector<CommonReward> RewardGuarante;

    static constexpr auto Fields() {
        return std::make_tuple(Field("Id", &ChestMould::Id), Field("Desc", &ChestMould::Desc),
                               Field("Icon", &ChestMould::Icon), Field("DropModel", &ChestMould::DropModel),
                               Field("NameText", &ChestMould::NameText), Field("DropId", &ChestMould::DropId),
                               Field("RewardGuarante", &ChestMould::RewardGuarante));
    }

    ORE_CONFIG_RECORD(ChestMould, "Item.ChestMould")
};

ORE_MAP_TABLE(TbChestMould, ChestMould, Id, "Item_TbChestMould");

// A prop, keyed by a PropItem value; ItemParam holds whole seconds for the time-skip and profit props.
struct PropMould final : ConfigBean {
    std::int32_t Id{};
    ConfigText PropName;
    ConfigText PropDes;
    std::int32_t PropType{};
    ConfigText PropModel;
    IconResource IconId;
    QualityColor Quality{};
    ConfigText QualityFrame;
    ConfigText DropReward;
    ConfigText ItemParam;
    ConfigText UseType;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("Id", &PropMould::Id), Field("PropName", &PropMould::PropName),
            Field("PropDes", &PropMould::PropDes), Field("PropType", &PropMould::PropType),
            Field("PropModel", &PropMould::PropModel), Field("IconId", &PropMould::IconId),
            Field("Quality", &PropMould::Quality), Field("QualityFrame", &PropMould::QualityFrame),
            Field("DropReward", &PropMould::DropReward), Field("ItemParam", &PropMould::ItemParam),
            Field("UseType", &PropMould::UseType));
    }

    ORE_CONFIG_RECORD(PropMould, "Item.PropMould")
};

ORE_MAP_TABLE(TbPropMould, PropMould, Id, "Item_TbPropMould");

// A reward kind, keyed by a ResourceItem value: display name, icon sprite, pick-up template.
struct ResourceType final : ConfigBean {
    std::int32_t Id{};
    ConfigText Desc;
    ConfigText Name;
    ConfigText Describe;
    ::ore::QualityColor QualityColor{};
    ConfigText IconId;
    ConfigText Model;

    static constexpr auto Fields() {
        return std::make_tuple(Field("Id", &ResourceType::Id), Field("Desc", &ResourceType::Desc),
                               Field("Name", &ResourceType::Name), Field("Describe", &ResourceType::Describe),
                               Field("QualityColor", &ResourceType::QualityColor),
                               Field("IconId", &ResourceType::IconId), Field("Model", &ResourceType::Model));
    }

    ORE_CONFIG_RECORD(ResourceType, "Item.ResourceType")
};

ORE_MAP_TABLE(TbResourceType, ResourceType, Id, "Item_TbResourceType");

// A chest content definition: RewardType says whether all groups or one weighted group are drawn.
struct SceneReward final : ConfigBean {
    std::int32_t Id{};
    ConfigText RewardName;
    std::vector<RandomCommonReward> RewardItems;
    std::int32_t RandomValue{};
    RewardDropType RewardType{};
    std::vector<DropGroup> RewardGroup;

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("Id", &SceneReward::Id), Field("RewardName", &SceneReward::RewardName),
            Field("RewardItems", &SceneReward::RewardItems), Field("RandomValue", &SceneReward::RandomValue),
            Field("RewardType", &SceneReward::RewardType), Field("RewardGroup", &SceneReward::RewardGroup));
    }

    ORE_CONFIG_RECORD(SceneReward, "Item.SceneReward")
};

ORE_MAP_TABLE(TbSceneReward, SceneReward, Id, "Item_TbSceneReward");

// A drop group: DropType and RandomTimes say how its entries are drawn.
struct SceneRewardDrop final : ConfigBean {
    std::int32_t DropGroupId{};
    RewardDropType DropType{};
    std::int32_t RandomTimes{};
    std::vector<RewardDrop> DropRewardItems;

    static constexpr auto Fields() {
        return std::make_tuple(Field("DropGroupId", &SceneRewardDrop::DropGroupId),
                               Field("DropType", &SceneRewardDrop::DropType),
                               Field("RandomTimes", &SceneRewardDrop::RandomTimes),
                               Field("DropRewardItems", &SceneRewardDrop::DropRewardItems));
    }

    ORE_CONFIG_RECORD(SceneRewardDrop, "Item.SceneRewardDrop")
};

ORE_MAP_TABLE(TbSceneRewardDrop, SceneRewardDrop, DropGroupId, "Item_TbSceneRewardDrop");

// A counted reward group (wheel, capsules, shop chest slots).
struct RandomReward final : ConfigBean {
    std::int32_t Id{};
    std::vector<RandomTimesReward> GroupReward;

    static constexpr auto Fields() {
        return std::make_tuple(Field("Id", &RandomReward::Id),
                               Field("GroupReward", &RandomReward::GroupReward));
    }

    ORE_CONFIG_RECORD(RandomReward, "Item.RandomReward")
};

ORE_MAP_TABLE(TbRandomReward, RandomReward, Id, "Item_TbRandomReward");

}  // namespace ore
