/*
 * Turns gathered time, fire messages and banked skips into barrels and shoots them at free cells.
 * Initialize supplies the tables and the home model, and OnUpdate does nothing before it has run.
 * Barrels come in by CannonFireMsg or from the skip step, and both paths meet in FireOrQueue,
 * which leads to CallUnit. The counters in HomeModel change during a tick, so the production step
 * reads them again after the skip step.
 */
#include "world/buildings/BaseCannon.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Transform.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/Messages.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/commands/UnitCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/BonusHandler.hpp"
#include "world/SceneGrid.hpp"
#include "world/UnitAnimEvent.hpp"

namespace ore {

namespace {
constexpr glm::vec3 kWidgetLift{0.0f, 1.0f, 0.0f};
}  // namespace

void BaseCannon::Awake() {
    Updatable* updatable = GetComponent<Updatable>();
    if (!updatable) updatable = gameObject()->AddComponent<Updatable>();
    m_Updatable = updatable;
    updatable->BindContext(this);
    // The handlers hold a Ref instead of a bare pointer and check it on each call, so a call that
    // comes after the cannon is gone does nothing.
    plat::Ref<BaseCannon> self(this);
    plat::EventBus::Register<Messages::CannonFireMsg>([self](const Messages::CannonFireMsg& msg) {
        BaseCannon* cannon = self.Get();
        // The pointer form of any_cast gives null for a payload of another type, so such a message
        // is ignored instead of throwing.
        const auto* barrel = std::any_cast<RuntimeBarrelData>(&msg.Payload);
        if (cannon && barrel) cannon->OnFire(*barrel);
    }).UnregisterWhenDestroyed(*this);
    plat::Transform* animator = _Animator.Get();
    if (auto* relay = animator ? animator->gameObject()->GetComponent<UnitAnimEvent>() : nullptr) {
        m_AnimRegistration = relay->OnAnimCall.Add([self](const std::string& name) {
            if (BaseCannon* cannon = self.Get()) cannon->OnAnimCall(name);
        });
    }
}

void BaseCannon::OnDestroy() {
    // Until OnStart has made the clone, _CannonUI still refers to the template, which must not be
    // destroyed here.
    if (uiIsClone_)
        if (CannonUI* ui = _CannonUI.Get()) ui->DestroyInstance();
}

void BaseCannon::UseService(IComponentService* service) {
    // A service that is not a SceneGrid leaves this null; CallUnit then finds no landing cell and
    // barrels wait in the queue.
    m_SceneGridService = dynamic_cast<SceneGrid*>(service);
}

void BaseCannon::Initialize(std::shared_ptr<SceneGridInfo> sInfo, const LevelUnitInfo& uInfo) {
    m_GridInfo = std::move(sInfo);
    m_UnitInfo = uInfo;
    m_BuildingMould = Benrow::Tables()->TbBuildingMould()->Get(uInfo.UnitSubId);
    m_HomeModel = &GetModel<HomeModel>();
    // CurrentLv counts from 0 and the table rows from 1, so level index 4 reads row 5.
    m_CannonMould = Benrow::Tables()->TbMortar()->Get(m_HomeModel->CurrentLv.Value() + 1);
    UpdateCDUI();
}

bool BaseCannon::IsOn() const {
    return m_CannonMould && m_CannonMould->ZombieCd >= 0;
}

// Worked out on each call, so a changed bonus counts from the next tick. With ZombieCd 10 and
// bonuses of 2 and 1 the result is 7 seconds.
float BaseCannon::Cooldown() const {
    if (!m_CannonMould) return 0.0f;
    const auto& bonus = BonusHandler::Instance();
    const float b1 =
        bonus.GetBonusEffect(BonusType::SPAWN_TIME, BonusTarget::Mortar, -1, BNumber::Zero).ToFloat();
    const float b2 =
        bonus.GetBonusEffect(BonusType::DOOR_SPAWN_TIME, BonusTarget::Mortar, -1, BNumber::Zero).ToFloat();
    return static_cast<float>(m_CannonMould->ZombieCd) - b1 - b2;
}

void BaseCannon::OnStart() {
    if (!IsOn()) return;
    // The flag keeps a second start from cloning the clone.
    if (CannonUI* ui = _CannonUI.Get(); ui && !uiIsClone_) {
        _CannonUI = ui->New(nullptr);
        uiIsClone_ = true;
    }
    if (CannonUI* ui = _CannonUI.Get()) ui->Activate(transform()->position() + kWidgetLift);
    UpdateCDUI();
}

void BaseCannon::OnUpdate(float deltaTime) {
    if (!m_HomeModel) return;
    // The barrel is removed after CallUnit has fired it, so a failed try leaves it at the front.
    // This stands before the IsOn check because a cannon that is switched off must still empty its
    // queue.
    if (!pending_.empty() && CallUnit(pending_.front())) pending_.pop_front();
    if (!IsOn()) return;
    ApplySkipEffects();
    ApplyDeliveryEffect();
    ApplyProductionEffects(deltaTime);
}

void BaseCannon::ApplySkipEffects() {
    HomeModel& home = *m_HomeModel;
    const bool full = home.SceneUnitCnt.Value() >= home.SceneUnitLmtCnt.Value();
    // With a full mine, 5 banked skips become 1 and 0 stays 0.
    if (full) home.SceneNormalBarrelSkips.Set(std::min(1, home.SceneNormalBarrelSkips.Value()));
    SceneBuildingSkipInfo banked;
    if (m_BuildingMould && home.SceneBuildingSkips.TryGetValue(m_BuildingMould->Id, banked)) {
        // The sum replaces the gathered time: 30 banked seconds and 4 saved ones give 34. From
        // here on the production step writes the running time back to CannonDelta.
        productionDelta = banked.Duration + home.CannonDelta.Value();
        home.CannonDelta.Set(0.0f);
        m_startSave = true;
        home.SceneBuildingSkips.Remove(m_BuildingMould->Id);
    }
    if (home.SceneGoldenBarrelSkips.Value() > 0) {
        home.SceneGoldenBarrelSkips.Set(home.SceneGoldenBarrelSkips.Value() - 1);
        SendCommand(DeliverCmd{});
        // Leaving here keeps a normal barrel from going out in the same tick as a golden one.
        return;
    }
    if (home.SceneNormalBarrelSkips.Value() > 0 && !full) {
        // Drawn before anything changes; the miner level is clamped into the table as a summon's is.
        const auto rows = static_cast<int32_t>(Benrow::Tables()->TbZombieMould()->DataList().size());
        // With 50 rows, 3 + 2 gives level 5 and 49 + 4 is cut to 50. The inner max keeps the upper
        // bound at 1 or more, since clamp needs bounds in order even for an empty table.
        const int32_t level = std::clamp(home.SummonLv() + m_CannonMould->ZombieLv, 1, std::max(1, rows));
        RuntimeBarrelData barrel = DrawRewardsHandler::Instance().NewProduceBarrel(level);
        home.SceneNormalBarrelSkips.Set(home.SceneNormalBarrelSkips.Value() - 1);
        home.SummonCnt.Set(home.SummonCnt.Value() + 1);
        // The miner is counted before its barrel lands, so the production step of this same tick
        // already sees the place as taken.
        home.SceneUnitCnt.Set(home.SceneUnitCnt.Value() + 1);
        FireOrQueue(barrel);
    }
}

void BaseCannon::ApplyDeliveryEffect() {
    HomeModel& home = *m_HomeModel;
    if (home.CannonHoldingCnt.Value() == 0 && GT::Now() >= home.GetNextCannonDeliveryClaimTs())
        SendCommand(DeliverCmd{});
}

void BaseCannon::ApplyProductionEffects(float dt) {
    HomeModel& home = *m_HomeModel;
    const bool full = home.SceneUnitCnt.Value() >= home.SceneUnitLmtCnt.Value();
    if (full && home.SceneNormalBarrelSkips.Value() >= 1) {
        ShowNoPlace();
        // Returns before time is added, so the cooldown stands still while a banked barrel is
        // waiting for room.
        return;
    }
    productionDelta += dt;
    if (m_startSave) home.CannonDelta.Set(productionDelta);
    if (productionDelta < Cooldown()) {
        UpdateCDUI();
        return;
    }
    if (!full) {
        // The excess is dropped: at a cooldown of 5, a time of 5.3 restarts at 0. In the full case
        // below the time is kept, which is why the summon follows as soon as there is room.
        productionDelta = 0.0f;
        SummonCmd summon;
        summon.Cost = BNumber::Zero;
        summon.IsManual = false;
        SendCommand(summon);
        UpdateCDUI();
    } else {
        ShowNoPlace();
    }
}

void BaseCannon::UpdateCDUI() {
    if (!IsOn()) return;
    // Without the clone check, progress would be drawn into the shared template before OnStart.
    if (CannonUI* ui = _CannonUI.Get(); ui && uiIsClone_) ui->SetProgress(productionDelta, Cooldown());
}

void BaseCannon::ShowNoPlace() {
    if (CannonUI* ui = _CannonUI.Get(); ui && uiIsClone_) ui->SetNoPlace();
}

void BaseCannon::OnFire(const RuntimeBarrelData& barrel) {
    plat::GameObject* fake = nullptr;
    plat::Transform* animator = _Animator.Get();
    if (plat::GameObject* tmpl = _FakeTemplate.Get(); tmpl && animator) {
        // An animator without a parent holds the fake barrel itself.
        plat::Transform* holder = animator->parent() ? animator->parent() : animator;
        fake = plat::Instantiate(tmpl, holder->gameObject(), false);
        fake->transform()->SetLocalPosition(glm::vec3(0.0f));
        fake->SetActive(true);
    }
    plat::Ref<plat::GameObject> fakeRef(fake);
    plat::Ref<BaseCannon> self(this);
    // The barrel is copied into the action because the message it came from is gone by then. The
    // delay runs even when there is no fake to show.
    plat::DelayedActions::Run(kFakeBarrelSeconds, [self, fakeRef, barrel] {
        if (plat::GameObject* f = fakeRef.Get()) plat::Object::Destroy(f);
        if (BaseCannon* cannon = self.Get()) cannon->FireOrQueue(barrel);
    });
}

void BaseCannon::FireOrQueue(const RuntimeBarrelData& barrel) {
    // While others wait, a new barrel goes straight to the back of the queue, so barrels leave in
    // the order they came.
    if (pending_.empty() && CallUnit(barrel)) return;
    plat::Log::Error("附近无可用区，无法招募！");
    pending_.push_back(barrel);
}

bool BaseCannon::CallUnit(const RuntimeBarrelData& barrel) {
    SceneGrid* grid = m_SceneGridService.Get();
    const BarrelDropInfo drop = grid ? grid->FindBarrelDropInfo() : BarrelDropInfo{};
    // Nothing has been played, turned or sent up to here, so OnUpdate can repeat the call every
    // tick without visible effect.
    if (!drop.Found) return false;
    OnAnimCall(_FireFB);
    if (plat::Transform* base = _CannonBase.Get()) {
        const glm::vec3 from = base->position();
        // The angle is measured from +Z around the vertical axis and ignores height: a cell
        // straight along +X gives atan2(1, 0), a quarter turn.
        const float yaw = std::atan2(drop.Center.x - from.x, drop.Center.z - from.z);
        base->SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    // Position and direction are read after the turn, so a shoot point that hangs under the base
    // already aims at the cell.
    plat::Transform* muzzle = _ShootPoint.Get() ? _ShootPoint.Get() : transform();
    BarrelShootCmd shoot;
    shoot.Payload = barrel;
    shoot.ShootPos = muzzle->position();
    shoot.DropPos = drop.Center;
    shoot.DropCoords = drop.Cell;
    shoot.Direction = muzzle->forward();
    SendCommand(shoot);
    return true;
}

// The position argument is unused: the transform must already stand at its new place when this is
// called, or the widget stays over the old one.
void BaseCannon::Relocate(const glm::vec3&, const glm::ivec3& newCoords) {
    if (CannonUI* ui = _CannonUI.Get(); ui && uiIsClone_) ui->Activate(transform()->position() + kWidgetLift);
    if (m_GridInfo) m_GridInfo->SetCoords(newCoords);
}

std::shared_ptr<SceneGridInfo> BaseCannon::Save() {
    const glm::ivec3 coords = m_GridInfo ? m_GridInfo->Coords() : glm::ivec3(0);
    // Without a grid record the building is saved with an empty key, zero coordinates and id 0.
    return SceneGridInfoComposer::ComposeBuilding(m_GridInfo ? m_GridInfo->SKey.value_or("") : "",
                                                  m_UnitInfo.UnitId, LevelUnitType::Mortar, coords,
                                                  m_GridInfo ? m_GridInfo->SId : 0);
}

void BaseCannon::OnAnimCall(const std::string& name) {
    for (plat::FeedbackPlayer* p : plat::FeedbackPlayer::Named(_Feedbacks, name)) p->Play();
}

}  // namespace ore
