#pragma once
// BasePickUpUnit: the base of the collectable items lying on grid cells (coin, gem, elixir, item chest,
// barrel). It keeps the item's saved record, turns a pick into the item's effects, a death feedback and
// removal, and hands an express barrel's pick to its offer instead.
//
// Initialize(record) builds the record from the saved cell when given, else from the content fields (the
// summoner sets them first through the chaining setters), switches the collider on (the item can be hit) and
// runs PostInitialize. Pick: an express item runs DoApplyExpressEffects; any other DoPick: the collider goes
// off at once (a second pick in the same swipe finds nothing), DoApplyPickEffects unless the effects are to
// be skipped, then DoDeath: the feedbacks named `_PickFB` (or `_PickFBNoSound`) play, and with
// `_InstantDeath` the object is removed at once; otherwise the death feedback (its destroyOnComplete) ends
// the object. Save gives a fresh copy of the record.
//
// Template fields: `_Animator` (the object carrying the UnitAnimEvent relay; its clip events play feedbacks
// by name), the content fields `_Key` .. `_IsExpress` (the cell, `_DropCoords`, is only ever set by code),
// `_InstantDeath`, `_PickEffectApplyDelay` (read by barrels), `_Feedbacks` (the item's feedback players,
// found by their object's name) and the feedback names. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "config/ConfigEnums.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/RuntimeApp.hpp"
#include "state/SavedRecords.hpp"
#include "world/units/IPickUpUnit.hpp"
#include "world/units/ISaveableUnit.hpp"

namespace plat {
class Collider;
}

namespace ore {

class BasePickUpUnit : public plat::Component,
                       public IPickUpUnit,
                       public ISaveableUnit,
                       public RuntimeAppAccess {
public:
    plat::Ref<plat::Transform> _Animator;
    std::string _Key;
    std::string _OKey;
    int32_t _TemplateId = 0;
    std::string _Num;
    LevelUnitType _UnitType{};
    LevelUnitType _ResourceType{};
    int32_t _ResourceSubType = 0;
    bool _IsExpress = false;
    glm::ivec3 _DropCoords{0};
    bool _InstantDeath = false;
    float _PickEffectApplyDelay = 0.0f;
    std::vector<plat::Ref<plat::FeedbackPlayer>> _Feedbacks;
    std::string _TouchFB;
    std::string _PickFB;
    std::string _PickFBNoSound;
    std::string _FloatingTxtFB;

    template <typename T>
    static void DescribePickUpFields(plat::FieldList<T>& f) {
        f.Field("_Animator", static_cast<plat::Ref<plat::Transform> T::*>(&BasePickUpUnit::_Animator))
            .Field("_Key", static_cast<std::string T::*>(&BasePickUpUnit::_Key))
            .Field("_OKey", static_cast<std::string T::*>(&BasePickUpUnit::_OKey))
            .Field("_TemplateId", static_cast<int32_t T::*>(&BasePickUpUnit::_TemplateId))
            .Field("_Num", static_cast<std::string T::*>(&BasePickUpUnit::_Num))
            .Field("_UnitType", static_cast<LevelUnitType T::*>(&BasePickUpUnit::_UnitType))
            .Field("_ResourceType", static_cast<LevelUnitType T::*>(&BasePickUpUnit::_ResourceType))
            .Field("_ResourceSubType", static_cast<int32_t T::*>(&BasePickUpUnit::_ResourceSubType))
            .Field("_IsExpress", static_cast<bool T::*>(&BasePickUpUnit::_IsExpress))
            .Field("_InstantDeath", static_cast<bool T::*>(&BasePickUpUnit::_InstantDeath))
            .Field("_PickEffectApplyDelay", static_cast<float T::*>(&BasePickUpUnit::_PickEffectApplyDelay))
            .Field("_Feedbacks", static_cast<std::vector<plat::Ref<plat::FeedbackPlayer>> T::*>(
                                     &BasePickUpUnit::_Feedbacks))
            .Field("_TouchFB", static_cast<std::string T::*>(&BasePickUpUnit::_TouchFB))
            .Field("_PickFB", static_cast<std::string T::*>(&BasePickUpUnit::_PickFB))
            .Field("_PickFBNoSound", static_cast<std::string T::*>(&BasePickUpUnit::_PickFBNoSound))
            .Field("_FloatingTxtFB", static_cast<std::string T::*>(&BasePickUpUnit::_FloatingTxtFB));
    }

    // Setters for items placed by code; each returns the item, so calls chain.
    BasePickUpUnit* SetKey(std::string k);
    BasePickUpUnit* SetOtherKey(std::string k);
    BasePickUpUnit* SetTemplateId(int32_t id);
    BasePickUpUnit* SetNum(std::string n);
    BasePickUpUnit* SetExpress(bool express);
    BasePickUpUnit* SetResourceType(LevelUnitType type, int32_t subType);
    BasePickUpUnit* SetUnitType(LevelUnitType type);
    BasePickUpUnit* SetCoords(const glm::ivec3& coords);

    void Pick() override;
    void Initialize(std::shared_ptr<SceneGridInfo> sInfo) override;
    std::shared_ptr<SceneGridInfo> Save() override;

    // Plays every feedback player whose object is named `name`.
    void OnAnimCall(const std::string& name);
    // The item's record (null before Initialize).
    const SceneGridInfo* GridInfo() const { return m_GridInfo.get(); }
    // Whether the collider is on (the item can be hit).
    bool IsCollectable() const;

protected:
    void Awake() override;

    virtual void DoDeath();
    virtual void DoApplyPickEffects() = 0;
    virtual void DoApplyExpressEffects() {}
    virtual void DoPick();
    virtual void PostInitialize() {}
    void DoDestroy();
    void SetColliderEnabled(bool on);
    // The first feedback player named `_FloatingTxtFB` shows `text` as its floating text and plays.
    void PlayFloatingText(const std::string& text);

    std::shared_ptr<SceneGridInfo> m_GridInfo;
    plat::Ref<plat::Collider> m_Collider;
    bool m_SkipPickEffect = false;
    bool m_DeathOnNoSound = false;
    bool m_Picked = false;

private:
    plat::Registration animRegistration_;
};

}  // namespace ore
