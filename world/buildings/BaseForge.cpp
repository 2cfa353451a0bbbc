/*
 * Runs the forge's endless coin rounds and keeps its widget in step with them. The round and
 * upgrade logic comes from CoinBuilding; this class adds the tick, the feedbacks and the payment.
 * Initialize must come before the first tick, because OnStart and OnUpdate both return while
 * m_BuildingMould is null.
 */
#include "world/buildings/BaseForge.hpp"

#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "state/CurrencyModel.hpp"
#include "state/commands/UnitCommands.hpp"
#include "world/UnitAnimEvent.hpp"

namespace ore {

void BaseForge::Awake() {
    if (Updatable* u = GetComponent<Updatable>()) {
        m_Updatable = u;
        u->BindContext(this);
    }
    if (UnitAnimEvent* relay = _Animator.Get()) {
        // A bare this is enough here, since the registration ends with the forge; the button
        // listener in OnStart has no such tie and holds a Ref.
        animRegistration_ = relay->OnAnimCall.Add([this](const std::string& name) { OnAnimCall(name); });
        animRegistration_.UnregisterWhenDestroyed(*this);
    }
}

void BaseForge::OnDestroy() {
    if (ForgeUI* w = _ForgeUI.Get()) w->DestroyInstance();
}

void BaseForge::Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) {
    InitializeBuilding(std::move(sInfo), uInfo);
}

void BaseForge::OnStart() {
    if (!m_BuildingMould) return;  // never initialised: a template shown on its own
    // The clone must exist before the listener is added, or the click would be connected to the
    // template's button.
    CloneWidget();
    if (ForgeUI* w = _ForgeUI.Get())
        if (plat::Button* b = w->BtnAction.Get())
            b->onClick.AddListener([self = plat::Ref<BaseForge>(this)] {
                if (BaseForge* f = self.Get()) f->OnBtnUpgradeClick();
            });
    ComputeProduction();
    UpdateLvUpUI(true);
    UpdateRoundUI();
    goldRegistration_ =
        m_CurrencyModel->GoldCoins().Register([this](const BNumber&) { UpdateLvUpUI(false); });
    goldRegistration_.UnregisterWhenDestroyed(*this);
}

void BaseForge::OnUpdate(float dt) {
    if (!m_BuildingMould) return;
    ComputeProduction();
    TakeBankedTime();
    productionDelta += dt;
    UpdateRoundUI();
    if (runtimeProduction.RoundDuration > 0 && productionDelta >= runtimeProduction.RoundDuration) {
        // With a round of 10 seconds, 9.9 plus a tick of 0.3 reaches 10.2 and restarts at 0.
        productionDelta = 0;
        PlayFeedbacks(_ProductFB);
        ProductCoinsCmd cmd;
        cmd.Value = runtimeProduction.RoundProductionBN();
        SendCommand(cmd);
    }
}

void BaseForge::Relocate(const glm::vec3&, const glm::ivec3& newCoords) {
    if (ForgeUI* w = _ForgeUI.Get()) {
        const plat::Transform* avatar = _Avatar.Get();
        w->Activate((avatar ? avatar->position() : transform()->position()) + glm::vec3(0, 1, 0));
    }
    if (m_GridInfo) m_GridInfo->SetCoords(newCoords);
}

void BaseForge::OnAnimCall(const std::string& name) {
    PlayFeedbacks(name);
}

void BaseForge::PlayFeedbacks(const std::string& name) {
    // Players are matched by the name of their object, and all that share the name play.
    for (const auto& ref : _Feedbacks)
        if (plat::FeedbackPlayer* p = ref.Get(); p && p->gameObject()->name() == name) p->Play();
}

}  // namespace ore
