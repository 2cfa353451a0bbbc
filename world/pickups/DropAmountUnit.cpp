/*
 * Shows an item's amount on a label of its own and turns a pick into a loot command.
 */
#include "world/pickups/DropAmountUnit.hpp"

#include "platform/scene/Transform.hpp"
#include "state/commands/ResourceCommands.hpp"

namespace ore {

void DropAmountUnit::PostInitialize() {
    DropNumUI* label = _DropNumUI.Get();
    if (!label) return;
    // A repeated PostInitialize keeps the clone and only moves and rewrites it.
    if (!labelIsClone_) {
        label = label->New(nullptr);
        _DropNumUI = label;
        labelIsClone_ = true;
    }
    label->Activate(transform()->position());
    label->UpdateNum(AmountText());
}

void DropAmountUnit::DoApplyPickEffects() {
    const std::string amount = Amount();
    PlayFloatingText("+" + AmountText());
    PickLootCmd cmd;
    cmd.Num = amount;
    cmd.Type = m_GridInfo->UType;
    if (m_GridInfo->UType == LevelUnitType::Prop) cmd.SubType = m_GridInfo->RSType;
    cmd.StartPos = transform()->position();
    SendCommand(cmd);
    AfterPick();
}

void DropAmountUnit::OnDestroy() {
    // Without a clone the reference is still the template, which must outlive this item.
    if (labelIsClone_)
        if (DropNumUI* label = _DropNumUI.Get()) label->DestroyInstance();
}

}  // namespace ore
