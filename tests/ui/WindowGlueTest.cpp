// The window glue: the window guards, the dismissal wait, the interaction action that creates and shows a
// window by name, and the progress view model.
#include "platform/windows/GlobalWindowManager.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/windows/AsyncUIWindowInteractionAction.hpp"

namespace ore {
namespace {

class TestWindow : public UIWindow {};

// Makes a TestWindow per load of "HotUpdate"; any other name is not found.
class CodeLocator : public plat::DefaultUIViewLocator {
public:
    using plat::DefaultUIViewLocator::LoadWindowAsync;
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
    auto wait = WaitDismissed(*w);
    auto d1 = w->Dismiss();
    EXPECT_EQ(w->Dismiss(), d1);  // the same dismissal
    EXPECT_THROW(w->Create(), ObjectDisposedError);
    try {
        w->Show();
        ADD_FAILURE() << "showed a window being dismissed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The window has been destroyed");
    }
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
    Step(3);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    UIWindow* first = action.window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(std::any_cast<std::shared_ptr<ViewModels::ProgressBar>>(first->dataContext), progress);
    auto hidden = action.Action(Notify(A::HIDE));
    Step(2);
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());
    EXPECT_FALSE(first->Visible());
    auto dismissed = action.Action(Notify(A::DISMISS));
    Step(2);
    EXPECT_TRUE(dismissed.IsCompletedSuccessfully());
    EXPECT_EQ(action.window(), nullptr);  // forgotten on dismissal
    auto again = action.Action(Notify(A::SHOW));
    Step(3);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(locator->loads, 2);
    EXPECT_TRUE(action.Action(Notify(A::NONE)).IsCompletedSuccessfully());

    AsyncUIWindowInteractionAction missing("Nowhere", locator);
    auto failed = missing.Action(Notify(A::SHOW));
    Step(2);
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
    bar.PropertyChanged.AddListener([&](std::string name) { changed.push_back(name); });
    bar.SetProgress(0.5f);
    bar.SetTip("Downloading");
    bar.SetEnable(true);
    EXPECT_EQ(changed, (std::vector<std::string>{"Progress", "Tip", "Enable"}));
    EXPECT_FLOAT_EQ(bar.Progress(), 0.5f);
}

}  // namespace
}  // namespace ore
