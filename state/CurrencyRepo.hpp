#pragma once
// The three currencies as big-number texts under "GoldCoins", "Gems" and "PiggyGems" (stored under
// "CurrencyRepo"). Reads while the store has no entry seed the missing keys (gold: the newbie gold of
// TbDataConfig; gems and piggy gems: "0") without saving; the currency model's first change saves. Seed(key)
// is what a store whose entry lacks a key reads for it (nothing is written). A stored amount that is not text
// or does not read as a big number ("NaN", "inf", "1e999", "1.5ZZZ", "") makes the whole record corrupt (kept
// aside, started from the seed: RepoBase), so the model never starts from a value it cannot hold.
// Main thread only.
#include <string>

#include "state/BaseJsonRepo.hpp"
#include "state/RepoSingleton.hpp"

namespace ore {

class CurrencyRepo final : public BaseJsonRepo {
    ORE_REPO_SINGLETON(CurrencyRepo)

public:
    static constexpr const char* GoldCoins = "GoldCoins";
    static constexpr const char* Gems = "Gems";
    static constexpr const char* PiggyGems = "PiggyGems";

    // The first-start text of one of the three keys.
    static std::string Seed(const std::string& key);
    // The stored text of a currency, or its seed when the entry lacks it.
    std::string GetCurrencyText(const std::string& key) { return GetValue<std::string>(key, Seed(key)); }

protected:
    void OnInit() override;
    void ValidateContent() override;

private:
    CurrencyRepo() : BaseJsonRepo("CurrencyRepo") { CheckLoaded(); }
};

}  // namespace ore
