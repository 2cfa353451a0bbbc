#include "state/DictRepositories.hpp"

#include "framework/core/GT.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyRepo.hpp"

namespace ore {

InGameData InGameRepo::Main() { return Instance().Get("Main"); }

void InGameRepo::OnInit() {
    if (ContainsWOInit("Main")) return;
    InGameData main;
    main.OfflineTs = GT::Now();
    Set("Main", main);
}

ShopData ShopRepo::Main() { return Instance().Get("Main"); }

void ShopRepo::OnInit() {
    if (ContainsWOInit("Main")) return;
    Set("Main", ShopData{-1});
}

void ResetAllReposForTests() {
    CommonRepo::ResetForTests();
    CurrencyRepo::ResetForTests();
    InGameRepo::ResetForTests();
    ShopRepo::ResetForTests();
    CardRepo::ResetForTests();
    PropRepo::ResetForTests();
    GoodsRepo::ResetForTests();
    StorePackageRepo::ResetForTests();
    AccuDrawRepo::ResetForTests();
    GuideRepo::ResetForTests();
    SceneBuildingRepo::ResetForTests();
    SceneGridRepo::ResetForTests();
}

}  // namespace ore
