/*
 * Gives world tests a running engine and a scene grid, with unit doubles that remember what was
 * done to them. A test usually writes templates with WriteUnit and UnitDoc, opens their folder
 * with OpenPackage, then passes a level parsed from LevelDoc to LoadLevel. It then reads the call
 * logs, counters and stored arguments of the recording units back. SetUp and TearDown reset the
 * process-wide services at both ends, so derived fixtures have to call them.
 */
#pragma once
// A test bed for the world: the state's test bed (throw-away store, shipped tables, fresh singletons) plus an
// engine, the world's components and layers, a "DefaultPackage" read in editor-simulation mode from a folder
// the test chooses, and a scene grid on its own object. Recording unit classes stand in for the real ones in
// fixture templates, so a test can see what the grid handed to each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/startup/Environment.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Layers.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/home/HomeModel.hpp"
#include "tests/platform/assets/AssetFixture.hpp"
#include "tests/state/StateFixture.hpp"
#include "world/SceneGrid.hpp"
#include "world/UnitTemplates.hpp"
#include "world/WorldComponents.hpp"
#include "world/units/IBuildingUnit.hpp"
#include "world/units/IMinableUnit.hpp"
#include "world/units/IMinerUnit.hpp"
#include "world/units/IPickUpUnit.hpp"
#include "world/units/IRelocatableUnit.hpp"
#include "world/units/ISaveableUnit.hpp"

