// Destruction at the end of the frame, finds that skip marked objects, weak references, routines and delayed
// actions that die with their owner.
#include "Probe.hpp"

#include "platform/core/Awaiters.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/TaskCompletionSource.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"

#include <gtest/gtest.h>

using namespace plat;
using scenetest::Journal;
using scenetest::Probe;
using Lines = std::vector<std::string>;

namespace {

class DestroyTest : public ::testing::Test {
protected:
    // The journal is shared between tests, so lines left by an earlier one would upset the
    // comparisons.
    void SetUp() override { Journal().clear(); }
    Probe* AddProbe(GameObject* g, std::string label, bool logFrames = false) {
        auto* p = g->AddComponent<Probe>();
        // The label is set after AddComponent, so anything logged while the component is being
        // added carries the default label. Tests that compare the journal after adding to an
        // active object clear it first.
        p->label = std::move(label);
        p->logFrames = logFrames;
        return p;
    }
    Engine engine_;
};

class Marker : public Component {};

}  // namespace

TEST_F(DestroyTest, DestroyMarksAtOnceAndRemovesAtTheEndOfTheFrameChildrenFirst) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetTag("Boss");
    GameObject* child = GameObject::Create("Child", parent);
    AddProbe(parent, "parent");
    AddProbe(child, "child");
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    bool listener = false;
    parent->AddDestroyListener([&] { listener = true; });
    Journal().clear();

    Object::Destroy(parent);
    // Marked: finds and child look-ups skip it, but nothing is removed yet.
    EXPECT_TRUE(parent->IsDestroyed());
    // Marking spreads down the tree at once, though only the parent was passed to Destroy.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Boss"), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(parent->GetComponent<Probe>(), nullptr);
    // The object still exists until the end of the frame, so the weak reference stays alive and
    // the raw pointer may still be used in the checks above.
    EXPECT_TRUE(parentRef.IsAlive());
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(listener);

    engine_.Step();
    // The child is torn down completely before its parent, and within each object OnDisable comes
    // before OnDestroy.
    EXPECT_EQ(Journal(),
              (Lines{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
    EXPECT_TRUE(listener);
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
}

TEST_F(DestroyTest, DestroyedObjectsGetNoMoreFrameCallsAndDestroyTwiceIsHarmless) {
    GameObject* g = GameObject::Create("G");
    // With frame logging on, a frame call made after the Destroy would add a line and fail the
    // comparison below.
    AddProbe(g, "g", true);
    engine_.Step();
    Journal().clear();
    Object::Destroy(g);
    // The second mark must not queue a second removal, so each callback appears once in the
    // journal.
    Object::Destroy(g);
    engine_.Step();
    EXPECT_EQ(Journal(), (Lines{"g.OnDisable", "g.OnDestroy"}));
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
    GameObject* g = GameObject::Create("G");
    Probe* p = AddProbe(g, "p");
    g->AddComponent<Marker>();
    Ref<Probe> ref = p;
    Journal().clear();
    // Removal works like Destroy on the component: look-ups skip it at once, while OnDisable and
    // OnDestroy wait for the end of the frame.
    EXPECT_TRUE(g->RemoveComponent<Probe>());
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
    engine_.Step();
    EXPECT_EQ(Journal(), (Lines{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_NE(g->GetComponent<Marker>(), nullptr);
    EXPECT_FALSE(g->IsDestroyed());
}

TEST_F(DestroyTest, DestroyImmediateRunsEverythingNow) {
    GameObject* g = GameObject::Create("G");
    AddProbe(g, "g");
    Ref<GameObject> ref = g;
    Journal().clear();
    // No Step follows, so the callbacks and the clearing of the reference must have happened
    // inside this call.
    Object::DestroyImmediate(g);
    EXPECT_EQ(Journal(), (Lines{"g.OnDisable", "g.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, OnDestroyOnlyForAwakeComponents) {
    GameObject* g = GameObject::Create("G");
    // Deactivated before the probe is added, so the probe never wakes. A component without an
    // Awake gets neither OnDisable nor OnDestroy, which is why the journal stays empty without
    // being cleared here.
    g->SetActive(false);
    AddProbe(g, "sleeper");
    Object::Destroy(g);
    engine_.Step();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(DestroyTest, DestroyAfterSecondsUsesTheFrameClock) {
    GameObject* g = GameObject::Create("G");
    Ref<GameObject> ref = g;
    Object::Destroy(g, 0.5f);
    // The 0.5 s are reached on frame 30, so a frame lasts 1/60 s and 29 frames come to about 0.483
    // s. Until then the object is not even marked.
    engine_.StepFrames(29);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(g->IsDestroyed());
    engine_.Step();  // 0.5 s: marked in the routine phase, removed at the end of the same frame
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, RefNeverResolvesToAnObjectThatReusedTheSlot) {
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> old = a;
    Object::DestroyImmediate(a);
    GameObject* b = GameObject::Create("B");  // may reuse the handle slot
    // If the reference compared the slot alone, it would now resolve to B. It has to tell the old
    // occupant from the new one.
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(b).Get(), b);
    // A reference that was never assigned counts as empty and can be tested like one whose object
    // has died.
    Ref<Component> none;
    EXPECT_FALSE(none);
}

namespace {
// Never ends by itself, so only cancellation stops it. It waits before counting, so starting it
// adds nothing and n frames give a count of n. The counter must outlive the routine.
Task<> Ticker(int* count) {
    while (true) {
        co_await NextFrame();
        ++*count;
    }
}
// Depends on the source and not on the frame clock, so the flag shows whether completing the
// source resumed the code after the wait.
Task<> Waiter(TaskCompletionSource<>* source, bool* after) {
    co_await source->Task();
    *after = true;
}
}  // namespace

TEST_F(DestroyTest, RoutineStopsWithItsComponent) {
    GameObject* g = GameObject::Create("G");
    Probe* p = AddProbe(g, "p");
    int count = 0;
    Task<> routine = p->StartRoutine(Ticker, &count);
    engine_.StepFrames(3);
    EXPECT_EQ(count, 3);
    Object::Destroy(p);
    engine_.Step();  // still resumed in the frame of the Destroy (removal is at its end)
    EXPECT_EQ(count, 4);
    engine_.StepFrames(3);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(routine.IsCanceled());
    // A stopped routine must also be released. Otherwise it would still be counted as live.
    EXPECT_EQ(detail::LiveRoutineCount(), 0u);

    // A routine waiting on a task is dropped when that task completes after the owner died.
    GameObject* h = GameObject::Create("H");
    Probe* q = AddProbe(h, "q");
    TaskCompletionSource<> source;
    bool after = false;
    Task<> waiting = q->StartRoutine(Waiter, &source, &after);
    // The routine is suspended on the source at this point and its owner goes. Completing the
    // source next must cancel the routine rather than resume it, and no frame is needed for that.
    Object::DestroyImmediate(h);
    source.TrySetResult();
    EXPECT_FALSE(after);
    EXPECT_TRUE(waiting.IsCanceled());
}

TEST_F(DestroyTest, DelayedActionBoundToADyingObjectIsDropped) {
    GameObject* keep = GameObject::Create("Keep");
    GameObject* dies = GameObject::Create("Dies");
    Lines ran;
    // The handle ties the action to its object. The overload without a handle has no owner and
    // runs regardless.
    DelayedActions::Run(0.5f, keep->GetHandle(), [&] { ran.push_back("keep"); });
    DelayedActions::Run(0.5f, dies->GetHandle(), [&] { ran.push_back("dies"); });
    DelayedActions::Run(0.5f, [&] { ran.push_back("global"); });
    engine_.Step();
    Object::Destroy(dies);
    // Together with the Step above this makes 41 frames, about 0.683 s, well past the delay of 0.5
    // s. The two surviving actions fall due together and run in the order they were added.
    engine_.StepFrames(40);
    EXPECT_EQ(ran, (Lines{"keep", "global"}));
}

TEST_F(DestroyTest, ObjectsCreatedOrDestroyedDuringOnDestroyAreHandled) {
    // Changes the scene while the end-of-frame removal is running: it marks another object and
    // creates a new one from inside OnDestroy.
    struct Spawner : Component {
        void OnDestroy() override {
            GameObject* other = GameObject::Find("Other");
            if (other) Object::Destroy(other);
            GameObject::Create("Spawned");
        }
    };
    GameObject* g = GameObject::Create("G");
    g->AddComponent<Spawner>();
    GameObject* other = GameObject::Create("Other");
    Ref<GameObject> otherRef = other;
    Object::Destroy(g);
    // One frame must be enough for both objects, so the removal has to pick up those marked while
    // it is under way. The object spawned meanwhile must survive it.
    engine_.Step();
    EXPECT_FALSE(otherRef);
    EXPECT_NE(GameObject::Find("Spawned"), nullptr);
}

TEST_F(DestroyTest, FindsAndChildLookups) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", a);
    c->SetTag("Target");
    c->AddComponent<Marker>();
    // On a transform the path starts below that transform. GameObject::Find takes a path from the
    // root, or a bare name that matches at any depth, as with C below.
    EXPECT_EQ(root->transform()->Find("A/B")->gameObject(), b);
    EXPECT_EQ(root->transform()->Find("A/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/A/C"), c);
    EXPECT_EQ(GameObject::Find("C"), c);
    EXPECT_EQ(GameObject::FindWithTag("Target"), c);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), c->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), c->GetComponent<Marker>());
    // The search upwards begins with the object itself, so C gets its own transform and not that
    // of A.
    EXPECT_EQ(c->GetComponentInParent<Transform>(), c->transform());
    EXPECT_EQ(a->transform()->GetChild(1)->gameObject(), c);
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(c->transform()->GetPath(), "Root/A/C");
    // C moves from index 1 to 0, which pushes B from 0 to 1.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetChild(0)->gameObject(), c);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);

    // Inactive objects are skipped by finds, found by include-inactive look-ups.
    a->SetActive(false);
    // C's own active flag is untouched. It is hidden because its parent A is inactive.
    EXPECT_EQ(GameObject::Find("C"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Target"), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(a->transform()->childCount(), 2);  // child look-ups do not filter on activity
    a->SetActive(true);

    // Marked children are skipped by index, name and count at once.
    Object::Destroy(c);
    EXPECT_EQ(a->transform()->childCount(), 1);
    EXPECT_EQ(a->transform()->GetChild(0)->gameObject(), b);
    EXPECT_EQ(a->transform()->Find("C"), nullptr);
    // B was at index 1 behind C. A marked sibling no longer counts, so B reports 0 before C is
    // really removed.
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
}

TEST_F(DestroyTest, StopAllRoutinesStopsOnlyThisComponentsRoutines) {
    GameObject* g = GameObject::Create("G");
    Probe* a = AddProbe(g, "a");
    Probe* b = AddProbe(g, "b");
    int countA = 0, countB = 0;
    Task<> ta = a->StartRoutine(Ticker, &countA);
    Task<> tb = b->StartRoutine(Ticker, &countB);
    engine_.Step();
    a->StopAllRoutines();
    // Cancellation of a waiting routine shows at once, before another frame runs.
    EXPECT_TRUE(ta.IsCanceled());
    engine_.StepFrames(2);
    EXPECT_EQ(countA, 1);
    // One frame before the stop and two after it: b's routine counts 1 + 2 = 3, while a's stays at
    // 1.
    EXPECT_EQ(countB, 3);
    EXPECT_FALSE(tb.IsCompleted());
}

namespace {
Task<> StopsItself(Probe* self, int* steps) {
    ++*steps;
    self->StopAllRoutines();  // while running: it goes at its next wait
    // The stop takes effect here. The routine is not resumed after this wait, so the second
    // increment is never reached and steps stays at 1.
    co_await NextFrame();
    ++*steps;
}
// Destroys the owner from within the owner's own routine. The coroutine must stay valid until its
// next wait, but self is gone after DestroyImmediate and must not be used beyond it.
Task<> DestroysItsOwner(Probe* self, int* steps) {
    co_await NextFrame();
    ++*steps;
    Object::DestroyImmediate(self->gameObject());
    co_await NextFrame();
    ++*steps;
}
}  // namespace

TEST_F(DestroyTest, ARoutineMayStopItselfOrDestroyItsOwner) {
    GameObject* g = GameObject::Create("G");
    Probe* p = AddProbe(g, "p");
    int steps = 0;
    Task<> t = p->StartRoutine(StopsItself, p, &steps);
    engine_.StepFrames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(t.IsCanceled());

    int steps2 = 0;
    // Stopping the earlier routine does not bar the component from starting new ones.
    Task<> t2 = p->StartRoutine(DestroysItsOwner, p, &steps2);
    // The first frame raises the count to 1 and destroys the owner. The other two would raise it
    // to 2 if the routine were still resumed.
    engine_.StepFrames(3);
    EXPECT_EQ(steps2, 1);
    EXPECT_TRUE(t2.IsCanceled());
    EXPECT_EQ(detail::LiveRoutineCount(), 0u);
}
