// Physics queries on a level-sized scene: 300 colliders laid out as a mine level (flat 1 x 1 cell colliders
// on a 10-column grid, every fifth a miner's sphere instead, plus a few 3 x 3 buildings), parented to segment
// nodes as the world grid does.
// - a sphere overlap of radius 0.4 at a cell centre (the grid's probe), into a reused result list;
// - the same probe right after one unit moved (the physics scene refreshes itself first);
// - a camera ray from above onto the level.
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Transform.hpp"

#include <benchmark/benchmark.h>

using namespace plat;

namespace {

constexpr int kColumns = 10;
constexpr int kColliders = 300;

std::vector<Collider*> BuildLevel() {
    std::vector<Collider*> all;
    GameObject* segments[3];
    for (int s = 0; s < 3; ++s) {
        segments[s] = GameObject::Create("Segment");
        segments[s]->transform()->SetPosition({0, 0, float(s * 12)});
    }
    for (int i = 0; i < kColliders - 4; ++i) {
        int row = i / kColumns, col = i % kColumns;
        GameObject* g = GameObject::Create("Unit", segments[std::min(row / 12, 2)]);
        g->transform()->SetPosition({float(col), 0, float(row)});
        g->SetLayer(i % 5 == 0 ? 8 : 9);
        if (i % 5 == 0) {
            auto* s = g->AddComponent<SphereCollider>();
            s->SetRadius(0.35f);
            all.push_back(s);
        } else {
            auto* b = g->AddComponent<BoxCollider>();
            b->SetSize({1, 0, 1});
            all.push_back(b);
        }
    }
    for (int k = 0; k < 4; ++k) {
        GameObject* g = GameObject::Create("Building");
        g->transform()->SetPosition({float(12 + 4 * (k % 2)), 0, float(4 + 8 * k)});
        auto* b = g->AddComponent<BoxCollider>();
        b->SetSize({3, 0, 3});
        all.push_back(b);
    }
    return all;
}

void SphereOverlapAtACellCentre(benchmark::State& state) {
    Log::SetTerminalEnabled(false);
    Engine engine;
    Physics::ResetForTests();
    BuildLevel();
    std::vector<Collider*> found;
    int cell = 0;
    for (auto _ : state) {
        cell = (cell + 7) % (kColliders - 4);
        Physics::OverlapSphere({float(cell % kColumns), 0, float(cell / kColumns)}, 0.4f, found);
        benchmark::DoNotOptimize(found.data());
    }
    if (found.size() != 1) state.SkipWithError("the probe did not find exactly its cell's collider");
}
BENCHMARK(SphereOverlapAtACellCentre);

void SphereOverlapAfterAUnitMoved(benchmark::State& state) {
    Log::SetTerminalEnabled(false);
    Engine engine;
    Physics::ResetForTests();
    auto all = BuildLevel();
    std::vector<Collider*> found;
    Transform* mover = all[5]->transform();
    float x = 0;
    for (auto _ : state) {
        x = x > 9 ? 0 : x + 0.01f;
        mover->SetPosition({x, 0, 0.5f});
        Physics::OverlapSphere({3, 0, 3}, 0.4f, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(SphereOverlapAfterAUnitMoved);

void CameraRayOntoTheLevel(benchmark::State& state) {
    Log::SetTerminalEnabled(false);
    Engine engine;
    Physics::ResetForTests();
    BuildLevel();
    RaycastHit hit;
    glm::vec3 dir = glm::normalize(glm::vec3(0, -1, 0.6f));
    int cell = 0;
    for (auto _ : state) {
        cell = (cell + 7) % (kColliders - 4);
        glm::vec3 target(float(cell % kColumns), 0, float(cell / kColumns));
        Physics::Raycast(target - dir * 20.0f, dir, hit, 1000, Physics::kAllLayers);
        benchmark::DoNotOptimize(hit.collider);
    }
}
BENCHMARK(CameraRayOntoTheLevel);

}  // namespace
