// The window glue: the window guards, the dismissal wait, the interaction action that creates and shows a
// window by name, the progress view model, and the hot-update window, which runs the update procedure and
// hands over to its finish window.
#include "framework/utils/HotUpdateSettings.hpp"
#include "framework/utils/UpdateManager.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/Log.hpp"
#include "platform/windows/GlobalWindowManager.hpp"
#include "platform/windows/ServiceContainer.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/windows/AsyncUIWindowInteractionAction.hpp"
#include "ui/windows/UpdateWindow.hpp"

namespace ore {
namespace {

// Runs the window classes, the interaction action and the update window against locators and a
// package made in code, so no real assets or downloads are needed. CodeLocator answers the
// asynchronous load and FinishLocator the direct one; both hand over inactive TestWindow objects
// and leave showing them to the caller. For the update window, the package source goes into
// HotUpdateSettings and the locator into the service container before the window is created. Its
// procedure then advances with the stepped frames until it asks for the finish window.
class TestWindow : public UIWindow {};

// Makes a TestWindow per load of "HotUpdate"; any other name is not found.
class CodeLocator : public plat::DefaultUIViewLocator {
public:
    using plat::DefaultUIViewLocator::LoadWindowAsync;
    // Tells a window made anew from one that was kept: hiding and showing need no load, a show
    // after a dismissal does.
    int loads = 0;
    std::shared_ptr<plat::ProgressResult> LoadWindowAsync(plat::IWindowManager*,
                                                          const std::string& name) override {
        auto r = std::make_shared<plat::ProgressResult>();
        if (name == "HotUpdate") {
            ++loads;
            plat::GameObject* g = plat::GameObject::CreateUI("HotUpdate");
            g->SetActive(false);
            r->SetResult(g->AddComponent<TestWindow>());
        } else {
            // A missing window is an error on the result, not an exception; the action turns it
            // into a ViewNotFoundError.
            r->SetError("missing");
        }
        return r;
    }
};

class WindowGlueTest : public test::ScreensTest {};

WindowNotification Notify(WindowNotification::ActionType type) {
    WindowNotification n;
    n.actionType = type;
    return n;
}

TEST_F(WindowGlueTest, WindowsRefuseWhatTheirStateForbids) {
    auto* w = plat::GameObject::CreateUI("W")->AddComponent<TestWindow>();
    // Caught by hand because the message is checked as well as the type; ADD_FAILURE reports the
    // case where nothing was thrown.
    try {
        w->Hide();
        ADD_FAILURE() << "hid a window never created";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The window has not been created.");
    }
    w->Create();
    w->Create();                       // created: unchanged
    EXPECT_TRUE(w->Hide()->IsDone());  // hidden already
    auto shown = w->Show();
    Step();
    EXPECT_TRUE(shown->IsDone());
    EXPECT_TRUE(w->Visible());
    bool dismissedRaised = false;
    w->onDismissed.AddListener([&] { dismissedRaised = true; });
    // The wait starts before the dismissal, so it has to complete through the event and not
    // because the window is already gone.
    auto wait = WaitDismissed(*w);
    auto d1 = w->Dismiss();
    // Both calls return the same object, so a second caller waits for the running dismissal and
    // does not start another.
    EXPECT_EQ(w->Dismiss(), d1);  // the same dismissal
    EXPECT_THROW(w->Create(), ObjectDisposedError);
    try {
        w->Show();
        ADD_FAILURE() << "showed a window being dismissed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The window has been destroyed");
    }
    // Taken while the object is alive; it turns false once the object is destroyed. After the next
    // step the raw pointer w must not be used.
    plat::Ref<TestWindow> ref(w);
    Step();  // dismissed, and its object goes at the end of the frame
    EXPECT_TRUE(dismissedRaised);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_FALSE(ref);
}

TEST_F(WindowGlueTest, TheInteractionActionShowsDismissesAndMakesANewWindowForTheNextShow) {
    auto locator = std::make_shared<CodeLocator>();
    AsyncUIWindowInteractionAction action("HotUpdate", locator);
    using A = WindowNotification::ActionType;
    auto progress = std::make_shared<ViewModels::ProgressBar>();
    auto shown = action.Action({A::SHOW, progress, false, true});
    // Loading and showing spread over several frames, so the task is checked only after a few
    // steps.
    Step(3);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    UIWindow* first = action.window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Visible());
    // The any_cast throws unless the context was stored as exactly this shared pointer type. The
    // comparison then checks that it is the same object and not a copy.
    EXPECT_EQ(std::any_cast<std::shared_ptr<ViewModels::ProgressBar>>(first->dataContext), progress);
    auto hidden = action.Action(Notify(A::HIDE));
    Step(2);
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());
    // Hiding keeps the window, so first is still valid here; after the dismissal below it is not.
    EXPECT_FALSE(first->Visible());
    auto dismissed = action.Action(Notify(A::DISMISS));
    Step(2);
    EXPECT_TRUE(dismissed.IsCompletedSuccessfully());
    EXPECT_EQ(action.window(), nullptr);  // forgotten on dismissal
    auto again = action.Action(Notify(A::SHOW));
    Step(3);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    // One load for the first show and one for the show after the dismissal.
    EXPECT_EQ(locator->loads, 2);
    // Nothing to do, so the task is complete without a frame in between.
    EXPECT_TRUE(action.Action(Notify(A::NONE)).IsCompletedSuccessfully());

    AsyncUIWindowInteractionAction missing("Nowhere", locator);
    auto failed = missing.Action(Notify(A::SHOW));
    Step(2);
    // The failure travels in the task and is not thrown from Action, so it has to be rethrown to
    // read its message.
    ASSERT_TRUE(failed.IsFaulted());
    try {
        std::rethrow_exception(failed.Exception());
    } catch (const plat::ViewNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Not found the window named \"Nowhere\".");
    }
}

