/*
 * Holds one plain record of constants and a table that owns it read-only. A sheet row is read into
 * a DataConfig whose layout is described by Fields(); the table then keeps it as shared const
 * data, and the accessors read straight from there. Loading happens wholly in the table's
 * constructor, so a throw leaves no half-filled table behind; ResolveRef is a separate, later
 * call. A new constant touches three places here: the member, its Fields() entry and its accessor.
 */
#pragma once
// The single-row table of global game constants (sheet "Config_TbDataConfig"): exactly one object whose keys
// are the field names spelled with underscores ("Newbie_Gold_Num" -> NewbieGoldNum). Every field is required,
// also the ones no rule reads. Durations are seconds of the game clock. The table offers the record as Data()
// and each field as a property of the same name.
#include "config/RecordSchema.hpp"

#include <cstdint>
#include <memory>
#include <string_view>

namespace ore {

// Members stay writable because loading fills an already constructed object in place; read-only
// access comes from the table's pointer to const. The empty braces zero the members, so a record
// that was never loaded holds zeros, not indeterminate values.
struct DataConfig final : ConfigBean {
    std::int32_t NewbieGoldNum{};
    std::int32_t MortarCapsuleNum{};
    std::int32_t ZombieLimitNum{};
    std::int32_t FreeChestMaxNum{};
    std::int64_t FreeMainChestCd{};
    std::int64_t FreeEventChestCd{};
    std::int32_t GameTimeZone{};
    float OfflineProductionRate{};
    float AdProductionRate{};
    std::int64_t OfflineTimeLimit{};
    std::int64_t VipOfflineTimeLimit{};
    std::int64_t OfflineTimeMin{};
    std::int64_t AdDoubleTime{};
    std::int64_t AdDoubleTimeMax{};
    std::int64_t AdDoubleTimeMin{};
    std::int32_t WheelFreeTimes{};
    std::int64_t WheelFreeCd{};
    std::int32_t WheelAdTimes{};
    std::int64_t WheelAdCd{};
    std::int32_t StoreChestAdTimes{};
    std::int32_t StoreChestFreeTimes{};
    std::int64_t StoreChestFreeCd{};
    std::int64_t StoreChestAdCd{};
    std::int32_t PiggyBankMidGem{};
    std::int32_t PiggyBankFinalGem{};
    // Unlike the other Cd members this one is 32-bit, so it holds at most 2147483647 seconds,
    // about 68 years.
    std::int32_t OfflineReloginCd{};

    // Gives the member name, the sheet key and the member pointer for each entry. The key is
    // spelled out because splitting the name at capitals would not always yield it:
    // PiggyBankMidGem is read from "PiggyBank_Mid_Gem", without an underscore inside PiggyBank.
    // The pointer carries the value type, so changing a member's type needs no edit here.
    static constexpr auto Fields() {
        return std::make_tuple(
            Field("NewbieGoldNum", "Newbie_Gold_Num", &DataConfig::NewbieGoldNum),
            Field("MortarCapsuleNum", "Mortar_Capsule_Num", &DataConfig::MortarCapsuleNum),
            Field("ZombieLimitNum", "Zombie_Limit_Num", &DataConfig::ZombieLimitNum),
            Field("FreeChestMaxNum", "Free_Chest_Max_Num", &DataConfig::FreeChestMaxNum),
            Field("FreeMainChestCd", "Free_Main_Chest_Cd", &DataConfig::FreeMainChestCd),
            Field("FreeEventChestCd", "Free_Event_Chest_Cd", &DataConfig::FreeEventChestCd),
            Field("GameTimeZone", "Game_Time_Zone", &DataConfig::GameTimeZone),
            Field("OfflineProductionRate", "Offline_Production_Rate", &DataConfig::OfflineProductionRate),
            Field("AdProductionRate", "Ad_Production_Rate", &DataConfig::AdProductionRate),
            Field("OfflineTimeLimit", "Offline_Time_Limit", &DataConfig::OfflineTimeLimit),
            Field("VipOfflineTimeLimit", "Vip_Offline_Time_Limit", &DataConfig::VipOfflineTimeLimit),
            Field("OfflineTimeMin", "Offline_Time_Min", &DataConfig::OfflineTimeMin),
            Field("AdDoubleTime", "Ad_Double_Time", &DataConfig::AdDoubleTime),
            Field("AdDoubleTimeMax", "Ad_Double_Time_Max", &DataConfig::AdDoubleTimeMax),
            Field("AdDoubleTimeMin", "Ad_Double_Time_Min", &DataConfig::AdDoubleTimeMin),
            Field("WheelFreeTimes", "Wheel_Free_Times", &DataConfig::WheelFreeTimes),
            Field("WheelFreeCd", "Wheel_Free_Cd", &DataConfig::WheelFreeCd),
            Field("WheelAdTimes", "Wheel_Ad_Times", &DataConfig::WheelAdTimes),
            Field("WheelAdCd", "Wheel_Ad_Cd", &DataConfig::WheelAdCd),
            Field("StoreChestAdTimes", "Store_Chest_Ad_Times", &DataConfig::StoreChestAdTimes),
            Field("StoreChestFreeTimes", "Store_Chest_Free_Times", &DataConfig::StoreChestFreeTimes),
            Field("StoreChestFreeCd", "Store_Chest_Free_Cd", &DataConfig::StoreChestFreeCd),
            Field("StoreChestAdCd", "Store_Chest_Ad_Cd", &DataConfig::StoreChestAdCd),
            Field("PiggyBankMidGem", "PiggyBank_Mid_Gem", &DataConfig::PiggyBankMidGem),
            Field("PiggyBankFinalGem", "PiggyBank_Final_Gem", &DataConfig::PiggyBankFinalGem),
            Field("OfflineReloginCd", "Offline_Relogin_Cd", &DataConfig::OfflineReloginCd));
    }

