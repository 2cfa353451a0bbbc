// The window framework pieces the start-up stands on: messenger delivery, the service container, window
// states through a transition, the routine task's hooks, and binary preferences with type encoders.
#include "platform/core/Log.hpp"
#include "platform/core/TaskCompletionSource.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/windows/CoroutineTask.hpp"
#include "platform/windows/GlobalWindowManager.hpp"
#include "platform/windows/Messenger.hpp"
#include "platform/windows/Preferences.hpp"
#include "platform/windows/ServiceContainer.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>

using namespace plat;

namespace {

// Message type for the messenger test. Subscriptions are keyed by the type itself, and value goes
// into the call log, so the log shows which publish reached a callback.
struct Ping {
    int value = 0;
};

TEST(MessengerTest, DeliversInsidePublishAndAUnsubscribeDuringDeliveryHolds) {
    Messenger m;
    std::vector<std::string> calls;
    // Declared before the first subscription because that callback captures it by reference. It is
    // filled further down, which is early enough since callbacks run only inside Publish.
    Registration second;
    auto first = m.Subscribe<Ping>([&](const Ping& p) {
        calls.push_back("first " + std::to_string(p.value));
        second.Unregister();  // removed mid-delivery: not called any more
    });
    second = m.Subscribe<Ping>([&](const Ping&) { calls.push_back("second"); });
    // Publish returns how many callbacks ran. Two were subscribed when it began, but the first
    // removes the second before its turn, so the result is 1. This rests on delivery in
    // subscription order: the other way round both would be called.
    EXPECT_EQ(m.Publish(Ping{1}), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    first.Unregister();
    EXPECT_EQ(m.Publish(Ping{2}), 0);
    EXPECT_EQ(m.SubscriberCount<Ping>(), 0u);
}

struct IService {
    virtual ~IService() = default;
    virtual int Id() const = 0;
};
// One concrete class is registered under both types, so only the id can tell which instance a
// lookup returned.
struct Service : IService {
    explicit Service(int serviceId) : id(serviceId) {}
    int Id() const override { return id; }
    int id;
};

TEST(ServiceContainerTest, ServicesResolveByTheTypeTheyWereRegisteredUnder) {
    ServiceContainer c;
    auto a = std::make_shared<Service>(1);
    // The explicit template argument is the key, not the dynamic type of the object. Both entries
    // hold a Service, yet id 1 and id 2 stay apart.
    c.Register<IService>(a);
    c.Register<Service>(std::make_shared<Service>(2));
    EXPECT_EQ(c.Resolve<IService>()->Id(), 1);
    EXPECT_EQ(c.Resolve<Service>()->Id(), 2);
    c.Register<IService>(std::make_shared<Service>(3));  // replaces
    EXPECT_EQ(c.Resolve<IService>()->Id(), 3);
    // A type nobody registered resolves to null instead of throwing, so callers have to check the
    // result.
    EXPECT_EQ(c.Resolve<ServiceContainer>(), nullptr);
}

class WindowTest : public ::testing::Test {
protected:
    // Drives the frames: nothing a window schedules happens until Step is called. Each test gets a
    // new engine, because gtest builds a new fixture object for each one.
    Engine engine_;
};

TEST_F(WindowTest, ShowRunsOnTheNextFrameAndReportsEveryStateToTheTransition) {
    GameObject* managerObject = GameObject::CreateUI("UICanvas");
    auto* manager = managerObject->AddComponent<GlobalWindowManager>();
    WindowContainer* container = WindowContainer::Create("View", manager);
    EXPECT_EQ(container->gameObject()->parent(), managerObject);
    // Create parents the window and enters it in the manager but leaves it inactive; the show is
    // what turns it active.
    EXPECT_FALSE(container->gameObject()->activeSelf());
    EXPECT_TRUE(manager->Contains(container));

    std::vector<WindowState> states;
    container->Show()->OnStateChanged([&](Window* w, WindowState s) {
        EXPECT_EQ(w, container);
        states.push_back(s);
    });
    EXPECT_TRUE(states.empty());  // the caller attaches its callback before anything happens
    engine_.Step();
    // The whole sequence is compared, so an extra, missing or reordered state fails. VISIBLE falls
    // between the begin and end of the enter animation, and ACTIVATED comes last.
    EXPECT_EQ(states, (std::vector<WindowState>{WindowState::CREATE_BEGIN, WindowState::CREATE_END,
                                                WindowState::ENTER_ANIMATION_BEGIN, WindowState::VISIBLE,
                                                WindowState::ENTER_ANIMATION_END, WindowState::ACTIVATED}));
    EXPECT_TRUE(container->gameObject()->activeSelf());
    EXPECT_TRUE(container->Activated());

    // Emptied so that the second comparison sees only the states of the dismissal.
    states.clear();
    // With this switch on, SetInteractable(false) clears blocksRaycasts on the CanvasGroup. The
    // switch is global and would leak into later tests, so it is put back below; the check between
    // is an EXPECT, which lets a failure still reach that line.
    GlobalSetting::useBlocksRaycastsInsteadOfInteractable = true;
    container->SetInteractable(false);
    EXPECT_FALSE(container->GetComponent<CanvasGroup>()->blocksRaycasts);
    GlobalSetting::useBlocksRaycastsInsteadOfInteractable = false;

    container->Dismiss()->OnStateChanged([&](Window*, WindowState s) { states.push_back(s); });
    engine_.Step();
    // Mirrors the show: the window is passivated before its exit animation, goes invisible within
    // it, and only then passes through the dismiss pair.
    EXPECT_EQ(states, (std::vector<WindowState>{WindowState::PASSIVATED, WindowState::EXIT_ANIMATION_BEGIN,
                                                WindowState::INVISIBLE, WindowState::EXIT_ANIMATION_END,
                                                WindowState::DISMISS_BEGIN, WindowState::DISMISS_END}));
    EXPECT_FALSE(manager->Contains(container));
    engine_.Step();
    EXPECT_TRUE(manager->Windows().empty());
}

TEST_F(WindowTest, AWindowDestroyedBeforeItsShowRunsReportsNothing) {
    GameObject* go = GameObject::CreateUI("W");
    auto* window = go->AddComponent<Window>();
    int calls = 0;
    auto transition = window->Show();
    transition->OnStateChanged([&](Window*, WindowState) { ++calls; });
    // DestroyImmediate takes effect at once, while the show is still waiting for its frame. The
    // local transition keeps the callback attached, so a count of 0 means that no state was
    // reported, not that nobody listened.
    Object::DestroyImmediate(go);
    engine_.StepFrames(2);
    EXPECT_EQ(calls, 0);
}

Task<> Succeeds(CancellationToken) {
    co_return;
}
// The unreachable co_return makes this a coroutine. Without it the exception would leave as from
// an ordinary call instead of passing through the task's promise.
Task<> Throws(CancellationToken) {
    throw std::runtime_error("broken step");
    co_return;
}
// Both parameters are taken by value, so the coroutine frame owns them across the suspension. The
// token is looked at only after the source completes.
Task<> WaitsFor(TaskCompletionSource<int> source, CancellationToken token) {
    co_await source.Task();
    token.ThrowIfCancellationRequested();
}

TEST(CoroutineTaskTest, HooksRunInOrderForSuccessErrorAndCancel) {
    struct Case {
        const char* name;
        CoroutineTask::Routine routine;
        std::vector<std::string> expected;
    };
    // The lambda in the cancel case holds a copy of this source, and completing this one must
    // resume the routine waiting on that copy.
    TaskCompletionSource<int> gate;
    std::vector<Case> cases{
        {"success", &Succeeds, {"pre", "post", "finish"}},
        {"error", &Throws, {"pre", "error broken step", "finish"}},
        {"cancel",
         [gate](CancellationToken t) { return WaitsFor(gate, t); },
         {"pre", "error A task was canceled.", "finish"}},
    };
    for (auto& c : cases) {
        std::vector<std::string> log;
        auto task = CoroutineTask::Create(c.routine);
        task->OnPreExecute([&] { log.push_back("pre"); })
            .OnPostExecute([&] { log.push_back("post"); })
            .OnError([&](std::exception_ptr e) {
                // The hook receives an exception_ptr, whose text can be read only by rethrowing
                // it.
                try {
                    std::rethrow_exception(e);
                } catch (const std::exception& ex) {
                    log.push_back(std::string("error ") + ex.what());
                }
            })
            .OnFinish([&] { log.push_back("finish"); });
        task->Start();
        // A second run would log the hooks twice and break the comparison below.
        task->Start();  // once only
        if (std::string(c.name) == "cancel") {
            EXPECT_FALSE(task->IsDone());
            // Cancel has to come before the gate opens, because WaitsFor checks its token right
            // after the gate. IsDone is tested with no frame stepped, so the routine must finish
            // inside these two calls.
            task->Cancel();
            gate.TrySetResult(1);
        }
        EXPECT_TRUE(task->IsDone()) << c.name;
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

struct Badge {
    std::string name;
    int level = 0;
};

// Stores a Badge as name, bar, level: {"miner", 3} becomes "miner|3". Decode splits at the first
// bar, so a name must not contain one.
class BadgeEncoder final : public ITypeEncoder {
public:
    int Priority() const override { return 0; }
    bool IsSupport(std::type_index t) const override { return t == typeid(Badge); }
    std::string Encode(const std::any& v) const override {
        // The cast throws if the any holds another type; IsSupport limits this encoder to exactly
        // Badge.
        const auto& b = std::any_cast<const Badge&>(v);
        return b.name + "|" + std::to_string(b.level);
    }
    std::any Decode(std::type_index, const std::string& text) const override {
        // For "miner|3" the bar is at 5: characters 0 to 4 are the name and the text from 6 on is
        // the level.
        auto bar = text.find('|');
        return Badge{text.substr(0, bar), std::stoi(text.substr(bar + 1))};
    }
};

TEST(PreferencesTest, ValuesSurviveAReopenThroughTheirEncodersAndADamagedFileStartsEmpty) {
    // The process id keeps parallel runs apart, and the folder is cleared first in case an earlier
    // process with the same id left one behind.
    auto dir = std::filesystem::temp_directory_path() / ("ore-wprefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    BinaryFilePreferencesFactory factory(dir);
    // The encoder belongs to the factory's serializer, so it serves both the object that writes
    // the badge and the one that reads it back.
    factory.Serializer().AddTypeEncoder(std::make_shared<BadgeEncoder>());
    {
        auto prefs = factory.Create("Player");
        prefs->SetObject<std::string>("name", "Ada");
        prefs->SetObject<int>("coins", -42);
        prefs->SetObject<double>("ratio", 0.125);
        prefs->SetObject<Badge>("badge", Badge{"miner", 3});
        // A type without an encoder is refused when it is set, not at Save, so the values already
        // set can still be written.
        EXPECT_THROW(prefs->SetObject<std::vector<int>>("list", {1}), std::invalid_argument);
        ASSERT_TRUE(prefs->Save());
    }
    auto again = factory.Create("Player");
    EXPECT_EQ(again->GetObject<std::string>("name"), "Ada");
    EXPECT_EQ(again->GetObject<int>("coins"), -42);
    EXPECT_DOUBLE_EQ(again->GetObject<double>("ratio"), 0.125);
    EXPECT_EQ(again->GetObject<Badge>("badge").level, 3);
    EXPECT_EQ(again->GetObject<int>("missing", 7), 7);

    {
        // Opening for both reading and writing keeps the existing bytes; output mode alone would
        // truncate the file. One byte is then overwritten in place.
        std::fstream f(dir / "Player.dat", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(6);
        f.put('\x7f');  // an entry count far beyond the file
    }
    // Installed before Create, because the warning is logged while the damaged file is loaded.
    LogCapture log;
    auto damaged = factory.Create("Player");
    EXPECT_FALSE(damaged->ContainsKey("name"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged"));
    std::filesystem::remove_all(dir);
}

}  // namespace
