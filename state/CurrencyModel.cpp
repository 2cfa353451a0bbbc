/*
 * Connects the three in-memory balances to their stored texts. OnInit first loads the balances and
 * only then registers the writers, so loading does not write back what was just read.
 */
#include "state/CurrencyModel.hpp"

#include <fmt/format.h>

#include "state/CurrencyRepo.hpp"

namespace ore {

namespace {
BNumber Whole(const BNumber& value) {
    return BNumber::FromValue(value.ToInt());
}
}  // namespace

bool CurrencyModel::WholeAmount::SetValue(const BNumber& value) {
    const BNumber whole = Whole(value);
    // The comparison uses the rounded value: holding 12, a set to 12.3 rounds to 12 and reports no
    // change.
    if (whole.Equals(value_)) return false;
    value_ = whole;
    return true;
}

void CurrencyModel::OnInit() {
    auto& repo = CurrencyRepo::Instance();
    goldCoins_.SetSilently(BNumber::Parse(repo.GetCurrencyText(CurrencyRepo::GoldCoins)));
    gems_.SetSilently(Whole(BNumber::Parse(repo.GetCurrencyText(CurrencyRepo::Gems))));
    piggyGems_.SetSilently(BNumber::Parse(repo.GetCurrencyText(CurrencyRepo::PiggyGems)));

    // Each writer fetches the repository when it runs instead of capturing the reference above, so
    // it does not hold on to an instance that a test reset has dropped.
    goldCoins_.Register([](const BNumber& v) {
        auto& r = CurrencyRepo::Instance();
        r.SetValue(CurrencyRepo::GoldCoins, v.ToStorageString());
        r.Save();
    });
    gems_.Register([](const BNumber& v) {
        auto& r = CurrencyRepo::Instance();
        r.SetValue(CurrencyRepo::Gems, fmt::format("{}", v.ToInt()));
        r.Save();
    });
    piggyGems_.Register([](const BNumber& v) {
        auto& r = CurrencyRepo::Instance();
        r.SetValue(CurrencyRepo::PiggyGems, v.ToStorageString());
        r.Save();
    });
}

}  // namespace ore
