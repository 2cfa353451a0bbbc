#pragma once
// DropCoin: gold coins a broken ore dropped. Its amount is the drop production of its record
// (EffectsService::GetDropProduction, so a drop bonus shows on the label, in the floating text and in the
// collected amount alike); a pick also sets the tutorial's flag "PickCoin".
#include "world/pickups/DropAmountUnit.hpp"

namespace ore {

class DropCoin final : public DropAmountUnit {
public:
    static void DescribeFields(plat::FieldList<DropCoin>& f) { DescribeDropFields(f); }

protected:
    std::string Amount() const override;
    std::string AmountText() const override;  // grouped ("12,345")
    void AfterPick() override;
};

}  // namespace ore
