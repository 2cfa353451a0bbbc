/*
 * Runs a miner as a small state machine driven from OnUpdate, with the turning of the model kept
 * apart from the state. A search picks a target and stores it in m_Target; the mining step then
 * attaches to it and replays the clip, whose events come back through the relay and only play
 * feedbacks. NotifyMiningStop is the common reset: it detaches, clears target, timers and primary
 * direction, and leaves the state at Idle. Whoever wants another state afterwards, as Select and
 * Win do, has to set it after that call.
 */
#include "world/units/BaseMinerUnit.hpp"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "platform/anim/Animator.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/Tweens.hpp"
#include "state/Messages.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "ui/sceneui/CharacterUI.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/units/IMinableUnit.hpp"

namespace ore {

namespace {

constexpr float kPi = 3.14159265358979f;

const int kIdleRandom = plat::Animator::StringToHash("IdleRandom");
const int kDanceRandom = plat::Animator::StringToHash("DanceRandom");

// Gives nullptr for a null collider as well as for one without a minable unit, so callers can pass
// m_Target.Get() unchecked.
IMinableUnit* MinableOf(plat::Collider* collider) {
    return collider ? collider->gameObject()->GetComponent<IMinableUnit>() : nullptr;
}

}  // namespace

void BaseMinerUnit::DescribeFields(plat::FieldList<BaseMinerUnit>& f) {
    f.Field("_Avatar", &BaseMinerUnit::_Avatar)
        .Field("_CharacterUI", &BaseMinerUnit::_CharacterUI)
        .Field("_MineralMask", &BaseMinerUnit::_MineralMask)
        .Field("_Animator", &BaseMinerUnit::_Animator)
        .Field("_NormalLayer", &BaseMinerUnit::_NormalLayer)
        .Field("_HoldingLayer", &BaseMinerUnit::_HoldingLayer)
        .Field("_FBMinings", &BaseMinerUnit::_FBMinings);
}

glm::quat BaseMinerUnit::Yaw(float yaw) {
    return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
}

void BaseMinerUnit::Awake() {
    m_Collider = GetComponent<plat::Collider>();
    m_Updatable = GetComponent<Updatable>();
    if (Updatable* u = m_Updatable.Get()) u->BindContext(this);
    // The callbacks below hold a weak reference and look the miner up on each call, so a late
    // event finds nothing instead of a dangling pointer.
    const plat::Ref<BaseMinerUnit> self(this);
    if (plat::Animator* animator = _Animator.Get()) {
        m_AnimEvent = animator->GetComponent<UnitAnimEvent>();
        if (UnitAnimEvent* relay = m_AnimEvent.Get()) {
            m_AnimRegistration = relay->OnAnimCall.Add([self](const std::string& name) {
                if (BaseMinerUnit* m = self.Get()) m->DoApplyMiningResults(name);
            });
            m_AnimRegistration.UnregisterWhenDestroyed(*this);
        }
    }
    // This is what frees a miner initialised without instantReady, which otherwise neither
    // searches nor mines.
    m_LoadedRegistration =
        plat::EventBus::Register<Messages::NextMineLoadedMsg>([self](const Messages::NextMineLoadedMsg&) {
            if (BaseMinerUnit* m = self.Get()) m->m_State = States::Idle;
        });
    m_LoadedRegistration.UnregisterWhenDestroyed(*this);
}

void BaseMinerUnit::OnDestroy() {
    if (CharacterUI* widget = _CharacterUI.Get()) widget->DestroyInstance();
}

// Has to run before OnStart for the level label to be right, since the label is filled there once
// from _Data.
void BaseMinerUnit::Initialize(const MinerData& md, const glm::vec3& primaryDir, bool instantReady) {
    _Data = md;
    m_PrimaryDirection = primaryDir;
    if (instantReady) m_State = States::Idle;
}

void BaseMinerUnit::Appear(bool isMerge) {
    if (isMerge) {
        if (plat::Animator* a = _Animator.Get()) a->Play("Merge");
        if (m_PrimaryDirection == glm::vec3(0.0f)) {
            SetTargetRotation(Yaw(kPi));
        } else if (plat::Transform* avatar = _Avatar.Get()) {
            // Aiming at the present rotation also restarts the turn, so an unfinished older turn
            // is dropped and the model holds still.
            SetTargetRotation(avatar->rotation());  // keeps the facing it has
        }
        return;
    }
    if (plat::Animator* a = _Animator.Get()) a->Play("Appear");
    // Yaw 2 pi is the same facing as yaw 0, the opposite of front, so a new miner makes a half
    // turn while it appears.
    if (plat::Transform* avatar = _Avatar.Get()) avatar->SetRotation(Yaw(2.0f * kPi));
    SetTargetRotation(Yaw(kPi));
}

void BaseMinerUnit::SetTargetRotation(const glm::quat& rotation) {
    m_DestRotation = rotation;
    // Without this reset a model whose last turn is finished would never move again, because
    // DoApplyTransform leaves early at 1.
    m_RotLerp = 0.0f;
}

void BaseMinerUnit::OnStart() {
    if (CharacterUI* tpl = _CharacterUI.Get()) {
        CharacterUI* widget = tpl->New(transform());
        // From here on the field names the clone, so Win, Idle and OnDestroy act on this miner's
        // own widget and not on the template.
        _CharacterUI = widget;
        widget->Activate(transform()->position());
        widget->UpdateLv(_Data.Lv);
    }
    DoApplyAnimation();
}

void BaseMinerUnit::OnUpdate(float deltaTime) {
    // The turn comes before the state step, so a facing chosen in this tick starts to show in the
    // next one.
    DoApplyTransform();
    DoApplyState(deltaTime);
}

void BaseMinerUnit::DoApplyTransform() {
    plat::Transform* avatar = _Avatar.Get();
    // Once a turn has reached its target the model stands still: further steps would change nothing.
    if (!avatar || m_RotLerp >= 1.0f) return;
    // The step counts ticks and ignores the elapsed time, so the turn takes longer at a lower tick
    // rate. The factor grows while the start moves along: the first tick covers 0.03 of the angle,
    // the second 0.06 of what is left, and after ten ticks about 16 percent remains.
    m_RotLerp += RotMultiplier;
    // The clamp matters on the last step, where the sum reaches about 1.02 and would turn the
    // model past its target.
    avatar->SetRotation(glm::slerp(avatar->rotation(), m_DestRotation, std::min(m_RotLerp, 1.0f)));
}

// Both timers are set back to the full interval after the work, and overshoot is not carried over:
// a tick of 1 s still causes one search, not three. Mining runs no search, so a miner keeps its
// target until something else changes the state.
void BaseMinerUnit::DoApplyState(float deltaTime) {
    switch (m_State) {
        case States::Idle:
            m_SensorDelta -= deltaTime;
            if (m_SensorDelta <= 0.0f) {
                const std::vector<plat::Collider*> found = SensorMinerals();
                if (!found.empty()) DoLookAtMinerals(found);
                m_SensorDelta = DETECTION_INT;
            }
            return;
        case States::Mining:
            m_MiningDelta -= deltaTime;
            if (m_MiningDelta <= 0.0f) {
                DoMiningMotions();
                m_MiningDelta = MINING_INT;
            }
            return;
        case States::NotReady:
        case States::Picked:
        case States::Win:
        case States::Return:
            return;
    }
    throw std::out_of_range("BaseMinerUnit: state " + std::to_string(static_cast<int>(m_State)));
}

// Works on the ground plane: the miner's height is dropped and the boxes are flat. For a miner at
// (2, 0.5, 3) with direction (0.6, 0, -0.8), z dominates, so the first box is centred at (2, 0, 2)
// and spans 1.75 to 2.25 on both axes. The cross would span x 1 to 3 and z 2 to 4.
std::vector<plat::Collider*> BaseMinerUnit::SensorMinerals() {
    glm::vec3 p = transform()->position();
    p.y = 0.0f;
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    std::vector<plat::Collider*> hits;
    if (m_PrimaryDirection != glm::vec3(0.0f)) {
        const glm::vec3& d = m_PrimaryDirection;
        glm::vec3 ahead = p;
        if (std::abs(d.x) >= std::abs(d.z)) {
            ahead.x += d.x >= 0.0f ? 1.0f : -1.0f;
        } else {
            ahead.z += d.z >= 0.0f ? 1.0f : -1.0f;
        }
        hits = plat::Physics::OverlapBox(ahead, {0.25f, 0.0f, 0.25f}, none, _MineralMask,
                                         plat::TriggerPolicy::Include);
    }
    // Tests the raw hits, before the IsMinable filter below: any collider on the mask ahead,
    // minable or not, keeps the cross from being searched.
    if (hits.empty()) {
        hits = plat::Physics::OverlapBox(p, {1.0f, 0.0f, 0.25f}, none, _MineralMask,
                                         plat::TriggerPolicy::Include);
        std::vector<plat::Collider*> across = plat::Physics::OverlapBox(
            p, {0.25f, 0.0f, 1.0f}, none, _MineralMask, plat::TriggerPolicy::Include);
        // A collider touching both arms is listed twice. DoLookAtMinerals takes only the first
        // entry, so the repeat has no effect there.
        hits.insert(hits.end(), across.begin(), across.end());
    }
    std::vector<plat::Collider*> minable;
    for (plat::Collider* c : hits) {
        IMinableUnit* unit = MinableOf(c);
        if (unit && unit->IsMinable()) minable.push_back(c);
    }
    return minable;
}

void BaseMinerUnit::DoLookAtMinerals(const std::vector<plat::Collider*>& colliders) {
    if (colliders.empty()) return;
    plat::Collider* target = colliders.front();
    m_Target = target;
    // Only the state changes here; attaching is left to DoMiningMotions on the next tick.
    m_State = States::Mining;
    IMinableUnit* unit = MinableOf(target);
    plat::Transform* aim = unit ? unit->GetAvatar() : nullptr;
    const glm::vec3 t = aim ? aim->position() : target->transform()->position();
    const glm::vec3 a = _Avatar ? _Avatar->position() : transform()->position();
    // The arguments are x then z because yaw 0 looks along +z: a target at +x gives pi/2, one at
    // -z gives pi, which is front.
    SetTargetRotation(Yaw(std::atan2(t.x - a.x, t.z - a.z)));
}

void BaseMinerUnit::DoMiningMotions() {
    IMinableUnit* unit = MinableOf(m_Target.Get());
    if (!unit) return;
    unit->AddListener(this);
    // Restarting the clip is also what brings the next round of clip events to
    // DoApplyMiningResults.
    DoApplyAnimation();
}

void BaseMinerUnit::DoApplyMiningResults(const std::string& eventName) {
    // Drops clip events that still arrive after the miner has been let go and its target cleared.
    if (!m_Target) return;
    for (plat::FeedbackPlayer* player : plat::FeedbackPlayer::Named(_FBMinings, eventName)) player->Play();
}

void BaseMinerUnit::DoApplyAnimation() {
    plat::Animator* animator = _Animator.Get();
    switch (m_State) {
        case States::NotReady:
        case States::Idle:
        case States::Picked: {
            // The draw is made even without an animator, so the sequence of random numbers does
            // not depend on the template having one.
            const int pick = plat::Random::Range(0, 4);
            if (animator) {
                animator->SetFloat(kIdleRandom, static_cast<float>(pick));
                animator->Play("Idle");
            }
            return;
        }
        case States::Mining:
            if (animator) animator->Play("Mining");
            return;
        case States::Win: {
            const int pick = plat::Random::Range(1, 3);
            if (animator) {
                animator->SetFloat(kDanceRandom, static_cast<float>(pick));
                animator->Play("Dance");
            }
            return;
        }
        case States::Return:
            return;  // never asked: a returning miner has no work and no new look
    }
    throw std::out_of_range("BaseMinerUnit: state " + std::to_string(static_cast<int>(m_State)));
}

// Leaves m_Target set, so it can run more than once for the same target; BaseMineral, for one,
// ignores the removal of a miner that is not attached.
void BaseMinerUnit::DetachFromTarget() {
    if (IMinableUnit* unit = MinableOf(m_Target.Get())) unit->RemoveListener(this);
}

void BaseMinerUnit::SetAvatarLayer(const std::string& layerName) {
    const int layer = plat::Layers::NameToLayer(layerName);
    plat::Transform* avatar = _Avatar.Get();
    // A negative index, for a layer name that is not known, leaves the model on its present
    // layers.
    if (avatar && layer >= 0) avatar->gameObject()->SetLayerRecursively(layer);
}

void BaseMinerUnit::StopMine() {
    DetachFromTarget();
}

void BaseMinerUnit::Select() {
    // Taken again while still moving to its cell: it belongs where it was heading.
    if (m_State != States::Return) m_RestPoint = transform()->position();
    // Must come after the rest point is taken, as it overwrites the Return state tested above, and
    // before Picked is set, as it ends in Idle.
    NotifyMiningStop();
    m_State = States::Picked;
    SetAvatarLayer(_HoldingLayer);
    DoApplyAnimation();
}

// Ends in Idle with the timers at zero, so a miner that is not released afterwards searches on its
// next tick.
void BaseMinerUnit::Deselect() {
    DetachFromTarget();
    SetAvatarLayer(_NormalLayer);
    NotifyMiningStop();
}

// Belongs after Deselect, not before: the reset there would wipe both the Return state and the
// direction set here. Return keeps the miner from searching until the move completes.
void BaseMinerUnit::Release(const glm::vec3& pos, float duration, const glm::vec3& dir) {
    m_State = States::Return;
    m_RestPoint = pos;
    if (plat::Collider* c = m_Collider.Get()) c->SetEnabled(false);
    m_PrimaryDirection = dir;
    const plat::Ref<BaseMinerUnit> self(this);
    plat::Tweens::Move(transform(), pos, duration)->OnComplete([self] {
        BaseMinerUnit* m = self.Get();
        if (!m || m->IsDestroyed()) return;
        if (plat::Collider* c = m->m_Collider.Get()) c->SetEnabled(true);
        m->m_State = States::Idle;
    });
}

// Zeroed timers make the next search, and the first mining step after it, happen without a wait.
// With the primary direction cleared, that search uses the cross alone until Release or Initialize
// gives a new direction.
void BaseMinerUnit::NotifyMiningStop() {
    if (IsDestroyed() || gameObject()->IsDestroyed()) return;
    // Needs m_Target, so it has to stay ahead of the line that clears it.
    DetachFromTarget();
    m_State = States::Idle;
    m_Target = nullptr;
    m_SensorDelta = 0.0f;
    m_MiningDelta = 0.0f;
    m_PrimaryDirection = glm::vec3(0.0f);
    SetTargetRotation(Yaw(kPi));
    DoApplyAnimation();
}

void BaseMinerUnit::Win() {
    NotifyMiningStop();
    m_State = States::Win;
    SetTargetRotation(Yaw(kPi));
    if (CharacterUI* widget = _CharacterUI.Get()) widget->Deactivate();
    DoApplyAnimation();
}

void BaseMinerUnit::Idle() {
    NotifyMiningStop();
    m_State = States::Idle;
    SetTargetRotation(Yaw(kPi));
    // Brings back the level widget that Win hid, at the place where the miner now stands.
    if (CharacterUI* widget = _CharacterUI.Get()) widget->Activate(transform()->position());
    DoApplyAnimation();
}

glm::vec3 BaseMinerUnit::GetMiningDirection() {
    plat::Collider* target = m_Target.Get();
    if (!target) return glm::vec3(0.0f);
    const glm::vec3 d = target->transform()->position() - transform()->position();
    const float len = glm::length(d);
    // A miner standing on its target's position has no direction; the limit avoids a division by
    // zero.
    return len <= 1e-5f ? glm::vec3(0.0f) : d / len;
}

// Since the damage is cut to a whole number, 2.7 counts as 2, and anything below 1 gives 0, the
// same as no critical hit.
float BaseMinerUnit::GetCritMultiplier() {
    const float r = plat::Random::Range(0.0f, 1.0f);
    const float multiplier = r > _Data.CritRate ? 0.0f : _Data.CritDamage;
    return std::trunc(multiplier);
}

// Only the template id is handed over; level, attack and state are not part of the saved cell.
std::shared_ptr<SceneGridInfo> BaseMinerUnit::Save() {
    return SceneGridInfoComposer::ComposeCharacter(_Data.Id);
}

// Leaves restPoint untouched when it answers false.
bool BaseMinerUnit::InTransit(glm::vec3& restPoint) const {
    if (m_State != States::Picked && m_State != States::Return) return false;
    restPoint = m_RestPoint;
    return true;
}

// Uses up both units and raises no level itself; with a null other, only this miner goes.
void BaseMinerUnit::Merge(IMergeableUnit* other) {
    if (other) other->Dispose();
    Dispose();
}

void BaseMinerUnit::Dispose() {
    // Detaching has to come first, because NotifyMiningStop does nothing once the object is
    // destroyed, and the target would keep a miner that is gone.
    NotifyMiningStop();
    gameObject()->SetActive(false);
    plat::Object::Destroy(gameObject());
}

}  // namespace ore
