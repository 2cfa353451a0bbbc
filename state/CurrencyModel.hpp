#pragma once
// The three currencies as bindable big numbers, loaded once from CurrencyRepo (silently) and written back on
// every change, each followed by an immediate save: gold and piggy gems as their lossless storage text, gems
// as the decimal text of the nearest 32-bit whole number ("1200", never "1.2K"). Gems are whole in memory
// too: every value set (and the loaded one) is rounded the same way first, so the balance the player sees,
// the one purchases compare against and the stored one are one number. Equal values (BNumber::Equals, after
// the rounding) change nothing. Owned by RuntimeApp; main thread only.
#include "framework/core/BNumber.hpp"
#include "platform/arch/Architecture.hpp"
#include "platform/arch/Bindable.hpp"

namespace ore {

class CurrencyModel final : public plat::Model {
public:
    plat::Bindable<BNumber>& GoldCoins() { return goldCoins_; }
    plat::Bindable<BNumber>& Gems() { return gems_; }
    plat::Bindable<BNumber>& PiggyGems() { return piggyGems_; }

protected:
    void OnInit() override;

private:
    // A bindable big number that holds only whole values in the 32-bit range.
    class WholeAmount final : public plat::Bindable<BNumber> {
    protected:
        bool SetValue(const BNumber& value) override;
    };

    plat::Bindable<BNumber> goldCoins_;
    WholeAmount gems_;
    plat::Bindable<BNumber> piggyGems_;
};

}  // namespace ore
