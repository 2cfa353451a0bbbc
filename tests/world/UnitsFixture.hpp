#pragma once
// A test bed for the real units on the real frame loop: the world's test bed plus the physics, frame-driver,
// widget and animation components, a seeded random generator, an animator controller with the miner's five
// states, and fixture templates of the miner (every level of the shipped miner table), the ore and the
// mineshaft stones built like the shipped ones. Levels are fixture layouts over the shipped tables of level 1
// (ores 100.., 5000 hit points, 24 coins), so the arithmetic is the game's.
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/startup/ResourceLoader.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/anim/EffectClock.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/tween/Tweens.hpp"
#include "state/TutorialServices.hpp"
#include "state/commands/SceneGridService.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/WorldLayers.hpp"
#include "world/units/BaseMinerUnit.hpp"
#include "world/units/BaseMineral.hpp"
#include "world/units/BaseMineshaftStone.hpp"

namespace ore::test {

inline nlohmann::json MinerControllerDoc() {
    return nlohmann::json::parse(R"({"$type": "AnimatorController",
        "parameters": [{"name": "IdleRandom", "type": "Float"}, {"name": "DanceRandom", "type": "Float"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true},
                   {"name": "Mining", "length": 1, "loop": true,
                    "events": [{"time": 0.5, "function": "CallAnim", "argument": "Hit"}]},
                   {"name": "Dance", "length": 1, "loop": true},
                   {"name": "Merge", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]},
                   {"name": "Appear", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]}]})");
}

// A miner template: sphere collider, frame driver, model with its animator and relay, two mining feedbacks
// ("Hit" and "Dust"), the level widget.
inline std::string MinerTemplate(const std::string& name) {
    nlohmann::json doc = {
        {"name", name},
        {"layer", "Characters"},
        {"components",
         {{{"$type", "SphereCollider"}, {"radius", 0.35}},
          {{"$type", "Updatable"}},
          {{"$type", "BaseMinerUnit"},
           {"_Avatar", "Avatar"},
           {"_Animator", "Avatar/Animator"},
           {"_CharacterUI", "Level"},
           {"_MineralMask", 1 << WorldLayers::Minerals},
           {"_FBMinings", {"Hit", "Dust"}}}}},
        {"children",
         {{{"name", "Avatar"},
           {"layer", "Characters"},
           {"children",
            {{{"name", "Animator"},
              {"layer", "Characters"},
              {"components",
               {{{"$type", "Animator"}, {"controller", "MinerController"}},
                {{"$type", "UnitAnimEvent"}}}}}}}},
          {{"name", "Hit"}, {"components", {{{"$type", "FeedbackPlayer"}, {"duration", 0.2}}}}},
          {{"name", "Dust"}, {"components", {{{"$type", "FeedbackPlayer"}, {"duration", 0.2}}}}},
          {{"name", "Level"},
           {"active", false},
           {"components", {{{"$type", "CharacterUI"}, {"RootMode", 2}}}}}}}};
    return doc.dump();
}

// An ore or stone template: box collider of its footprint, frame driver, feedbacks (a death effect), its unit
// class and its widget.
inline std::string MinableTemplate(const std::string& name, const std::string& type, float size,
                                   const nlohmann::json& fields, const std::string& widgetType) {
    nlohmann::json unit = {{"$type", type}, {"_MineralUI", "Widget"}};
    for (auto& [k, v] : fields.items()) unit[k] = v;
    nlohmann::json doc = {
        {"name", name},
        {"layer", "Minerals"},
        {"components",
         {{{"$type", "BoxCollider"}, {"size", {size, 1.0, size}}},
          {{"$type", "Updatable"}, {"UpdateLmt", 1}},
          {{"$type", "UnitFeedbacks"}, {"_Feedbacks", {"Death"}}},
          unit}},
        {"children",
         {{{"name", "Death"}, {"components", {{{"$type", "FeedbackPlayer"}, {"duration", 0.5}}}}},
          {{"name", "Widget"},
           {"active", false},
           {"components", {{{"$type", widgetType}, {"RootMode", 2}}}}}}}};
    return doc.dump();
}

// A miner attached by the test, with a fixed attack and critical multiplier.
struct ScriptedMiner final : plat::Component, IMinerUnit {
    int64_t atk = 1;
    float crit = 0.0f;
    int stops = 0;
    int64_t GetMiningEffect() override { return atk; }
    glm::vec3 GetMiningDirection() override { return glm::vec3(0.0f); }
    float GetCritMultiplier() override { return crit; }
    void NotifyMiningStop() override { ++stops; }
    int GetInstanceID() const override { return plat::Component::GetInstanceID(); }
    void Win() override {}
    void Idle() override {}
    void Initialize(const MinerData&, const glm::vec3&, bool) override {}
    void Appear(bool) override {}
};