    ORE_CONFIG_RECORD(DataConfig, "Config.DataConfig")
};

class TbDataConfig final {
public:
    // Used by the constructor for both the row-count error and the row path, so the two name the
    // same sheet.
    static constexpr std::string_view kSheetName = "Config_TbDataConfig";

    // Fails with the configuration-format error "table mode=one, but size != 1" unless the sheet holds
    // exactly one element; that element must be an object (null-reference error otherwise).
    explicit TbDataConfig(simdjson::dom::array rows);

    // The reference is to the table's own pointer and ends with the table; copy the shared_ptr to
    // keep the record alive longer.
    const std::shared_ptr<const DataConfig>& Data() const { return data_; }
    // The constructor does not call this, so whoever builds the tables must do so afterwards.
    void ResolveRef(const Tables& tables) const { data_->ResolveRef(tables); }

    // These accessors repeat the member types by hand. If a member is widened to 64 bits, widen
    // its accessor too, or the value is silently narrowed on return.
    std::int32_t NewbieGoldNum() const { return data_->NewbieGoldNum; }
    std::int32_t MortarCapsuleNum() const { return data_->MortarCapsuleNum; }
    std::int32_t ZombieLimitNum() const { return data_->ZombieLimitNum; }
    std::int32_t FreeChestMaxNum() const { return data_->FreeChestMaxNum; }
    std::int64_t FreeMainChestCd() const { return data_->FreeMainChestCd; }
    std::int64_t FreeEventChestCd() const { return data_->FreeEventChestCd; }
    std::int32_t GameTimeZone() const { return data_->GameTimeZone; }
    // Float precision applies: a stored 0.1 widens to about 0.1000000015 as a double, so avoid
    // exact comparison with double constants.
    float OfflineProductionRate() const { return data_->OfflineProductionRate; }
    float AdProductionRate() const { return data_->AdProductionRate; }
    std::int64_t OfflineTimeLimit() const { return data_->OfflineTimeLimit; }
    std::int64_t VipOfflineTimeLimit() const { return data_->VipOfflineTimeLimit; }
    std::int64_t OfflineTimeMin() const { return data_->OfflineTimeMin; }
    std::int64_t AdDoubleTime() const { return data_->AdDoubleTime; }
    std::int64_t AdDoubleTimeMax() const { return data_->AdDoubleTimeMax; }
    std::int64_t AdDoubleTimeMin() const { return data_->AdDoubleTimeMin; }
    std::int32_t WheelFreeTimes() const { return data_->WheelFreeTimes; }
    std::int64_t WheelFreeCd() const { return data_->WheelFreeCd; }
    std::int32_t WheelAdTimes() const { return data_->WheelAdTimes; }
    std::int64_t WheelAdCd() const { return data_->WheelAdCd; }
    std::int32_t StoreChestAdTimes() const { return data_->StoreChestAdTimes; }
    std::int32_t StoreChestFreeTimes() const { return data_->StoreChestFreeTimes; }
    std::int64_t StoreChestFreeCd() const { return data_->StoreChestFreeCd; }
    std::int64_t StoreChestAdCd() const { return data_->StoreChestAdCd; }
    std::int32_t PiggyBankMidGem() const { return data_->PiggyBankMidGem; }
    std::int32_t PiggyBankFinalGem() const { return data_->PiggyBankFinalGem; }
    // Widen before converting to milliseconds: 2147484 * 1000 already overflows 32 bits.
    std::int32_t OfflineReloginCd() const { return data_->OfflineReloginCd; }

private:
    // Set at the end of construction and dereferenced unchecked by the accessors. Copied tables
    // share this one record; a moved-from table has a null pointer here and must not be read.
    std::shared_ptr<const DataConfig> data_;
};

}  // namespace ore
