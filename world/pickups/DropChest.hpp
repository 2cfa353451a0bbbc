#pragma once
// DropChest: an item chest a broken ore dropped. A pick draws the rewards of its chest row's drop
// (TbChestMould[RSType].DropId, DrawSceneRewardsByMap) and opens the reward list and the reveal at the dialog
// level; the list grants the rewards when it closes and then the chest switches its collider off and dies.
// The collider stays on until then (the autosave still finds the chest), but a picked chest ignores every
// further pick until its reveal has ended, so a swipe cannot open a second reveal with a second draw. Without
// screens (headless tools) the rewards are granted at once and the chest dies.
#include "ui/sceneui/DropNumUI.hpp"
#include "world/pickups/BasePickUpUnit.hpp"

namespace ore {

class DropChest final : public BasePickUpUnit {
public:
    plat::Ref<DropNumUI> _DropNumUI;

    static void DescribeFields(plat::FieldList<DropChest>& f) {
        DescribePickUpFields(f);
        f.Field("_DropNumUI", &DropChest::_DropNumUI);
    }

    bool IsRevealing() const { return m_Picked && IsCollectable(); }

protected:
    void DoApplyPickEffects() override;
    void DoPick() override;

private:
    void OnRevealComplete();
};

}  // namespace ore