TEST_F(WindowGlueTest, TheProgressViewModelNamesEachChangedProperty) {
    ViewModels::ProgressBar bar;
    std::vector<std::string> changed;
    bar.AddPropertyChanged([&](const std::string& name) { changed.push_back(name); });
    bar.SetProgress(0.5f);
    bar.SetTip("Downloading");
    bar.SetEnable(true);
    bar.SetProgress(0.5f);  // unchanged: nothing to tell
    // Four calls give three names, in the order of the calls, because the last one sets the value
    // already held.
    EXPECT_EQ(changed, (std::vector<std::string>{"Progress", "Tip", "Enable"}));
    EXPECT_FLOAT_EQ(bar.Progress(), 0.5f);
}

// A package that is up to date: initialised already, its version answered at once, nothing to download.
class UpToDatePackage final : public IHotUpdatePackage {
public:
    plat::OperationStatus InitStatus() const override { return plat::OperationStatus::Succeed; }
    std::shared_ptr<plat::AsyncOperation> Initialize() override { return Started<Done>(); }
    std::shared_ptr<plat::VersionRequest> RequestVersion(bool, int) override { return Started<Version>(); }
    std::shared_ptr<plat::AsyncOperation> UpdateManifest(const std::string&, int) override {
        return Started<Done>();
    }
    std::shared_ptr<IHotUpdateDownloader> CreateDownloader(int, int) override {
        return std::make_shared<NoFiles>();
    }
    std::shared_ptr<plat::AsyncOperation> ClearUnusedCache() override { return Started<Done>(); }

private:
    // Succeeds on its first update, so the operation ends when it is driven and not when it is
    // created.
    struct Done final : plat::AsyncOperation {
        void OnUpdate(const plat::OperationSlice&) override { Succeed(); }
    };
    struct Version final : plat::VersionRequest {
        void OnUpdate(const plat::OperationSlice&) override {
            // Set before Succeed, so whoever sees the request completed also finds the version.
            SetVersion("1.0.1");
            Succeed();
        }
    };
    // With zero files and zero bytes there is nothing to report, so both callbacks are dropped.
    struct NoFiles final : IHotUpdateDownloader {
        int TotalDownloadCount() const override { return 0; }
        int64_t TotalDownloadBytes() const override { return 0; }
        void OnDownloadError(ErrorCallback) override {}
        void OnDownloadProgress(ProgressCallback) override {}
        std::shared_ptr<plat::AsyncOperation> Begin() override { return Started<Done>(); }
    };
    // Creates the operation and starts it in AssetPackages, so each caller gets one that is
    // already under way.
    template <typename Op>
    static std::shared_ptr<Op> Started() {
        auto op = std::make_shared<Op>();
        plat::AssetPackages::Start(op);
        return op;
    }
};

// Makes a TestWindow for the finish window's name; any other name is not there.
class FinishLocator : public plat::DefaultUIViewLocator {
public:
    using plat::DefaultUIViewLocator::LoadWindow;
    // Holds each name asked for, found or not, so a test can see that a request was made even when
    // it failed.
    std::vector<std::string> loads;
    // A Ref and not a raw pointer, so a test can check that the finish window is still alive.
    plat::Ref<TestWindow> finish;
    plat::Window* LoadWindow(plat::IWindowManager*, const std::string& name) override {
        loads.push_back(name);
        if (name != "Login") return nullptr;
        plat::GameObject* g = plat::GameObject::CreateUI("Login");
        g->SetActive(false);
        finish = g->AddComponent<TestWindow>();
        return finish.Get();
    }
};

