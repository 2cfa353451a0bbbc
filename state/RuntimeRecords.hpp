#pragma once
// Records of the same family that are never stored: production rounds, rewards being granted, barrel
// contents, banked skipped time; and the placement names of the rewarded ads.
#include <cstdint>
#include <string>

#include "config/ConfigEnums.hpp"
#include "framework/core/BNumber.hpp"

namespace ore {

struct RuntimeProduction {
    float RoundDuration = 0;
    std::string RoundProduction;  // big-number text
    int32_t ResourceType = 0;

    BNumber RoundProductionBN() const { return BNumber::Parse(RoundProduction); }
    int32_t RoundProductionInt() const { return std::stoi(RoundProduction); }
};

// One reward to grant: kind (ResourceItem), sub kind, amount text and miner template.
struct RuntimeReward {
    int32_t Type = 0;
    int32_t SubType = 0;
    std::string Num;
    int32_t TemplateId = 0;

    // "[RuntimeReward] {Type}-{SubType}-{Num}-{TemplateId}"
    std::string ToString() const;
    friend bool operator==(const RuntimeReward&, const RuntimeReward&) = default;
};

// What a barrel fired by the cannon holds.
struct RuntimeBarrelData {
    std::string Key;
    std::string OtherKey;
    LevelUnitType ResourceType{};
    int32_t ResourceSubType = 0;
    int32_t TemplateId = 0;
    std::string Num;
    bool IsExpress = false;
    friend bool operator==(const RuntimeBarrelData&, const RuntimeBarrelData&) = default;
};

struct SceneBuildingSkipInfo {
    int32_t Id = 0;
    float Duration = 0;
};

struct SceneMineralSkipInfo {
    int32_t Id = 0;
    float Duration = 0;
};

// Placement names of the rewarded ads.
struct AdsKeys {
    static constexpr const char* Profit = "Profit";
    static constexpr const char* Wheel = "Wheel";
    static constexpr const char* Offline = "Offline";
    static constexpr const char* Capsule = "Capsule";
    static constexpr const char* ShopBox = "ShopBox";
};

}  // namespace ore
