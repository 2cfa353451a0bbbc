#pragma once
// The holder of the 27 design tables, built from a SheetLoader in a fixed order (each table completely before
// the next sheet is read), then a cross-table ResolveRef pass. Any broken sheet fails the whole build with a
// ConfigError (logged first as "[Config] sheet {name}: {what}"). Read-only once built; hand it around as
// std::shared_ptr<const Tables>. Each table is a shared object, so a reader may keep one after the holder is
// gone.
//
//   auto tables = std::make_shared<const ore::Tables>(ore::DirectorySheetLoader(dir));
//   const auto& chapter = tables->TbChapter()->Get(1);       // missing key: ConfigError (MissingKey)
//   for (const auto& row : tables->TbWheelFortune()->DataList()) ...   // sheet order
#include "config/BuildingTables.hpp"
#include "config/CardTables.hpp"
#include "config/GSystemTables.hpp"
#include "config/ItemTables.hpp"
#include "config/LevelTables.hpp"
#include "config/SheetLoader.hpp"
#include "config/TbDataConfig.hpp"
#include "config/TextTables.hpp"
#include "config/ZombieTables.hpp"

#include <array>
#include <memory>
#include <string_view>

// The tables in load order.
#define ORE_CONFIG_TABLES(X) \
    X(TbTextInfo)            \
    X(TbStoreGoods)          \
    X(TbAchievementMould)    \
    X(TbFunctionOpen)        \
    X(TbDailyTask)           \
    X(TbStoreChest)          \
    X(TbWheelFortune)        \
    X(TbFunctionHelp)        \
    X(TbFunctionPublicity)   \
    X(TbRechargeTier)        \
    X(TbPiggyBank)           \
    X(TbChestMould)          \
    X(TbPropMould)           \
    X(TbResourceType)        \
    X(TbSceneReward)         \
    X(TbSceneRewardDrop)     \
    X(TbRandomReward)        \
    X(TbLevelUnit)           \
    X(TbChapter)             \
    X(TbCardLevelUp)         \
    X(TbCardMould)           \
    X(TbDataConfig)          \
    X(TbZombieSummon)        \
    X(TbZombieMould)         \
    X(TbBuildingLevelUp)     \
    X(TbBuildingMould)       \
    X(TbMortar)

namespace ore {

class Tables {
public:
    static constexpr std::size_t kTableCount = 27;
    // The sheet names in load order.
    static const std::array<std::string_view, kTableCount>& SheetNames();

    explicit Tables(const SheetLoader& loader);

#define ORE_TABLE_ACCESSOR(T)                          \
    const std::shared_ptr<const ::ore::T>& T() const { \
        return T##_;                                   \
    }
    ORE_CONFIG_TABLES(ORE_TABLE_ACCESSOR)
#undef ORE_TABLE_ACCESSOR

    // Runs each table's ResolveRef in load order (the constructor has done it once).
    void ResolveRef() const;

private:
#define ORE_TABLE_MEMBER(T) std::shared_ptr<const ::ore::T> T##_;
    ORE_CONFIG_TABLES(ORE_TABLE_MEMBER)
#undef ORE_TABLE_MEMBER
};

}  // namespace ore
