#pragma once
// The time-skip props and elixirs as bindable counts, each bound to one item id. A change is stored through
// PropHandler::ChangeProp (the difference, saved at once): when the repository accepts it the property holds
// the count read back from the repository and its listeners hear that count; when it refuses (a decrease the
// count cannot cover) the property keeps its count and nobody is told. Owned by RuntimeApp; main thread only.
#include <cstdint>

#include "config/ConfigEnums.hpp"
#include "platform/arch/Architecture.hpp"
#include "platform/arch/Bindable.hpp"

namespace ore {

class PropItemProperty final : public plat::Bindable<int64_t> {
public:
    explicit PropItemProperty(int32_t propItem) : plat::Bindable<int64_t>(0), PropItem(propItem) {}
    const int32_t PropItem;

protected:
    bool SetValue(const int64_t& value) override;
};

class PropModel final : public plat::Model {
public:
    PropModel();
    PropItemProperty& SpeedItem1() { return speedItem1_; }
    PropItemProperty& SpeedItem2() { return speedItem2_; }
    PropItemProperty& SpeedItem3() { return speedItem3_; }
    PropItemProperty& ElexirGreenItem() { return elexirGreenItem_; }
    PropItemProperty& ElexirBlueItem() { return elexirBlueItem_; }

protected:
    void OnInit() override;

private:
    PropItemProperty speedItem1_;
    PropItemProperty speedItem2_;
    PropItemProperty speedItem3_;
    PropItemProperty elexirGreenItem_;
    PropItemProperty elexirBlueItem_;
};

}  // namespace ore
