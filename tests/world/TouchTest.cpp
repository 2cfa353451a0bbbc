// Touch control driven by pointer tracks in the input-track format, fed frame by frame through the headless
// host (the path a window's events take): panning within bounds, taps and swipes on items, dragging a miner
// with every drop rule, and the tutorial's switches.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputTrack.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Camera.hpp"
#include "state/TutorialServices.hpp"
#include "state/commands/SceneGridService.hpp"
#include "tests/world/PickUpFixture.hpp"
#include "world/GameTouch.hpp"
#include "world/Merger.hpp"
#include "world/WorldLayers.hpp"
#include "world/units/IMergeableUnit.hpp"
#include "world/units/ISelectableUnit.hpp"

using namespace ore;
using namespace ore::test;

namespace {

// A miner as touch sees it: it records what touch tells it and moves where it is released.
struct DragMiner final : plat::Component, ISelectableUnit, IMergeableUnit {
    int32_t templateId = 1;
    std::vector<std::string> calls;
    glm::vec3 releasedAt{0.0f};
    float releaseSeconds = -1;
    bool flies = false;  // like a real miner: off the physics scene while it moves over the release time
    // Like a real miner it keeps its collider on its own layer while held: the drop must not see it.
    void Select() override { calls.push_back("select"); }
    void Deselect() override { calls.push_back("deselect"); }
    void Release(const glm::vec3& pos, float duration, const glm::vec3&) override {
        calls.push_back("release");
        releasedAt = pos, releaseSeconds = duration;
        if (!flies) {
            transform()->SetPosition(pos);
            return;
        }
        auto* collider = GetComponent<plat::Collider>();
        collider->SetEnabled(false);
        plat::Ref<plat::Collider> ref(collider);
        plat::Tweens::Move(transform(), pos, duration)->OnComplete([ref] {
            if (plat::Collider* c = ref.Get()) c->SetEnabled(true);
        });
    }
    void Merge(IMergeableUnit* other) override {
        calls.push_back("merge");
        other->Dispose();
        Dispose();
    }
    void Dispose() override { plat::Object::Destroy(gameObject()); }
    int32_t GetTemplateId() override { return templateId; }
    int32_t GetTemplateType() override { return 0; }
};

class TouchTest : public PickUpTest {
protected:
    void TearDown() override {
        SceneGridService::Set(nullptr);
        PickUpTest::TearDown();
    }
    void SetUp() override {
        static bool registered = [] {
            plat::ComponentRegistry::Register<DragMiner>("DragMiner");
            return true;
        }();
        (void)registered;
        PickUpTest::SetUp();
        // A camera looking straight down over the grid, 10 units up.
        plat::GameObject* cam = plat::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<plat::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        cam->transform()->SetPosition({0, 10, 0.5f});
        cam->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        merger = plat::GameObject::Create("Merger")->AddComponent<Merger>();
        merger->UseService(grid);
        plat::GameObject* t = plat::GameObject::Create("GameTouch");
        t->SetActive(false);
        touch = t->AddComponent<GameTouch>();
        touch->selectableLayers = WorldLayers::Selectable;
        touch->barrierLayers = WorldLayers::Barrier;
        touch->mineralLayers = WorldLayers::Mineral;
        touch->zBounds = {-1.0f, 2.0f};
        t->SetActive(true);
        touch->UseService(grid);
        touch->UseService(merger);
        SceneGridService::Set(grid->AsService());  // as the game scene does: merges spawn on the grid
        plat::Input::InstallFrameHooks();
        plat::Input::Current().Reset();
        engine->Step();
    }
    // The miner two level-1 miners merge into.
    void WriteExtraTemplates() override {
        WriteUnit(
            LevelUnitType::Zombie, "Miner_Lv02",
            nlohmann::json(
                {{"name", "Miner_Lv02"},
                 {"layer", "Characters"},
                 {"components", {{{"$type", "SphereCollider"}, {"radius", 0.35}}, {{"$type", "DragMiner"}}}}})
                .dump());
    }
    plat::Camera* Cam() { return plat::Camera::main(); }
    // The window position (top-left origin) of a world point.
    glm::vec2 Window(const glm::vec3& world) {
        glm::vec3 s = Cam()->WorldToScreenPoint(world);
        return {s.x, static_cast<float>(engine->Host().ScreenHeight()) - s.y};
    }
    glm::vec2 WindowOfCell(const glm::ivec3& c) { return Window(grid->FindSegmentGridPos(c)); }
    // A track line, as --record-input writes it.
    static std::string Line(int frame, const char* kind, glm::vec2 p) {
        return fmt::format(R"({{"button":0,"frame":{},"kind":"{}","x":{},"y":{}}})", frame, kind, p.x, p.y);
    }
    // Plays a track (JSON lines, frames counted from the next frame) through the host, to its last frame + 2.
    void Play(const std::vector<std::string>& lines) {
        std::string path = (dir / "track.jsonl").string();
        {
            std::ofstream out(path);
            for (const auto& l : lines) out << l << "\n";
        }
        auto track = plat::InputTrack::Load(path, engine->Host().ScreenHeight());
        const int64_t start = plat::Time::frameCount();
        auto& host = static_cast<plat::HeadlessHost&>(engine->Host());
        size_t next = 0;
        const int64_t last = track.empty() ? 0 : track.back().frame;
        for (int64_t f = 1; f <= last + 2; ++f) {
            while (next < track.size() && track[next].frame == f) host.Inject(track[next++].event);
            engine->Step();
            ASSERT_EQ(plat::Time::frameCount(), start + f);
        }
    }
    // A press at `from`, a move to `to` over `frames` frames, a release.
    std::vector<std::string> Drag(glm::vec2 from, glm::vec2 to, int frames = 10) {
        std::vector<std::string> t{Line(1, "PointerDown", from)};
        for (int i = 1; i <= frames; ++i)
            t.push_back(Line(1 + i, "PointerMove", from + (to - from) * (float(i) / frames)));
        t.push_back(Line(frames + 2, "PointerUp", to));
        return t;
    }
    DragMiner* PlaceMiner(const glm::ivec3& cell, int32_t templateId) {
        plat::GameObject* g = plat::GameObject::Create("Miner");
        g->SetLayer(WorldLayers::Characters);
        g->AddComponent<plat::SphereCollider>()->SetRadius(0.35f);
        g->transform()->SetPosition(grid->FindSegmentGridPos(cell));
        auto* m = g->AddComponent<DragMiner>();
        m->templateId = templateId;
        return m;
    }

