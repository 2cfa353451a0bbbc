/*
 * Turns a picked barrel into the command that releases its content, at once or after a delay, and
 * lets an express barrel ask the player first. Both answers to the offer lead back to the base's
 * DoPick, which calls the effects here unless they are skipped and then plays the death.
 */
#include "world/pickups/Barrel.hpp"

#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/scene/Transform.hpp"
#include "state/TypeHandler.hpp"
#include "state/commands/SceneGridService.hpp"
#include "state/commands/UnitCommands.hpp"
#include "ui/screen/ExpressViewData.hpp"

namespace ore {

namespace {

// The unit type and subtype come from RType and RSType, what the barrel holds, not from its own
// UType. Missing optional texts become empty strings.
BarrelBlastCmd BlastOf(const SceneGridInfo& info, const glm::vec3& position) {
    BarrelBlastCmd cmd;
    cmd.BarrelKey = info.SKey.value_or("");
    cmd.Key = info.OKey.value_or("");
    cmd.UnitType = info.RType;
    cmd.UnitSubType = info.RSType;
    cmd.Num = info.RNum.value_or("");
    cmd.TemplateId = info.TId;
    cmd.Position = position;
    cmd.Coords = info.Coords();
    return cmd;
}

}  // namespace

void Barrel::DoApplyPickEffects() {
    const glm::vec3 pickedAt = transform()->position();
    if (_PickEffectApplyDelay <= 0.0f) {
        SendCommand(BlastOf(*m_GridInfo, pickedAt));
        return;
    }
    // The burst belongs to the player once picked: it runs even when the barrel has gone meanwhile. Until
    // then the barrel's cell stays taken for what comes out of it.
    m_BurstPending = true;
    if (auto grid = SceneGridService::Current()) grid->ClaimCell(pickedAt, gameObject());
    plat::Ref<Barrel> self(this);
    // The lambda shares ownership of the record, so the content outlives the barrel, while the
    // weak reference tells whether its current position can still be read. It sends through
    // RuntimeApp because the member SendCommand needs a living barrel.
    plat::DelayedActions::Run(_PickEffectApplyDelay, [self, info = m_GridInfo, pickedAt] {
        Barrel* barrel = self.Get();
        if (barrel) barrel->m_BurstPending = false;
        RuntimeApp::Instance().SendCommand(
            BlastOf(*info, barrel ? barrel->transform()->position() : pickedAt));
    });
}

bool Barrel::InTransit(glm::vec3& restPoint) const {
    // Without a delay the flag is never set, so such a barrel is not reported here.
    if (!m_BurstPending) return false;
    restPoint = transform()->position();
    return true;
}

void Barrel::DoApplyExpressEffects() {
    auto data = std::make_shared<ExpressViewData>();
    data->Reward =
        RuntimeReward{static_cast<int32_t>(TypeHandler::LevelUnitType2ResourceType(m_GridInfo->RType)),
                      m_GridInfo->RSType, m_GridInfo->RNum.value_or(""), m_GridInfo->TId};
    plat::Ref<Barrel> self(this);
    data->OnConfirm = [self] {
        if (Barrel* barrel = self.Get()) barrel->DoPick();
    };
    data->OnCancel = [self] {
        if (Barrel* barrel = self.Get()) barrel->Decline();
    };
    // A failed open leaves the barrel unpicked, since only the two callbacks reach DoPick.
    if (!plat::PanelKit::OpenPanel("ExpressView", plat::PanelLevel::Dialog, data))
        plat::Log::Error("The express barrel {} cannot open its offer", m_GridInfo->SKey.value_or(""));
}

void Barrel::Decline() {
    // These three flags must be set before DoPick, which reads them in the same call: no burst,
    // the silent feedback, and removal without waiting for the feedback to end the object.
    m_SkipPickEffect = true;
    m_DeathOnNoSound = true;
    _InstantDeath = true;
    BarrelDestroyCmd cmd;
    cmd.BarrelKey = m_GridInfo->SKey.value_or("");
    SendCommand(cmd);
    DoPick();
}

}  // namespace ore
