#pragma once
// Summoner: places everything that comes onto the grid during play.
// - SummonMsg: a miner (type Zombie) under "[Characters]" of the current segment, initialised from its miner
//   row, facing LookAtDirection, ready at once, then appearing (with the merge entrance for a merge); a bomb
//   places nothing; any other type an item under "[PickUps]" with the message's content, then initialised.
// - CannonShootBarrelMsg: a barrel under "[PickUps]", collectable on its landing cell from the start (its
// object
//   stands at DropPos; physics sees it at once, so two barrels fired in one frame land on different cells);
//   its body (the template's first child) flies from ShootPos along a quadratic arc (control point: the
//   midpoint raised by `barrelFireControlPointHeight`, 21 points) in `barrelFireFlyingDuration` seconds,
//   turning from "up along -Direction" to upright; the flight ends on the landing point in the frame its time
//   is up.
// - CalculateAvailablePosCntMsg: clamps the banked barrels to the free cells of the current segment: golden
//   barrels claim free cells first, normal ones get what is left; neither count goes below 0.
// A missing template or miner row fails that one summon with an error line; nothing else is affected.
// Templates come from UnitTemplates (miners from the character folder, everything else from the environment
// folder). A scene component of the game scene; keeps the SceneGrid handed over by UseService. Main thread
// only.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/Messages.hpp"
#include "state/RuntimeApp.hpp"
#include "world/IComponentService.hpp"
#include "world/WorldLayers.hpp"

namespace ore {

class SceneGrid;

class Summoner : public plat::Component, public IComponentService, public RuntimeAppAccess {
public:
    int barrierLayers = WorldLayers::Barrier;
    float barrelFireFlyingDuration = 0.5f;
    float barrelFireControlPointHeight = 3.0f;

    static void DescribeFields(plat::FieldList<Summoner>& f) {
        f.Field("barrierLayers", &Summoner::barrierLayers)
            .Field("barrelFireFlyingDuration", &Summoner::barrelFireFlyingDuration)
            .Field("barrelFireControlPointHeight", &Summoner::barrelFireControlPointHeight);
    }

    void OnRecvSummonMsg(const Messages::SummonMsg& msg);
    void OnRecvBarrelMsg(const Messages::CannonShootBarrelMsg& msg) { CallBarrel(msg); }
    void OnRecvCalculateAvailablePosCnt(const Messages::CalculateAvailablePosCntMsg& msg);
    // Each returns the placed object, or nullptr when the summon failed (logged).
    plat::GameObject* CallZombie(const Messages::SummonMsg& msg);
    plat::GameObject* CallOtherPickUps(const Messages::SummonMsg& msg);
    plat::GameObject* CallBarrel(const Messages::CannonShootBarrelMsg& msg);
    IComponentService* UseService(IComponentService* service) override;

protected:
    void Awake() override;

private:
    plat::Ref<SceneGrid> sceneGridService;
};

}  // namespace ore