    Merger* merger = nullptr;
    GameTouch* touch = nullptr;
};

TEST_F(TouchTest, ATapPicksAnItemAndStartsNoDrag) {
    BasePickUpUnit* coin = Drop(LevelUnitType::Coin, "DropCoin_1x1", {0, 0, 1}, "10");
    const glm::vec2 at = WindowOfCell({0, 0, 1});
    Play({Line(1, "PointerDown", at), Line(3, "PointerUp", at)});
    EXPECT_FALSE(coin->IsCollectable());
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(touch->SelectedObject(), nullptr);
}

TEST_F(TouchTest, ASwipeBeyondFivePixelsPicksEveryItemItCrosses) {
    // Weak handles: a picked coin goes once its pick effect has played.
    std::vector<plat::Ref<BasePickUpUnit>> coins;
    for (int c = 0; c < 3; ++c)
        coins.emplace_back(Drop(LevelUnitType::Coin, "DropCoin_1x1", {0, 1, c}, "10"));
    // Exactly 5 pixels picks nothing (the press is on empty ground next to the row).
    const glm::vec2 start = WindowOfCell({0, 0, 0});
    Play(Drag(start, start + glm::vec2(5, 0), 5));
    for (auto& c : coins) EXPECT_TRUE(c.Get() && c->IsCollectable());
    // Across the row: every coin under the finger is picked once.
    Play(Drag(WindowOfCell({0, 1, 0}) + glm::vec2(-40, 0), WindowOfCell({0, 1, 2}) + glm::vec2(20, 0), 20));
    for (auto& c : coins) EXPECT_FALSE(c.Get() && c->IsCollectable());
    EXPECT_EQ(flights.size(), 3u);
}

TEST_F(TouchTest, PanningMovesTheCameraWithinItsBoundsAndSettles) {
    const glm::vec3 before = Cam()->transform()->position();
    // Drag the ground towards the bottom of the screen: the camera goes up the mine (+z), stopped at 2.
    const glm::vec2 from = WindowOfCell({0, 0, 1});
    Play(Drag(from, from + glm::vec2(0, 600), 10));
    EXPECT_FLOAT_EQ(touch->TargetCameraPosition().z, 2.0f);
    EXPECT_FLOAT_EQ(touch->TargetCameraPosition().y, 10.0f);
    engine->StepSeconds(1.0);
    EXPECT_NEAR(Cam()->transform()->position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(Cam()->transform()->position().x, before.x, 1e-3f);
    // And back down: stopped at -1.
    const glm::vec2 again = Window(Cam()->transform()->position() + glm::vec3(0, -10, 0));
    Play(Drag(again, again + glm::vec2(0, -900), 10));
    EXPECT_FLOAT_EQ(touch->TargetCameraPosition().z, -1.0f);
}

TEST_F(TouchTest, DropRules) {
    struct Case {
        const char* what;
        glm::ivec3 start;
        glm::vec3 dropOffset;  // from the centre of cell (0, 1, 1)
        bool block;            // an obstacle on (0, 1, 1)
        int partner;           // template id of a miner on (0, 1, 1); 0: none
        const char* expect;    // "land", "back", "merge"
    } cases[] = {
        {"a free cell: lands on its centre", {0, 0, 0}, {0.2f, 0, -0.1f}, false, 0, "land"},
        {"a taken cell: goes back", {0, 0, 0}, {0, 0, 0}, true, 0, "back"},
        {"an equal miner: merges", {0, 0, 0}, {0, 0, 0}, false, 1, "merge"},
        {"another miner: goes back", {0, 0, 0}, {0, 0, 0}, false, 2, "back"},
        {"outside the grid: goes back", {0, 0, 0}, {0, 0, 3.0f}, false, 0, "back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DragMiner* held = PlaceMiner(c.start, 1);
        plat::Ref<DragMiner> heldRef(held);
        const glm::vec3 origin = held->transform()->position();
        std::vector<plat::GameObject*> extra;
        if (c.block) {
            plat::GameObject* b = plat::GameObject::Create("Rock");
            b->SetLayer(WorldLayers::Obstacles);
            b->AddComponent<plat::SphereCollider>()->SetRadius(0.3f);
            b->transform()->SetPosition(grid->FindSegmentGridPos({0, 1, 1}));
            extra.push_back(b);
        }
        DragMiner* partner = c.partner ? PlaceMiner({0, 1, 1}, c.partner) : nullptr;
        plat::Ref<DragMiner> partnerRef(partner);
        if (partner) extra.push_back(partner->gameObject());
        std::vector<Messages::SummonMsg> summons;
        auto reg =
            plat::EventBus::Register<Messages::SummonMsg>([&](const auto& m) { summons.push_back(m); });
        Play(Drag(Window(origin), Window(grid->FindSegmentGridPos({0, 1, 1}) + c.dropOffset)));
        reg.Unregister();
        const std::string expect = c.expect;
        if (expect == "merge") {
            EXPECT_EQ(heldRef.Get(), nullptr);
            EXPECT_EQ(partnerRef.Get(), nullptr);
            ASSERT_EQ(summons.size(), 1u);
            EXPECT_TRUE(summons[0].IsMerge);
            EXPECT_EQ(summons[0].Coords, glm::ivec3(0, 1, 1));
            plat::GameObject* merged = nullptr;  // the next-level miner, cleared for the next case
            ASSERT_TRUE(grid->FindOverlap(grid->FindSegmentGridPos({0, 1, 1}), WorldLayers::Selectable,
                                          merged, nullptr, false));
            EXPECT_EQ(merged->name(), "Miner_Lv02");
            plat::Object::DestroyImmediate(merged);
            continue;
        }
        ASSERT_NE(heldRef.Get(), nullptr);
        EXPECT_EQ(held->calls.front(), "select");
        EXPECT_EQ(held->calls.back(), "release");
        if (expect == "land") {
            EXPECT_EQ(held->releasedAt, grid->FindSegmentGridPos({0, 1, 1}));
            EXPECT_FLOAT_EQ(held->releaseSeconds, 0.1f);
        } else {
            EXPECT_EQ(held->releasedAt, origin);
            EXPECT_FLOAT_EQ(held->releaseSeconds, 0.2f);
        }
        plat::Object::DestroyImmediate(held->gameObject());
        for (auto* g : extra) plat::Object::DestroyImmediate(g);
    }
}

// A miner in hand or on its way to a cell is off the physics scene; its cell must still read as taken, or
// the cannon fires a barrel onto it (the barrel then opens into a second miner on that cell), and a picked
// barrel's cell stays taken until it has opened.
TEST_F(TouchTest, AUnitInHandOrOnItsWayKeepsItsCell) {
    // Rocks on the first cells a barrel takes (row 0 from its last column), so the next barrel goes to the
    // first cell that reads free: the miner's (0, 0, 0) when it is not kept, else (0, 1, 0).
    std::vector<plat::GameObject*> rocks;
    for (const glm::ivec3 c : {glm::ivec3(0, 0, 2), glm::ivec3(0, 0, 1)}) {
        plat::GameObject* b = plat::GameObject::Create("Rock");
        b->SetLayer(WorldLayers::Obstacles);
        b->AddComponent<plat::SphereCollider>()->SetRadius(0.3f);
        b->transform()->SetPosition(grid->FindSegmentGridPos(c));
        rocks.push_back(b);
    }
    auto units = [&] {
        plat::LogCapture log;
        grid->FindAllSceneUnits(WorldLayers::Barrier);
        return log.Count(plat::LogLevel::Error);  // one per cell where two units overlap
    };
    auto cannon = [&] {  // the cannon's shot: a barrel on the cell the grid gives
        const BarrelDropInfo drop = grid->FindBarrelDropInfo();
        EXPECT_TRUE(drop.Found);
        Drop(LevelUnitType::Capsule, "Barrel_Green_1x1", drop.Cell, "1");  // opens 0.3 s after a pick
        return drop.Cell;
    };
    DragMiner* miner = PlaceMiner({0, 0, 0}, 1);
    miner->flies = true;
    const glm::vec2 from = WindowOfCell({0, 0, 0});
    const glm::vec2 rock = WindowOfCell({0, 0, 1});

    // Held, a shot lands elsewhere; the drop on the rock sends the miner back to a cell that is still free.
    Play({Line(1, "PointerDown", from), Line(2, "PointerMove", (from + rock) * 0.5f),
          Line(3, "PointerMove", rock)});
    ASSERT_EQ(touch->SelectedObject(), miner->transform());
    EXPECT_EQ(cannon(), glm::ivec3(0, 1, 0));
    Play({Line(1, "PointerUp", rock)});
    EXPECT_EQ(miner->releasedAt, grid->FindSegmentGridPos({0, 0, 0}));
    // On its way back it still owns its cell.
    EXPECT_EQ(cannon(), glm::ivec3(0, 1, 1));
    engine->StepSeconds(0.5);
    EXPECT_EQ(units(), 0);

    // Sent to a free cell: the cell it flies to is its own from the release on; the cell it left is free.
    const glm::vec2 free = WindowOfCell({0, 1, 2});
    Play(Drag(from, free, 4));
    EXPECT_EQ(miner->releasedAt, grid->FindSegmentGridPos({0, 1, 2}));
    EXPECT_FALSE(miner->GetComponent<plat::Collider>()->enabled());
    EXPECT_FALSE(grid->FindGridCellAvailableCenter(grid->FindSegmentGridPos({0, 1, 2}), WorldLayers::Barrier,
                                                   true, 0.3f)
                     .first);
    EXPECT_EQ(cannon(), glm::ivec3(0, 0, 0));
    engine->StepSeconds(0.5);
    EXPECT_TRUE(miner->GetComponent<plat::Collider>()->enabled());
    EXPECT_EQ(units(), 0);

    // A picked barrel keeps its cell until it opens.
    plat::GameObject* found = nullptr;
    ASSERT_TRUE(grid->FindOverlap(grid->FindSegmentGridPos({0, 1, 0}), WorldLayers::Selectable, found));
    auto* barrel = found->GetComponent<BasePickUpUnit>();
    ASSERT_NE(barrel, nullptr);
    barrel->Pick();
    EXPECT_FALSE(barrel->IsCollectable());
    EXPECT_FALSE(grid->FindBarrelDropInfo().Found);  // every other cell is taken
    for (auto* g : rocks) plat::Object::DestroyImmediate(g);
}

TEST_F(TouchTest, TheTutorialsSwitchesStopPanningAndHolding) {
    BasePickUpUnit* coin = Drop(LevelUnitType::Coin, "DropCoin_1x1", {0, 1, 1}, "10");
    // Dragging off: a hold neither pans nor swipes.
    plat::EventBus::Send(Messages::ToggleDraggingSelectMsg{false});
    const glm::vec3 camera = touch->TargetCameraPosition();
    Play(Drag(WindowOfCell({0, 0, 1}) + glm::vec2(0, 60), WindowOfCell({0, 1, 1}), 10));
    EXPECT_TRUE(coin->IsCollectable());
    EXPECT_EQ(touch->TargetCameraPosition(), camera);
    plat::EventBus::Send(Messages::ToggleDraggingSelectMsg{true});
    // Panning off: the swipe still picks, the camera stays.
    plat::EventBus::Send(Messages::ToggleDraggingCameraMsg{false});
    Play(Drag(WindowOfCell({0, 0, 1}) + glm::vec2(0, 60), WindowOfCell({0, 1, 1}), 10));
    EXPECT_FALSE(coin->IsCollectable());
    EXPECT_EQ(Cam()->transform()->position(), camera);
    plat::EventBus::Send(Messages::ToggleDraggingCameraMsg{true});
    // Touch off: a tap does nothing.
    BasePickUpUnit* gem = Drop(LevelUnitType::Gem, "DropGem_1x1", {0, 0, 2}, "1");
    plat::EventBus::Send(Messages::ToggleTouchMsg{false});
    Play({Line(1, "PointerDown", WindowOfCell({0, 0, 2})), Line(2, "PointerUp", WindowOfCell({0, 0, 2}))});
    EXPECT_TRUE(gem->IsCollectable());
    plat::EventBus::Send(Messages::ToggleTouchMsg{true});
    Play({Line(1, "PointerDown", WindowOfCell({0, 0, 2})), Line(2, "PointerUp", WindowOfCell({0, 0, 2}))});
    EXPECT_FALSE(gem->IsCollectable());
}

}  // namespace
