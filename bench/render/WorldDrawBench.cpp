// Drawing the mine off-screen at 1080x1920 through the game's camera (the launch scene's orthographic camera
// at its reference size): the largest shipped level (Main_Level_03, three segments) with a flat tile on every
// cell, the ground of each segment, the level's units at their footprint sizes and miners on the free cells
// up to 300 units, all sprites of the built unit atlas. BM_DrawLargestLevel is one frame's world draw
// (projection, culling, sorting and the batched triangles); the budget is 8 ms.
#include "config/Benrow.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PackageSprites.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/WorldDraw.hpp"
#include "world/LevelData.hpp"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <string>

namespace {

// The trailing slash lets a sprite name be appended directly, so a full name is the atlas path, a
// slash and the sprite.
const std::string kAtlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/UnitAtlas.png/";

// Members are initialised in the order they are declared, so the engine exists before the
// constructor body creates any game object, and it is destroyed after the renderer.
struct Mine {
    plat::Engine engine{std::make_unique<plat::HeadlessHost>(1080, 1920)};
    std::unique_ptr<plat::Renderer> renderer = plat::CreateHeadlessRenderer(1080, 1920);
    plat::CameraSetup camera;
    int units = 0;

    plat::SpriteRenderer* Put(const std::string& sprite, glm::vec3 at, plat::SpriteMode mode,
                              glm::vec2 size) {
        plat::GameObject* g = plat::GameObject::Create(sprite);
        g->transform()->SetPosition(at);
        auto* s = g->AddComponent<plat::SpriteRenderer>();
        s->spriteName = kAtlas + sprite;
        s->mode = mode;
        s->size = size;
        // A flat sprite is centred on its position. A billboard is anchored at a fifth of its
        // height, so it stands on its cell instead of being centred on it.
        s->pivot = mode == plat::SpriteMode::Flat ? glm::vec2(0.5f) : glm::vec2(0.5f, 0.2f);
        return s;
    }

    Mine() {
        const auto dir = std::filesystem::path(ORE_BINARY_DIR) / "content/packages/DefaultPackage";
        auto package = plat::AssetPackages::CreatePackage("DefaultPackage");
        plat::PackageInitParameters params;
        params.playMode = plat::PlayMode::Offline;
        params.root = dir;
        // Initialisation is asynchronous and advances through Update, so the loop drives it to the
        // end. Success is checked before the package becomes the default one.
        auto init = package->Initialize(params);
        while (!init->IsDone()) plat::AssetPackages::Update();
        if (!init->Succeeded()) throw std::runtime_error(init->Error());
        plat::AssetPackages::SetDefaultPackage(package);
        // The sprites carry names and no image data, so the resolver has to be in place before the
        // first frame is drawn.
        plat::Image::SetSpriteResolver(plat::PackageSpriteResolver(package));
        renderer->SetDrawingEnabled(true);

        const ore::LevelData level =
            ore::LevelData::Load("Assets/MorvaneAssets/Packages/GamePlay/Levels/Main_Level_03.asset");
        int miner = 0;
        for (const ore::SegmentData& seg : level.Segments) {
            const auto rows = seg.RuntimeData();
            for (size_t r = 0; r < rows.size(); ++r) {
                const float len = static_cast<float>(rows[r].size());
                for (size_t c = 0; c < rows[r].size(); ++c) {
                    const std::string& cell = rows[r][c];
                    if (cell.empty()) continue;
                    // Rows are centred on x = 0 whatever their length: five cells sit at -2, -1,
                    // 0, 1 and 2 and four at -1.5, -0.5, 0.5 and 1.5, each times RowDist. Depth is
                    // the segment's two offsets plus the row index times ColDist.
                    const glm::vec3 at(
                        ((1.0f - len) / 2.0f + static_cast<float>(c)) * seg.RowDist(), 0,
                        seg.Offset() + seg.BlockOffset() + static_cast<float>(r) * seg.ColDist());
                    // Searching backwards from position 0 can match only at the start, so this is
                    // a prefix test. A cell marked this way gets its tile but no unit.
                    const bool outside = cell.rfind("-1,", 0) == 0;
                    Put(outside ? "tile_outside" : "tile_available", at, plat::SpriteMode::Flat,
                        {0.94f, 0.94f});
                    if (outside) continue;
                    if (cell.rfind("0,", 0) == 0) {
                        // The limit holds back miners alone, but the counter also includes the
                        // level's own units, which are placed whatever the total. Once 300 is
                        // reached, free cells keep just their tile.
                        if (units < 300) {
                            Put("miner_band" + std::to_string(1 + miner++ % 4), at,
                                plat::SpriteMode::Billboard, {0.9f, 1.24f});
                            ++units;
                        }
                        continue;
                    }
                    const bool big = cell.find("_3x3") != std::string::npos;
                    const bool gate = cell.find("_5x1") != std::string::npos;
                    // The gate test comes first, then the 3x3 footprint, and any other cell falls
                    // back to a 1 x 1 ore. The size below follows the same order, so the two
                    // chains have to be changed together.
                    Put(gate  ? "mine_gate"
                        : big ? "level_chest"
                              : "ore_copper",
                        at, plat::SpriteMode::Billboard,
                        gate  ? glm::vec2(5, 1.8f)
                        : big ? glm::vec2(2.8f, 2.5f)
                              : glm::vec2(1, 1));
                    ++units;
                }
            }
            // One ground sprite per segment, placed 0.01 below the tiles at height 0 so that the
            // two do not share a plane.
            Put("ground_rock", {0, -0.01f, seg.Offset() + 7}, plat::SpriteMode::Flat, {8.2f, 16.2f});
        }
        // The launch scene's camera, sized for the reference screen, over the middle of the level.
        camera.orthographic = true;
        camera.orthographicSize = 10.6f;
        camera.position = {0, 11.3f, 12};
        // The angles are given in degrees and converted, because glm builds the quaternion from
        // radians. The camera is pitched by 50 degrees with no turn or roll.
        camera.rotation = glm::quat(glm::radians(glm::vec3(50, 0, 0)));
    }
};

void BM_DrawLargestLevel(benchmark::State& state) {
    // Built on the first call and kept for later ones, so loading the package and placing the
    // sprites stay outside the timed loop and happen once per process.
    static Mine mine;
    for (auto _ : state) {
        mine.renderer->BeginFrame(plat::Color::Black());
        plat::WorldDraw::DrawCamera(*mine.renderer, mine.camera, {1080, 1920});
        mine.renderer->EndFrame();
    }
    state.counters["units"] = mine.units;
    // This is the count from the last draw and not a sum over the iterations. It covers tiles and
    // ground as well as units, so it is not directly comparable with the units counter.
    state.counters["quads_drawn"] = plat::WorldDraw::LastDrawnQuads();
}
BENCHMARK(BM_DrawLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
