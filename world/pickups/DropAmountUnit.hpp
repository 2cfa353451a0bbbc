#pragma once
// DropAmountUnit: the items that show their amount over themselves (coin, elixir, gem). PostInitialize clones
// the amount label `_DropNumUI` (its template, replaced by the clone) and shows it at the item's position
// with the item's amount text; a pick plays the floating "+" and that text and sends PickLootCmd with the
// amount. The label clone goes with the item. Each class says which amount it carries (Amount) and how it is
// written (AmountText: as the record holds it, or grouped for coins).
#include "ui/sceneui/DropNumUI.hpp"
#include "world/pickups/BasePickUpUnit.hpp"

namespace ore {

class DropAmountUnit : public BasePickUpUnit {
public:
    plat::Ref<DropNumUI> _DropNumUI;

    template <typename T>
    static void DescribeDropFields(plat::FieldList<T>& f) {
        DescribePickUpFields(f);
        f.Field("_DropNumUI", static_cast<plat::Ref<DropNumUI> T::*>(&DropAmountUnit::_DropNumUI));
    }

protected:
    // The amount the label, the floating text and the command carry (big-number text).
    virtual std::string Amount() const = 0;
    virtual std::string AmountText() const { return Amount(); }
    // After the command: the item's own bookkeeping (the coin's tutorial flag).
    virtual void AfterPick() {}

    void DoApplyPickEffects() override;
    void PostInitialize() override;
    void OnDestroy() override;

private:
    bool labelIsClone_ = false;
};

}  // namespace ore
