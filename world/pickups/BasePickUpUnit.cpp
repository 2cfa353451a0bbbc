/*
 * Carries a pickup from creation to removal: Initialize settles its record and makes it hittable,
 * Pick starts the effects, and the death feedback or an instant destroy ends it. The record is the
 * state that saving and the effects read, while derived pickups supply the effects themselves.
 * Awake has to find the collider before Initialize can enable it.
 */
#include "world/pickups/BasePickUpUnit.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "world/UnitAnimEvent.hpp"

namespace ore {

void BasePickUpUnit::Awake() {
    m_Collider = GetComponent<plat::Collider>();
    // The animator is optional; without it or its relay, feedbacks play only through direct calls
    // to OnAnimCall.
    plat::Transform* animator = _Animator.Get();
    if (auto* relay = animator ? animator->gameObject()->GetComponent<UnitAnimEvent>() : nullptr) {
        plat::Ref<BasePickUpUnit> self(this);
        animRegistration_ = relay->OnAnimCall.Add([self](const std::string& name) {
            if (BasePickUpUnit* unit = self.Get()) unit->OnAnimCall(name);
        });
    }
}

// This and the following setters only fill fields that Initialize reads when it gets no record.
// Called later, they leave the composed record as it was. Each returns the unit so calls can be
// chained.
BasePickUpUnit* BasePickUpUnit::SetKey(std::string k) {
    _Key = std::move(k);
    return this;
}
BasePickUpUnit* BasePickUpUnit::SetOtherKey(std::string k) {
    _OKey = std::move(k);
    return this;
}
BasePickUpUnit* BasePickUpUnit::SetTemplateId(int32_t id) {
    _TemplateId = id;
    return this;
}
BasePickUpUnit* BasePickUpUnit::SetNum(std::string n) {
    _Num = std::move(n);
    return this;
}
BasePickUpUnit* BasePickUpUnit::SetExpress(bool express) {
    _IsExpress = express;
    return this;
}
BasePickUpUnit* BasePickUpUnit::SetResourceType(LevelUnitType type, int32_t subType) {
    _ResourceType = type;
    _ResourceSubType = subType;
    return this;
}
BasePickUpUnit* BasePickUpUnit::SetUnitType(LevelUnitType type) {
    _UnitType = type;
    return this;
}
BasePickUpUnit* BasePickUpUnit::SetCoords(const glm::ivec3& coords) {
    _DropCoords = coords;
    return this;
}

void BasePickUpUnit::Initialize(std::shared_ptr<SceneGridInfo> sInfo) {
    // A given record wins over whatever the setters stored; the two sources are not mixed.
    if (sInfo) {
        m_GridInfo = SceneGridInfoComposer::ComposePickUps(
            sInfo->SKey.value_or(""), sInfo->OKey.value_or(""), sInfo->TId, sInfo->UType, sInfo->RType,
            sInfo->RSType, sInfo->RNum.value_or(""), sInfo->IsExpress, sInfo->Coords());
    } else {
        m_GridInfo = SceneGridInfoComposer::ComposePickUps(_Key, _OKey, _TemplateId, _UnitType, _ResourceType,
                                                           _ResourceSubType, _Num, _IsExpress, _DropCoords);
    }
    // Comes before PostInitialize, so that hook finds the collider enabled and may still change
    // it.
    SetColliderEnabled(true);
    PostInitialize();
}

std::shared_ptr<SceneGridInfo> BasePickUpUnit::Save() {
    // Null until Initialize has run, so callers must expect a unit with nothing to save.
    if (!m_GridInfo) return nullptr;
    const SceneGridInfo& g = *m_GridInfo;
    return SceneGridInfoComposer::ComposePickUps(g.SKey.value_or(""), g.OKey.value_or(""), g.TId, g.UType,
                                                 g.RType, g.RSType, g.RNum.value_or(""), g.IsExpress,
                                                 g.Coords());
}

void BasePickUpUnit::Pick() {
    if (m_GridInfo && m_GridInfo->IsExpress) {
        // Opening the offer does not set m_Picked; that waits for an answer that calls DoPick.
        DoApplyExpressEffects();
    } else {
        DoPick();
    }
}

void BasePickUpUnit::DoPick() {
    if (m_Picked) return;  // it can no longer be hit: a second pick in the same frame finds nothing either
    // Set before the effects run, so a nested call from them returns at once.
    m_Picked = true;
    SetColliderEnabled(false);
    // Effects come before the death, because DoDeath may destroy the object while they still need
    // its position and record.
    if (!m_SkipPickEffect) DoApplyPickEffects();
    DoDeath();
}

void BasePickUpUnit::DoDeath() {
    OnAnimCall(m_DeathOnNoSound ? _PickFBNoSound : _PickFB);
    // Without this flag the object is left in place after its feedback starts, with its collider
    // already off.
    if (_InstantDeath) DoDestroy();
}

void BasePickUpUnit::DoDestroy() {
    gameObject()->SetActive(false);
    plat::Object::Destroy(gameObject());
}

void BasePickUpUnit::OnAnimCall(const std::string& name) {
    // Every player of that name plays; an unknown name plays nothing.
    for (plat::FeedbackPlayer* p : plat::FeedbackPlayer::Named(_Feedbacks, name)) p->Play();
}

void BasePickUpUnit::PlayFloatingText(const std::string& text) {
    auto players = plat::FeedbackPlayer::Named(_Feedbacks, _FloatingTxtFB);
    if (players.empty()) return;
    // The text goes in before Play so this run shows it. Only the first matching player is used,
    // so one text appears even if several share the name.
    players.front()->SetFloatingText(text);
    players.front()->Play();
}

void BasePickUpUnit::SetColliderEnabled(bool on) {
    if (plat::Collider* c = m_Collider.Get()) c->SetEnabled(on);
}

bool BasePickUpUnit::IsCollectable() const {
    // The collider doubles as the collectable state: on from Initialize, off from the pick. A unit
    // without one is never collectable.
    plat::Collider* c = m_Collider.Get();
    return c && c->enabled();
}

}  // namespace ore
