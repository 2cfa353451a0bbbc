#pragma once
// The ten dictionary repositories of the save, each stored under its class name:
//   InGameRepo        "Main" -> InGameData (seeded with OfflineTs = GT::Now when absent; not saved by the
//   seed) ShopRepo          "Main" -> ShopData (seeded with ChestChapter = -1 when absent; not saved by the
//   seed)
// A stored InGameRepo or ShopRepo without "Main", or an InGameRepo whose chapter or level is past the design
// tables, is a corrupt record (kept aside, started from the seed: RepoBase).
//   CardRepo          card id -> CardData
//   PropRepo          item id -> PropData (shared)
//   GoodsRepo         goods id or "chest_{n}" -> GoodsData
//   StorePackageRepo  goods id -> StorePackageData
//   AccuDrawRepo      unique id of a weighted-draw entry -> AccuDrawData
//   GuideRepo         tutorial group id -> GuideData
//   SceneBuildingRepo building id -> SceneBuildingInfo
//   SceneGridRepo     "{segment}_{row},{column}" -> SceneGridInfo (shared; null = a cell saved as empty)
// Main thread only.
#include <memory>
#include <string>

#include "state/BaseDictRepo.hpp"
#include "state/RepoSingleton.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

class InGameRepo final : public BaseDictRepo<std::string, InGameData> {
    ORE_REPO_SINGLETON(InGameRepo)
public:
    // A copy of the record "Main" (seeded first on a store without an entry).
    static InGameData Main();

protected:
    void OnInit() override;
    void ValidateContent() override;

private:
    InGameRepo() : BaseDictRepo("InGameRepo") { CheckLoaded(); }
};

class ShopRepo final : public BaseDictRepo<std::string, ShopData> {
    ORE_REPO_SINGLETON(ShopRepo)
public:
    static ShopData Main();

protected:
    void OnInit() override;
    void ValidateContent() override;

private:
    ShopRepo() : BaseDictRepo("ShopRepo") { CheckLoaded(); }
};

#define ORE_PLAIN_DICT_REPO(Name, K, T, Shared)            \
    class Name final : public BaseDictRepo<K, T, Shared> { \
        ORE_REPO_SINGLETON(Name)                           \
    private:                                               \
        Name() : BaseDictRepo(#Name) {}                    \
    }

ORE_PLAIN_DICT_REPO(CardRepo, int32_t, CardData, false);
ORE_PLAIN_DICT_REPO(PropRepo, int32_t, PropData, true);
ORE_PLAIN_DICT_REPO(GoodsRepo, std::string, GoodsData, false);
ORE_PLAIN_DICT_REPO(StorePackageRepo, std::string, StorePackageData, false);
ORE_PLAIN_DICT_REPO(AccuDrawRepo, std::string, AccuDrawData, false);
ORE_PLAIN_DICT_REPO(GuideRepo, std::string, GuideData, false);
ORE_PLAIN_DICT_REPO(SceneBuildingRepo, int32_t, SceneBuildingInfo, false);
ORE_PLAIN_DICT_REPO(SceneGridRepo, std::string, SceneGridInfo, true);

#undef ORE_PLAIN_DICT_REPO

// Drops the instance of every repository (tests): the next access loads each again from the store.
void ResetAllReposForTests();

}  // namespace ore