namespace ore::test {

// --- recording units ---
struct TestMiner final : plat::Component, IMinerUnit {
    // One log for all the recorded calls, in order of arrival, so a test can compare sequence and
    // arguments in a single check.
    std::vector<std::string> calls;
    MinerData data;
    // Follows the data of the latest Initialize; before that it is the attack of a default
    // MinerData.
    int64_t GetMiningEffect() override { return data.Atk; }
    glm::vec3 GetMiningDirection() override { return glm::vec3(0.0f); }
    float GetCritMultiplier() override { return 0.0f; }
    void NotifyMiningStop() override { calls.push_back("stop"); }
    int GetInstanceID() const override { return plat::Component::GetInstanceID(); }
    void Win() override { calls.push_back("win"); }
    void Idle() override { calls.push_back("idle"); }
    // The text is compared literally by tests: id 3, direction (0.5,1.5,2.5) and instant true are
    // logged as "init 3 (0.5,1.5,2.5) true".
    void Initialize(const MinerData& d, const glm::vec3& dir, bool instant) override {
        data = d;
        calls.push_back(fmt::format("init {} ({},{},{}) {}", d.Id, dir.x, dir.y, dir.z, instant));
    }
    void Appear(bool merge) override { calls.push_back(fmt::format("appear {}", merge)); }
};

// Keeps the arguments of the latest Initialize and drops the miners that register as listeners, so
// it never calls one back.
struct TestMineral final : plat::Component, IMinableUnit {
    int inits = 0;
    MineralData data;
    std::shared_ptr<SceneGridInfo> info;
    SceneGrid* grid = nullptr;
    void AddListener(IMinerUnit*) override {}
    void RemoveListener(IMinerUnit*) override {}
    void Initialize(const MineralData& d, std::shared_ptr<SceneGridInfo> s, SceneGrid* g) override {
        // A repeated Initialize overwrites the stored arguments, and only the counter shows that
        // it happened: inits is 2 after two calls.
        ++inits, data = d, info = std::move(s), grid = g;
    }
    bool IsMinable() override { return true; }
    plat::Transform* GetAvatar() override { return transform(); }
    glm::ivec2 GetRectSize() override { return {1, 1}; }
};

// Setting the service, initialising and relocating share one log, so a test can tell which of them
// came first.
struct TestBuilding final : plat::Component, IBuildingUnit, IRelocatableUnit {
    std::vector<std::string> calls;
    std::shared_ptr<SceneGridInfo> info;
    LevelUnitInfo entry;
    IComponentService* service = nullptr;
    void UseService(IComponentService* s) override {
        service = s;
        calls.push_back("service");
    }
    void Initialize(std::shared_ptr<SceneGridInfo> s, const LevelUnitInfo& u) override {
        info = std::move(s), entry = u;
        calls.push_back("init");
    }
    // Besides logging, this writes the new coordinates into the cell info received in Initialize.
    // The info is shared, so its other holders see the move too.
    void Relocate(const glm::vec3& pos, const glm::ivec3& coords) override {
        calls.push_back(
            fmt::format("relocate ({},{},{}) ({},{},{})", pos.x, pos.y, pos.z, coords.x, coords.y, coords.z));
        // Before Initialize there is no cell info, and the call is then only logged.
        if (info) info->SetCoords(coords);
    }
};

struct TestItem final : plat::Component, IPickUpUnit {
    int picks = 0;
    int inits = 0;
    std::shared_ptr<SceneGridInfo> info;
    void Pick() override { ++picks; }
    void Initialize(std::shared_ptr<SceneGridInfo> s) override { ++inits, info = std::move(s); }
};

inline void RegisterTestUnits() {
    // The initialiser of a function's static runs once per process, so calling this from each
    // SetUp registers every name a single time.
    static bool done = [] {
        plat::ComponentRegistry::Register<TestMiner>("TestMiner");
        plat::ComponentRegistry::Register<TestMineral>("TestMineral");
        plat::ComponentRegistry::Register<TestBuilding>("TestBuilding");
        plat::ComponentRegistry::Register<TestItem>("TestItem");
        return true;
    }();
    (void)done;
}

inline std::string SourcePackage() {
    return std::string(ORE_SOURCE_DIR) + "/content/packages/DefaultPackage";
}

// A unit template document: a root with one recording component (or none) and the given extra members.
inline std::string UnitDoc(const std::string& name, const std::string& component, nlohmann::json extra = {}) {
    nlohmann::json doc = {{"name", name}};
    // The explicit array() makes this a list holding one object; bare braces would leave the
    // library to choose between array and object. An empty component name leaves the member out
    // altogether.
    if (!component.empty()) doc["components"] = nlohmann::json::array({{{"$type", component}}});
    // Applied last, so an extra member called "components" replaces the one set above. The default
    // extra is a null value, which iterates as empty.
    for (auto& [k, v] : extra.items()) doc[k] = v;
    return doc.dump();
}

class WorldTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // Assets and layers are cleared here as well as in TearDown, so state left by a test
        // outside this fixture does not leak in.
        AssetSystemReset::Reset();
        plat::Layers::ResetForTests();
        engine = std::make_unique<plat::Engine>();
        RegisterWorldComponents();
        RegisterTestUnits();
        gridObject = plat::GameObject::Create("SceneGrid");
        grid = gridObject->AddComponent<SceneGrid>();
    }
    // Undoes SetUp from the inside out: the engine goes before the assets and layers, and the
    // state's bed goes last.
    void TearDown() override {
        Environment::ResetForTests();
        engine.reset();
        AssetSystemReset::Reset();
        plat::Layers::ResetForTests();
        StateTest::TearDown();
    }

    // "DefaultPackage" over a source folder.
    void OpenPackage(const std::string& root) {
        // Lets a test open a package folder into which it has written nothing yet.
        std::filesystem::create_directories(root);
        auto package = plat::AssetPackages::CreatePackage("DefaultPackage");
        plat::AssetPackages::SetDefaultPackage(package);
        plat::PackageInitParameters params;
        params.playMode = plat::PlayMode::EditorSimulation;
        params.root = root;
        auto init = package->Initialize(params);
        // The engine is stepped while the package initialises. Ten frames is the limit, so a
        // package that never finishes fails the check below instead of hanging the test.
        for (int i = 0; i < 10 && !init->IsDone(); ++i) engine->Step();
        // A failed ASSERT returns from this function only; the calling test carries on unless it
        // checks for a fatal failure itself.
        ASSERT_TRUE(init->Succeeded()) << init->Error();
    }
    // Writes a template into the fixture package at the unit folders.
    void WriteUnit(LevelUnitType type, const std::string& key, const std::string& doc) {
        // The "pkg/" prefix means that the root to open for these templates is dir / "pkg", not
        // dir itself.
        dir.Write("pkg/" + UnitTemplates::PathOf(type, key), doc);
    }

    HomeModel& Home() { return RuntimeApp::Instance().GetModel<HomeModel>(); }
    // The model's grid as the level asset and the saved cells give it, then the scene grid over it.
    void LoadLevel(const LevelData& level, int lv, int segment) {
        Home().CurrentLv.Set(lv);
        Home().ResetGridInfo(level.Layouts());
        Home().ResetPostGridInfo();
        grid->SetUp(lv, segment)->Load(&level);
    }
    // Child objects of a node, in order, skipping destroyed ones.
    static std::vector<plat::GameObject*> Children(plat::Transform* node) {
        std::vector<plat::GameObject*> out;
        for (int i = 0; i < node->childCount(); ++i) out.push_back(node->GetChild(i)->gameObject());
        return out;
    }

    AssetTempDir dir{"world"};
    std::unique_ptr<plat::Engine> engine;
    // Plain pointers set by SetUp; they are null until then and the fixture does not delete them.
    plat::GameObject* gridObject = nullptr;
    SceneGrid* grid = nullptr;
};

// A level asset document from segments of rows of cell strings.
struct FixtureSegment {
    std::vector<std::vector<std::string>> rows;
    float offset = 0.0f;
    float blockOffset = 0.0f;
    glm::vec2 dist{1.0f, 1.0f};
    bool initGrids = false;
    float cameraZ = -2.5f;
};

inline nlohmann::json LevelDoc(const std::vector<FixtureSegment>& segments) {
    // Starting from an explicit array makes a level without segments give [] and not null.
    nlohmann::json segs = nlohmann::json::array();
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto& s = segments[i];
        // The index is the position in the vector. The cells are JSON text inside a JSON string:
        // one row of "a" and "b" is stored as the string [["a","b"]].
        segs.push_back({{"m_SegmentIndex", i},
                        {"s_Values", nlohmann::json(s.rows).dump()},
                        {"m_Dist", {{"x", s.dist.x}, {"y", s.dist.y}}},
                        {"m_Template", ""},
                        {"m_Offset", s.offset},
                        {"m_BlockOffset", s.blockOffset},
                        {"m_CameraZOffset", s.cameraZ},
                        {"m_InitGrids", s.initGrids}});
    }
    return {{"$type", "LevelData"},
            {"Segments", segs},
            {"HasCustomBounds", false},
            {"Bounds", {{"x", -2.5}, {"y", 3}}}};
}

}  // namespace ore::test
