/*
 * Turns summon and barrel messages into objects under the grid's nodes, and counting messages into
 * corrected barrel counts. Awake subscribes the handlers; the three Call methods share Place for
 * cloning, then hand the content to the component found on the clone. UseService has to deliver a
 * SceneGrid first, otherwise Place gets no parent and the summon fails. The define must stand
 * before the GLM quaternion header, which refuses to compile without it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "world/Summoner.hpp"

#include <algorithm>
#include <exception>

#include <glm/gtx/quaternion.hpp>

#include "config/Benrow.hpp"
#include "framework/core/CurveExtensions.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/Tweens.hpp"
#include "state/home/HomeModel.hpp"
#include "world/SceneGrid.hpp"
#include "world/UnitTemplates.hpp"
#include "world/pickups/BasePickUpUnit.hpp"
#include "world/units/IMinerUnit.hpp"
#include "world/units/MinerData.hpp"

namespace ore {

namespace {

constexpr int kArcSegments = 20;

// A clone of the unit template at `key` under `parent`, placed at `position`; nullptr (logged) without one.
plat::GameObject* Place(LevelUnitType type, const std::string& key, plat::Transform* parent,
                        const glm::vec3& position) {
    const std::string path = UnitTemplates::PathOf(type, key);
    std::shared_ptr<plat::Template> tpl = UnitTemplates::Load(path);
    // A null parent takes the same exit as a missing template, so nothing is cloned when the grid
    // or its node is absent.
    if (!tpl || !parent) {
        plat::Log::Error("{} {}预制体在指定路径下不存在!", key, path);
        return nullptr;
    }
    plat::InstantiateOptions options;
    options.parent = parent->gameObject();
    plat::GameObject* g = plat::Instantiate(*tpl, options);
    g->transform()->SetPosition(position);
    return g;
}

// The rotation that turns the up axis onto `up` (none for a zero vector).
glm::quat UpAlong(const glm::vec3& up) {
    // Normalising a zero vector would divide by zero and carry NaN into the rotation, so very
    // short vectors give the identity.
    if (glm::length(up) < 1e-5f) return glm::quat(1, 0, 0, 0);
    return glm::rotation(glm::vec3(0, 1, 0), glm::normalize(up));
}

}  // namespace

void Summoner::Awake() {
    // The handlers capture a Ref rather than the raw pointer and check it on each message, so one
    // that arrives after the component is gone does nothing.
    plat::Ref<Summoner> self(this);
    plat::EventBus::Register<Messages::SummonMsg>([self](const Messages::SummonMsg& m) {
        if (Summoner* s = self.Get()) s->OnRecvSummonMsg(m);
    }).UnregisterWhenDestroyed(*this);
    plat::EventBus::Register<Messages::CannonShootBarrelMsg>([self](const Messages::CannonShootBarrelMsg& m) {
        if (Summoner* s = self.Get()) s->OnRecvBarrelMsg(m);
    }).UnregisterWhenDestroyed(*this);
    plat::EventBus::Register<Messages::CalculateAvailablePosCntMsg>(
        [self](const Messages::CalculateAvailablePosCntMsg& m) {
            if (Summoner* s = self.Get()) s->OnRecvCalculateAvailablePosCnt(m);
        })
        .UnregisterWhenDestroyed(*this);
}

IComponentService* Summoner::UseService(IComponentService* service) {
    if (auto* grid = dynamic_cast<SceneGrid*>(service)) sceneGridService = grid;
    return this;
}

void Summoner::OnRecvSummonMsg(const Messages::SummonMsg& msg) {
    if (msg.UnitType == LevelUnitType::Bomb) return;
    // The guard covers message handling only; a direct call to CallZombie or CallOtherPickUps
    // passes its exceptions on to the caller.
    try {
        if (msg.UnitType == LevelUnitType::Zombie) {
            CallZombie(msg);
        } else {
            CallOtherPickUps(msg);
        }
    } catch (const std::exception& e) {  // broken data fails this one summon only
        plat::Log::Error("The summon of {} failed: {}", msg.Key, e.what());
    }
}

plat::GameObject* Summoner::CallZombie(const Messages::SummonMsg& msg) {
    SceneGrid* grid = sceneGridService.Get();
    // The row is looked up before anything is cloned, so an exception here leaves no
    // half-initialised miner in the scene.
    const auto& row = Benrow::Tables()->TbZombieMould()->Get(msg.TemplateId);
    plat::GameObject* g =
        Place(LevelUnitType::Zombie, msg.Key,
              grid ? grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, -1) : nullptr, msg.Position);
    if (!g) return nullptr;
    // Initialize comes before Appear, so the entrance starts on a miner that has its data. A clone
    // without an IMinerUnit is still returned, uninitialised.
    if (auto* miner = g->GetComponent<IMinerUnit>()) {
        miner->Initialize(MinerData::From(*row), msg.LookAtDirection, true);
        miner->Appear(msg.IsMerge);
    }
    return g;
}

plat::GameObject* Summoner::CallOtherPickUps(const Messages::SummonMsg& msg) {
    SceneGrid* grid = sceneGridService.Get();
    plat::GameObject* g =
        Place(msg.UnitType, msg.Key,
              grid ? grid->FindNodeBySegment(SceneGrid::SegmentNode::PickUps, -1) : nullptr, msg.Position);
    if (!g) return nullptr;
    if (auto* item = g->GetComponent<BasePickUpUnit>()) {
        item->SetKey(msg.Key)
            ->SetTemplateId(msg.TemplateId)
            ->SetUnitType(msg.UnitType)
            ->SetResourceType(msg.UnitType, msg.UnitSubType)
            ->SetNum(msg.Num)
            ->SetCoords(msg.Coords);
        item->Initialize(nullptr);
    }
    return g;
}

void Summoner::OnRecvCalculateAvailablePosCnt(const Messages::CalculateAvailablePosCntMsg&) {
    SceneGrid* grid = sceneGridService.Get();
    if (!grid) return;
    const int free = grid->FindBarrelPlacementAvailableCenterCnt(barrierLayers);
    auto& home = GetModel<HomeModel>();
    const int golden = home.SceneGoldenBarrelSkips.Value();
    const int normal = home.SceneNormalBarrelSkips.Value();
    // With 5 free cells, 3 golden and 4 normal, normal becomes min(5 - 3, 4) = 2 and golden stays
    // 3. With 2 free cells, normal's -1 is raised to 0 and golden drops to 2. Both counts were
    // read before either Set, so neither write disturbs the other's result.
    home.SceneNormalBarrelSkips.Set(std::max(0, std::min(free - golden, normal)));
    home.SceneGoldenBarrelSkips.Set(std::max(0, std::min(free, golden)));
}

plat::GameObject* Summoner::CallBarrel(const Messages::CannonShootBarrelMsg& msg) {
    // The pointer form of any_cast gives nullptr for an empty or differently typed payload instead
    // of throwing, which matters because the barrel handler has no try block.
    const auto* data = std::any_cast<RuntimeBarrelData>(&msg.Payload);
    if (!data) {
        plat::Log::Error("A fired barrel carries no barrel data");
        return nullptr;
    }
    SceneGrid* grid = sceneGridService.Get();
    plat::GameObject* g =
        Place(LevelUnitType::Capsule, data->Key,
              grid ? grid->FindNodeBySegment(SceneGrid::SegmentNode::PickUps, -1) : nullptr, msg.DropPos);
    if (!g) return nullptr;
    if (auto* item = g->GetComponent<BasePickUpUnit>()) {
        item->SetKey(data->Key)
            ->SetOtherKey(data->OtherKey)
            ->SetTemplateId(data->TemplateId)
            ->SetUnitType(LevelUnitType::Capsule)
            ->SetResourceType(data->ResourceType, data->ResourceSubType)
            ->SetNum(data->Num)
            ->SetExpress(data->IsExpress)
            ->SetCoords(msg.DropCoords);
        item->Initialize(nullptr);
    }
    // The object stands on its cell already (physics sees moved colliders at the next query); the body flies.
    plat::Transform* body = g->transform()->childCount() > 0 ? g->transform()->GetChild(0) : nullptr;
    // A template without children leaves its barrel on the landing cell and skips the flight.
    if (!body) return g;
    body->SetPosition(msg.ShootPos);
    body->SetRotation(UpAlong(-msg.Direction));
    const glm::vec3 start = body->position();
    // From (0,0,0) to (4,0,0) with height 3 the control point is (2,3,0). A quadratic curve rises
    // only half as far, so this arc peaks at 1.5.
    const glm::vec3 control =
        (start + msg.DropPos) / 2.0f + glm::vec3(0, 1, 0) * barrelFireControlPointHeight;
    auto path = CurveExtensions::GetQuadraticBezierPoints(start, msg.DropPos, control, kArcSegments);
    auto flight = plat::Tweens::NewSequence();
    flight->Append(plat::Tweens::Path(body, std::move(path), barrelFireFlyingDuration));
    flight->Join(plat::Tweens::Rotate(body, glm::vec3(0.0f), barrelFireFlyingDuration));
    plat::Ref<plat::Transform> bodyRef(body);
    // The Ref covers a body destroyed in flight. Setting the identity leaves no remainder of the
    // turn relative to the parent.
    flight->OnComplete([bodyRef] {
        if (plat::Transform* b = bodyRef.Get()) b->SetLocalRotation(glm::quat(1, 0, 0, 0));
    });
    flight->SetTarget(body);
    return g;
}

}  // namespace ore