// The common bed: registrations, a seeded generator, fresh tween and effect clocks, the commands' grid.
class UnitsTestBase : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        plat::Tweens::ResetForTests();
        plat::EffectClock::ResetForTests();
        plat::Random::Seed(20261227);
    }
    void TearDown() override {
        SceneGridService::ResetForTests();
        plat::Tweens::ResetForTests();
        plat::Animator::SetControllerResolver(nullptr);
        WorldTest::TearDown();
        plat::EffectClock::ResetForTests();
        plat::DelayedActions::ResetForTests();  // a stone's removal must not reach the next test
    }
    // Opens the package and gives the commands the grid.
    void Open(const std::string& root) {
        OpenPackage(root);
        SceneGridService::Set(grid->AsService());
    }

    static LevelData Level(const std::vector<FixtureSegment>& segments) {
        return LevelData::FromJson(LevelDoc(segments), "fixture");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    // A miner of table row `id` placed on a cell as the summoner places one (ready at once).
    BaseMinerUnit* SpawnMiner(int id, const glm::ivec3& cell, glm::vec3 facing = glm::vec3(0.0f)) {
        const auto row = Benrow::Tables()->TbZombieMould()->Get(id);
        auto tpl = UnitTemplates::Load(UnitTemplates::PathOf(LevelUnitType::Zombie, row->ZombieModel.Str()));
        plat::InstantiateOptions options;
        options.parent = grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, cell.x)->gameObject();
        plat::GameObject* g = plat::Instantiate(*tpl, options);
        g->transform()->SetPosition(grid->FindSegmentGridPos(cell));
        auto* miner = g->GetComponent<BaseMinerUnit>();
        miner->Initialize(MinerData::From(*row), facing, true);
        miner->Appear(false);
        return miner;
    }
    ScriptedMiner* Scripted(int64_t atk, float crit = 0.0f) {
        auto* m = plat::GameObject::Create("Scripted")->AddComponent<ScriptedMiner>();
        m->atk = atk;
        m->crit = crit;
        return m;
    }
    template <typename T>
    T* UnitOnCell(const glm::ivec3& cell) {
        for (plat::Collider* c : plat::Physics::OverlapSphere(grid->FindSegmentGridPos(cell), 0.4f)) {
            if (T* t = c->gameObject()->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::shared_ptr<SceneGridInfo> Cell(const glm::ivec3& c) {
        const auto* saved = Home().SceneGrids.Find(c);
        return saved ? *saved : nullptr;
    }
};

// Fixture templates (see the header comment) in a package of the test's own.
class UnitsTest : public UnitsTestBase {
protected:
    void SetUp() override {
        UnitsTestBase::SetUp();
        auto controller = plat::AnimatorController::FromJson(MinerControllerDoc(), "MinerController");
        plat::Animator::SetControllerResolver([controller](const std::string&) { return controller; });
        for (int lv = 1; lv <= 12; ++lv) {
            const std::string key = fmt::format("Miner_Lv{:02}", lv);
            WriteUnit(LevelUnitType::Zombie, key, MinerTemplate(key));
        }
        WriteUnit(LevelUnitType::MineStone, "Ore_Copper_1x1",
                  MinableTemplate("Ore_Copper_1x1", "SimpleOre", 0.8f, {{"_FBDeath", "Death"}}, "MineralUI"));
        WriteUnit(LevelUnitType::MineshaftStone, "MineshaftStoneR_3x3",
                  MinableTemplate("MineshaftStoneR_3x3", "SimpleMineStone", 2.8f,
                                  {{"_Direction", 0}, {"_FBDeath", "Death"}}, "MineStoneUI"));
        WriteUnit(LevelUnitType::MineshaftStone, "MineshaftStoneL_3x3",
                  MinableTemplate("MineshaftStoneL_3x3", "SimpleMineStone", 2.8f,
                                  {{"_Direction", 1}, {"_FBDeath", "Death"}}, "MineStoneUI"));
        WriteUnit(LevelUnitType::Mineshaft, "MineshaftR_3x3", UnitDoc("MineshaftR_3x3", ""));
        WriteUnit(LevelUnitType::Mineshaft, "MineshaftL_3x3", UnitDoc("MineshaftL_3x3", ""));
        WriteUnit(LevelUnitType::Space, "MergeEffect", UnitDoc("MergeEffect", ""));
        Open((dir / "pkg").string());
    }
};

// The shipped package: its unit templates, its animator controllers, its levels.
class ShippedUnitsTest : public UnitsTestBase {
protected:
    void SetUp() override {
        UnitsTestBase::SetUp();
        plat::Animator::SetControllerResolver(
            [](const std::string& location) -> std::shared_ptr<const plat::AnimatorController> {
                plat::AssetPtr asset = ResourceLoader::LoadAny(UnitTemplates::Package, location);
                return asset && asset->HasJson() ? plat::AnimatorController::FromJson(asset->Json(), location)
                                                 : nullptr;
            });
        Open(SourcePackage());
    }
};

}  // namespace ore::test
