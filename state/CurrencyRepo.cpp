#include "state/CurrencyRepo.hpp"

#include "config/Benrow.hpp"
#include "framework/core/BNumber.hpp"

namespace ore {

std::string CurrencyRepo::Seed(const std::string& key) {
    if (key == GoldCoins) {
        const auto gold = BNumber::FromValue(Benrow::Tables()->TbDataConfig()->NewbieGoldNum()).Product(BNumber::One);
        return gold.ToStorageString();
    }
    return BNumber::Zero.ToStorageString();
}

void CurrencyRepo::OnInit() {
    for (const char* key : {GoldCoins, Gems, PiggyGems}) {
        if (!ContainsWOInit(key)) SetValue(key, Seed(key));
    }
}

}  // namespace ore
