// The arc move: it rises above the straight line, never overshoots, snaps onto the end point and then runs
// its callback and completion event once per flight; loops restart from the start.
#include "WidgetFixture.hpp"

#include "ui/widgets/ParabolaMoveTo.hpp"
#include "ui/widgets/Parabola_A_to_B.hpp"

#include <glm/geometric.hpp>

using namespace ore;
using namespace ore::test;
using PlayMode = ParabolaMoveTo::PlayMode;
using CompleteEvent = ParabolaMoveTo::CompleteEvent;

namespace {

// Steps the engine frame by frame and checks the flights of ParabolaMoveTo and Parabola_A_to_B on
// the way and at arrival. The fixture's mover sits on an object of its own and moves a separate
// flyer. StartMove takes the flight as arguments or, without any, from the public fields, which
// must then be set first. Components that act on being enabled are added to inactive objects, so
// their fields are in place before activation. Arrival is compared with the exact end point, which
// relies on the final snap.
class ParabolaMoveTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        owner_ = plat::GameObject::Create("Mover");
        mover_ = owner_->AddComponent<ParabolaMoveTo>();
        flyer_ = plat::GameObject::Create("Coin")->transform();
    }
    plat::GameObject* owner_ = nullptr;
    ParabolaMoveTo* mover_ = nullptr;
    plat::Transform* flyer_ = nullptr;
    int completed_ = 0;
};

TEST_F(ParabolaMoveTest, FliesAnArcAndArrivesExactlyOnce) {
    const glm::vec3 start(0, 0, 0), end(10, 0, 0);
    mover_->StartMove(flyer_, start, end, PlayMode::Once, CompleteEvent::None, [this] { ++completed_; });
    float highest = 0;
    float lastDistance = glm::distance(start, end);
    int frames = 0;
    // The frame cap turns a flight that never arrives into a failed check instead of an endless
    // loop.
    while (completed_ == 0 && frames < 1000) {
        engine_.Step();
        ++frames;
        const glm::vec3 p = flyer_->position();
        highest = std::max(highest, p.y);
        const float d = glm::distance(p, end);
        EXPECT_LE(d, lastDistance + 1e-4f);  // every step gets closer
        EXPECT_LE(p.x, end.x + 1e-4f);       // and never passes the end
        lastDistance = d;
    }
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(flyer_->position(), end);
    EXPECT_GT(highest, 1.0f);  // nose up at first: an arc, not a line
    // About 10 units at 5 units/s, a little longer for the arc.
    EXPECT_GT(frames, 110);
    // The upper limit leaves room for the curve: the straight line alone takes 10 / 5 = 2 seconds,
    // which is 120 frames at 60 a second.
    EXPECT_LT(frames, 220);
    // Frames past the arrival would expose a second callback or a flyer that is still moving.
    engine_.StepFrames(30);
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(flyer_->position(), end);
}

TEST_F(ParabolaMoveTest, AGapBelowTheArrivalDistanceTakesOneStepThenArrives) {
    mover_->StartMove(flyer_, glm::vec3(0, 0, 0), glm::vec3(0.3f, 0, 0), PlayMode::Once, CompleteEvent::None,
                      [this] { ++completed_; });
    EXPECT_EQ(completed_, 0);
    // StartMove may already have moved the flyer, but by no more than the gap; the arrival and its
    // callback belong to the next frame.
    EXPECT_LE(glm::length(flyer_->position()), 0.3f + 1e-5f);  // one step of at most the gap
    engine_.Step();
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(flyer_->position(), glm::vec3(0.3f, 0, 0));
}

TEST_F(ParabolaMoveTest, StartEqualToEndArrivesWithoutNaN) {
    mover_->StartMove(flyer_, glm::vec3(2, 2, 2), glm::vec3(2, 2, 2), PlayMode::Once, CompleteEvent::None,
                      [this] { ++completed_; });
    engine_.Step();
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(flyer_->position(), glm::vec3(2, 2, 2));
    // With no distance there is no direction to face, and normalizing a zero vector gives NaN,
    // which could end up in the rotation.
    const glm::quat q = flyer_->rotation();
    EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
}

