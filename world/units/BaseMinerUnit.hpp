#pragma once
// BaseMinerUnit: the miner, the worker of the mine. It stands on a cell, searches the cells next to it for a
// minable unit (ore, mineshaft stone, level chest, gate), turns towards it and lends it its attack until the
// minable unit lets it go. It never changes hit points itself: the minable unit reads GetMiningEffect and
// GetCritMultiplier of every miner attached to it and does the arithmetic.
//
// States: NotReady (loaded from a saved cell; waits for NextMineLoadedMsg), Idle (searches every 0.3 s, the
// first search on the first Idle tick), Mining (attaches again and replays "Mining" every 3 s, the first on
// the first Mining tick), Picked (held by the player), Win (dances), Return (moving to its drop cell with its
// collider off). Every tick the model (_Avatar) turns a step of 0.03 towards its facing target (spherical
// interpolation from where it stands, so the turn eases out and ends within 34 ticks); facing front is yaw
// pi.
//
// The search: from the ground point of the miner, one small box (half extents 0.25) one cell ahead along the
// dominant horizontal axis of the primary direction (x on a tie), when that direction is not zero; when that
// finds nothing, a cross of two boxes reaching one cell each way. Only colliders on _MineralMask whose
// minable unit answers IsMinable count, in query order; the first is the target.
//
// The critical multiplier: a draw r in [0, 1]; r <= CritRate gives CritDamage truncated to a whole number
// (1.5 gives 1), else 0.
//
// Template content: a collider and an Updatable on the root; _Avatar (the model whose objects change layer
// while held); _Animator with the states "Idle", "Mining", "Dance", "Merge", "Appear" and the float
// parameters "IdleRandom", "DanceRandom", its object carrying the UnitAnimEvent whose clip events play the
// _FBMinings players named after them; _CharacterUI, the level widget template. Every reference may be
// missing; what is missing is skipped.
//
// Targets and self-references in tweens are weak: a target destroyed meanwhile is no target, and a miner
// destroyed during its drop move is left alone. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "framework/core/Updatable.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "ui/sceneui/CharacterUI.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/units/IMergeableUnit.hpp"
#include "world/units/IMinerUnit.hpp"
#include "world/units/ISaveableUnit.hpp"
#include "world/units/ISelectableUnit.hpp"

namespace ore {

class BaseMinerUnit : public plat::Component,
                      public Updatable::IUpdatableImpl,
                      public ISelectableUnit,
                      public IMinerUnit,
                      public ISaveableUnit,
                      public IMergeableUnit {
public:
    enum class States { NotReady = 0, Idle = 1, Mining = 2, Picked = 3, Win = 4, Return = 5 };

    static constexpr float RotMultiplier = 0.03f;
    static constexpr float DETECTION_INT = 0.3f;
    static constexpr float MINING_INT = 3.0f;

    // Configured on the template.
    plat::Ref<plat::Transform> _Avatar;
    plat::Ref<CharacterUI> _CharacterUI;
    int _MineralMask = 0;
    plat::Ref<plat::Animator> _Animator;
    std::string _NormalLayer = "Characters";
    std::string _HoldingLayer = "SceneOverlay";
    std::vector<plat::Ref<plat::FeedbackPlayer>> _FBMinings;

    static void DescribeFields(plat::FieldList<BaseMinerUnit>& f);

    // --- IUpdatableImpl ---
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnLateUpdate(float) override {}

    // --- ISelectableUnit ---
    void Select() override;
    void Deselect() override;
    void Release(const glm::vec3& pos, float duration, const glm::vec3& dir) override;

    // --- IMinerUnit ---
    int64_t GetMiningEffect() override { return _Data.Atk; }
    glm::vec3 GetMiningDirection() override;
    float GetCritMultiplier() override;
    void NotifyMiningStop() override;
    int GetInstanceID() const override { return plat::Component::GetInstanceID(); }
    void Win() override;
    void Idle() override;
    void Initialize(const MinerData& md, const glm::vec3& primaryDir, bool instantReady) override;
    void Appear(bool isMerge) override;

    // --- ISaveableUnit ---
    std::shared_ptr<SceneGridInfo> Save() override;
    // In the hand: where it was taken from (it goes back there unless it is dropped elsewhere); moving after
    // the release: where it was let go.
    bool InTransit(glm::vec3& restPoint) const override;

    // --- IMergeableUnit ---
    void Merge(IMergeableUnit* other) override;
    void Dispose() override;
    int32_t GetTemplateId() override { return _Data.Id; }
    int32_t GetTemplateType() override { return 0; }

    // Detaches from a live target and keeps the state (nothing in the game calls it).
    void StopMine();
    // Sets the facing target and restarts the turn.
    void SetTargetRotation(const glm::quat& rotation);

    const MinerData& Data() const { return _Data; }
    States State() const { return m_State; }
    plat::Collider* Target() const { return m_Target.Get(); }
    const glm::vec3& PrimaryDirection() const { return m_PrimaryDirection; }
    const glm::quat& DestRotation() const { return m_DestRotation; }

    // The facing that looks along +z rotated by `yaw` radians about the vertical axis; front is Yaw(pi).
    static glm::quat Yaw(float yaw);

protected:
    void Awake() override;
    void OnDestroy() override;

    // The minable colliders next to the miner (see the header comment).
    virtual std::vector<plat::Collider*> SensorMinerals();
    virtual void DoLookAtMinerals(const std::vector<plat::Collider*>& colliders);
    virtual void DoMiningMotions();
    virtual void DoApplyMiningResults(const std::string& eventName);
    virtual void DoApplyTransform();
    virtual void DoApplyState(float deltaTime);
    void DoApplyAnimation();

private:
    void DetachFromTarget();
    void SetAvatarLayer(const std::string& layerName);

    MinerData _Data;
    plat::Ref<plat::Collider> m_Collider;
    plat::Ref<Updatable> m_Updatable;
    plat::Ref<UnitAnimEvent> m_AnimEvent;
    plat::Ref<plat::Collider> m_Target;
    States m_State = States::NotReady;
    glm::vec3 m_RestPoint{0.0f};  // where it stands once it is let go (held or returning)
    glm::vec3 m_PrimaryDirection{0.0f};
    glm::quat m_DestRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float m_RotLerp = 0.0f;
    float m_SensorDelta = 0.0f;
    float m_MiningDelta = 0.0f;
    plat::Registration m_LoadedRegistration;
    plat::Registration m_AnimRegistration;
};

}  // namespace ore
