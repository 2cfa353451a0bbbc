#pragma once
// BaseForge: the coin forge, a building that produces gold in timed rounds and is upgraded with gold
// (CoinBuilding.hpp has what it shares with the mineshaft). CoinsForge is the same class under the forge's
// own name.
// - OnStart (its Updatable's first tick): clones its widget one unit above the avatar, connects the upgrade
//   button, computes the round, shows the upgrade and round displays and follows GoldCoins until destroyed.
// - Each tick: the round again (bonuses, level and rank may have changed); a banked skip of this building is
//   added to the round; then the round grows by the tick's time, and once it reaches the round's length it
//   restarts at 0 (the excess is dropped: at most one round a tick), plays the product feedback and pays the
//   round's gold (ProductCoinsCmd). A round of no length pays nothing.
// - Relocate (a segment switch carried it): the widget back above the avatar, the new coordinates in the
//   record. Save: the building record of its cell (Foundry). The animator's events play the feedback players
//   of that name. Destroying the forge destroys its widget clone.
// Main thread only.
#include <string>
#include <vector>

#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "ui/sceneui/ForgeUI.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/buildings/CoinBuilding.hpp"
#include "world/units/IRelocatableUnit.hpp"

namespace ore {

class BaseForge : public CoinBuilding<ForgeUI>, public IRelocatableUnit {
public:
    plat::Ref<ForgeUI> _ForgeUI;
    plat::Ref<UnitAnimEvent> _Animator;
    std::string _ProductFB;
    std::string _ClickUpgradeFB;  // carried, not used by the logic
    std::vector<plat::Ref<plat::FeedbackPlayer>> _Feedbacks;

    // For the forge and its named variant alike.
    template <typename T>
    static void DescribeFields(plat::FieldList<T>& f) {
        using F = BaseForge;
        f.Field("_ForgeUI", static_cast<plat::Ref<ForgeUI> T::*>(&F::_ForgeUI))
            .Field("_Animator", static_cast<plat::Ref<UnitAnimEvent> T::*>(&F::_Animator))
            .Field("_Avatar", static_cast<plat::Ref<plat::Transform> T::*>(&F::_Avatar))
            .Field("_ProductFB", static_cast<std::string T::*>(&F::_ProductFB))
            .Field("_ClickUpgradeFB", static_cast<std::string T::*>(&F::_ClickUpgradeFB))
            .Field("_Feedbacks",
                   static_cast<std::vector<plat::Ref<plat::FeedbackPlayer>> T::*>(&F::_Feedbacks));
    }

    void Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) override;
    void Relocate(const glm::vec3& newPos, const glm::ivec3& newCoords) override;
    std::shared_ptr<SceneGridInfo> Save() override { return SaveAs(LevelUnitType::Foundry); }
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnAnimCall(const std::string& name);

protected:
    plat::Ref<ForgeUI>& WidgetRef() override { return _ForgeUI; }
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayFeedbacks(const std::string& name);

    plat::Ref<Updatable> m_Updatable;
    plat::Registration goldRegistration_;
    plat::Registration animRegistration_;
};

class CoinsForge final : public BaseForge {};

}  // namespace ore