TEST_F(ParabolaMoveTest, LoopWithResetFliesAgainFromTheStart) {
    plat::Transform* from = plat::GameObject::Create("From")->transform();
    plat::Transform* to = plat::GameObject::Create("To")->transform();
    from->SetPosition({-1, 0, 0});
    to->SetPosition({1, 0, 0});
    mover_->target = flyer_;
    mover_->from = from;
    mover_->to = to;
    mover_->playMode = PlayMode::Loop;
    mover_->completeEvent = CompleteEvent::Reset;
    std::vector<glm::vec3> atArrival;
    mover_->onComplete = [&] {
        ++completed_;
        // Read inside the callback, while the flyer is still at the end point and not yet back at
        // the start.
        atArrival.push_back(flyer_->position());
    };
    mover_->StartMove();
    int restartsNearStart = 0;
    int seen = 0;
    for (int i = 0; i < 600 && completed_ < 3; ++i) {
        engine_.Step();
        // True in the frame of an arrival. The two ends are 2 apart, so a flyer left at the end
        // cannot pass the 0.2 limit below; only one that has been put back can.
        if (completed_ > seen) {
            seen = completed_;
            // The new flight has taken its first step from the start already.
            if (glm::distance(flyer_->position(), from->position()) < 0.2f) ++restartsNearStart;
        }
    }
    EXPECT_EQ(completed_, 3);
    for (const glm::vec3& p : atArrival) EXPECT_EQ(p, to->position());
    EXPECT_EQ(restartsNearStart, 3);
}

TEST_F(ParabolaMoveTest, CompletionEventsDisableOrDestroy) {
    mover_->StartMove(flyer_, glm::vec3(0, 0, 0), glm::vec3(0.1f, 0, 0), PlayMode::Loop,
                      CompleteEvent::Disable, nullptr);
    engine_.Step();
    EXPECT_FALSE(mover_->enabled());

    mover_->SetEnabled(true);
    // The first flight was started in Loop mode, so its routines are stopped here to leave a
    // single flight running.
    mover_->StopAllRoutines();
    mover_->StartMove(flyer_, glm::vec3(0, 0, 0), glm::vec3(0.1f, 0, 0), PlayMode::Loop,
                      CompleteEvent::Destroy, [this] { ++completed_; });
    // The reference turns false once the object is destroyed. The raw owner_ and mover_ pointers
    // dangle after that and must not be used.
    plat::Ref<plat::GameObject> owner(owner_);
    engine_.Step();
    EXPECT_FALSE(owner);    // destroyed on arrival, and removed at the end of that frame
    engine_.StepFrames(5);  // the loop does not outlive its component
    EXPECT_EQ(completed_, 1);
}

TEST_F(ParabolaMoveTest, AutoPlayStartsFromTheStartWhenEnabled) {
    plat::GameObject* g = plat::GameObject::Create("Auto");
    g->SetActive(false);
    auto* m = g->AddComponent<ParabolaMoveTo>();
    plat::Transform* to = plat::GameObject::Create("To")->transform();
    to->SetPosition({0, 0, 3});
    m->to = to;
    m->autoPlay = true;
    m->onComplete = [this] { ++completed_; };
    // Neither from nor target is set, so the mover's own object flies, starting from where it
    // stands.
    g->transform()->SetPosition({0, 0, 0});
    g->SetActive(true);
    // At 5 units a second the 3 units take about 36 frames at 60 a second; the frames left over
    // would reveal a repeated flight.
    engine_.StepFrames(120);
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(g->transform()->position(), glm::vec3(0, 0, 3));
}

TEST_F(ParabolaMoveTest, TestArcFollowsAMovingTargetAndSnapsOntoIt) {
    plat::Transform* start = plat::GameObject::Create("A")->transform();
    plat::Transform* target = plat::GameObject::Create("B")->transform();
    start->SetPosition({0, 0, -4});
    target->SetPosition({0, 0, 4});
    plat::GameObject* g = plat::GameObject::Create("Arc");
    g->SetActive(false);
    auto* arc = g->AddComponent<Parabola_A_to_B>();
    arc->startPoint = start;
    arc->target_trans = target;
    g->SetActive(true);
    EXPECT_EQ(g->transform()->position(), start->position());
    arc->StartA();
    engine_.StepFrames(20);
    // Moved in mid-flight, so ending at the new place shows that the target's position is read
    // during the flight and not just at its start.
    target->SetPosition({3, 0, 4});
    engine_.StepFrames(200);
    EXPECT_FALSE(arc->move_flag);
    EXPECT_EQ(g->transform()->position(), target->position());
    arc->Reset();
    EXPECT_EQ(g->transform()->position(), start->position());
}

}  // namespace
