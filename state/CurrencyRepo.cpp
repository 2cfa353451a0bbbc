/*
 * Supplies the starting amounts and checks the stored ones. OnInit and GetCurrencyText both take
 * their value from Seed, so a key missing from an existing entry reads the same as a freshly
 * seeded one.
 */
#include "state/CurrencyRepo.hpp"

#include "config/Benrow.hpp"
#include "framework/core/BNumber.hpp"
#include "state/RecordJson.hpp"

namespace ore {

std::string CurrencyRepo::Seed(const std::string& key) {
    if (key == GoldCoins) {
        const auto gold =
            BNumber::FromValue(Benrow::Tables()->TbDataConfig()->NewbieGoldNum()).Product(BNumber::One);
        return gold.ToStorageString();
    }
    // Any key other than gold gets zero, an unknown one included.
    return BNumber::Zero.ToStorageString();
}

void CurrencyRepo::ValidateContent() {
    for (const char* key : {GoldCoins, Gems, PiggyGems}) {
        const nlohmann::json* value = Find(key);
        // A missing key is accepted, since GetCurrencyText falls back to its seed.
        if (value == nullptr) continue;
        if (!value->is_string()) throw StoredRecordError(std::string(key) + ": the amount is not a text");
        try {
            // Parsed only to see whether it throws; the number is discarded.
            BNumber::Parse(value->get<std::string>());
        } catch (const std::exception& e) {
            throw StoredRecordError(std::string(key) + ": the amount " + detail::Shown(*value) +
                                    " does not read (" + e.what() + ")");
        }
    }
}

void CurrencyRepo::OnInit() {
    for (const char* key : {GoldCoins, Gems, PiggyGems}) {
        if (!ContainsWOInit(key)) SetValue(key, Seed(key));
    }
}

}  // namespace ore