class UpdateWindowTest : public WindowGlueTest {
protected:
    void SetUp() override {
        WindowGlueTest::SetUp();
        // The settings are shared by the whole process, so they are reset both here and in
        // TearDown; a name or source set by one test must not reach the next.
        HotUpdateSettings::Current() = HotUpdateSettings{};
        HotUpdateSettings::Current().packageSource = [](const std::string&, plat::PlayMode) {
            return std::static_pointer_cast<IHotUpdatePackage>(std::make_shared<UpToDatePackage>());
        };
        plat::ApplicationContext::GetServiceContainer().Register<plat::IUIViewLocator>(locator);
    }
    void TearDown() override {
        // The manager goes first, so that a procedure left running by a failed test ends before
        // its settings are replaced and the scene is torn down.
        UpdateManager::Destroy();
        HotUpdateSettings::Current() = HotUpdateSettings{};
        WindowGlueTest::TearDown();
    }
    // The window as its template lays it out: a slider and two labels, a tip per state it passes through.
    UpdateWindow* MakeWindow() {
        plat::GameObject* g = plat::GameObject::CreateUI("UpdateWindow", canvas_->gameObject());
        auto* w = g->AddComponent<UpdateWindow>();
        w->progressBarSlider = plat::GameObject::CreateUI("Slider", g)->AddComponent<plat::Slider>();
        // Switched off so that the test can see Create switch it on.
        w->progressBarSlider->gameObject()->SetActive(false);
        w->progressBarText = plat::GameObject::CreateUI("Percent", g)->AddComponent<plat::Label>();
        w->tipText = plat::GameObject::CreateUI("Tip", g)->AddComponent<plat::Label>();
        // The two lists run in parallel: state 0 shows "Starting", state 1 "Preparing", and state
        // 9 "Done".
        w->stateTipStates = {0, 1, 2, 4, 5, 9};
        w->stateTipTexts = {"Starting", "Preparing", "Asking", "Reading", "Looking", "Done"};
        return w;
    }
    // The condition is tested before each frame, so nothing is stepped if it already holds, and
    // once more at the end, so success on the last frame counts. The limit of 600 frames, 10 s at
    // 60 a second, keeps a stuck procedure from hanging the test.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
    std::shared_ptr<FinishLocator> locator = std::make_shared<FinishLocator>();
};

TEST_F(UpdateWindowTest, ItShowsTheProcedureThenOpensTheFinishWindowAndGoesOnceThatIsVisible) {
    plat::LogCapture log;
    UpdateWindow* w = MakeWindow();
    plat::Ref<UpdateWindow> window(w);
    w->Create();
    EXPECT_TRUE(w->progressBarSlider->gameObject()->activeSelf());  // shown while the procedure runs
    EXPECT_EQ(w->tipText->text, "Starting");
    EXPECT_EQ(w->progressBarText->text, "0%");
    // The binding works both ways: 0.5 set on the slider reaches the view model, and from there
    // the label, which reads 50%.
    w->progressBarSlider->SetValue(0.5f);  // the slider writes the progress back
    EXPECT_FLOAT_EQ(w->Model()->ViewModel()->ProgressBar.Progress(), 0.5f);
    EXPECT_EQ(w->progressBarText->text, "50%");
    w->Show(true);

    ASSERT_TRUE(RunUntil([&] { return !locator->loads.empty(); }));
    EXPECT_EQ(locator->loads, std::vector<std::string>{"Login"});
    EXPECT_EQ(w->tipText->text, "Done");
    // The Ref turns false only when the window's object is destroyed, which makes it a test for
    // the end of the dismissal.
    ASSERT_TRUE(RunUntil([&] { return !window; }));  // dismissed once the finish window was visible
    ASSERT_TRUE(locator->finish);
    EXPECT_TRUE(locator->finish->Visible());
    EXPECT_TRUE(log.Contains(plat::LogLevel::Info, "Window:Login State 4"));
    Step(5);  // every state of the finish window is logged
    EXPECT_TRUE(log.Contains(plat::LogLevel::Info, "Window:Login State 6"));
    EXPECT_FALSE(UpdateManager::HasInstance());
}

TEST_F(UpdateWindowTest, AFinishWindowThatIsNotThereIsReportedAndTheUpdateWindowStays) {
    plat::LogCapture log;
    // FinishLocator returns null for any name but "Login". The name is set before Create, which
    // starts the procedure.
    HotUpdateSettings::Current().updateFinishWindow = "Nowhere";
    UpdateWindow* w = MakeWindow();
    w->Create();
    w->Show(true);
    ASSERT_TRUE(RunUntil([&] { return !locator->loads.empty(); }));
    // A few more frames, in which a mistaken dismissal would show.
    Step(3);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "[Update] the finish window Nowhere is not there"));
    EXPECT_TRUE(w->Visible());
    EXPECT_FALSE(w->Dismissed());
}

TEST_F(UpdateWindowTest, AWindowGoneBeforeTheEndStopsTheProcedure) {
    UpdateWindow* w = MakeWindow();
    w->Create();
    EXPECT_TRUE(UpdateManager::HasInstance());
    // The object is destroyed without Dismiss, so the procedure has to be stopped by the window's
    // own destruction.
    plat::Object::Destroy(w->gameObject());
    Step();
    EXPECT_FALSE(UpdateManager::HasInstance());
    // Had the procedure gone on, these frames would let it reach the finish window and ask the
    // locator for it.
    Step(30);
    EXPECT_TRUE(locator->loads.empty());
}

}  // namespace
}  // namespace ore
