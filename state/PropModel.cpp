/*
 * Keeps bindable item counts in step with PropHandler: OnInit fills them from the stored counts,
 * and later assignments go back as differences.
 */
#include "state/PropModel.hpp"

#include "state/PropHandler.hpp"

namespace ore {

// The difference is taken from the held count, not the stored one. Holding 5, a set to 3 sends -2;
// if the store has meanwhile dropped to 4, the result is 2, hence the read back.
bool PropItemProperty::SetValue(const int64_t& value) {
    auto& handler = PropHandler::Instance();
    if (!handler.ChangeProp(PropItem, value - value_, true)) return false;
    value_ = handler.GetProp(PropItem)->Num;
    return true;
}

PropModel::PropModel()
    : speedItem1_(static_cast<int32_t>(PropItem::SpeedItem1)),
      speedItem2_(static_cast<int32_t>(PropItem::SpeedItem2)),
      speedItem3_(static_cast<int32_t>(PropItem::SpeedItem3)),
      elexirGreenItem_(static_cast<int32_t>(PropItem::ElexirGreen)),
      elexirBlueItem_(static_cast<int32_t>(PropItem::ElexirBlue)) {}

void PropModel::OnInit() {
    for (PropItemProperty* p :
         {&speedItem1_, &speedItem2_, &speedItem3_, &elexirGreenItem_, &elexirBlueItem_}) {
        // Going through SetValue would add the stored count to itself: from the initial 0, a
        // stored 5 would become 10.
        p->SetSilently(PropHandler::Instance().GetProp(p->PropItem)->Num);
    }
}

}  // namespace ore
