// The screen contract through the real panel kit: hook order at every level, reuse of an open screen with its
// first record, records of another type, listeners, bindings and followed events that end with the screen,
// screens closed during their own open hooks, and opens from inside a closing hook.
#include "platform/arch/Bindable.hpp"
#include "platform/scene/Template.hpp"
#include "state/Messages.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/screen/View.hpp"

#include <functional>
#include <map>

namespace ore {
namespace {

// Kept outside the screen, so that hooks running while its object is being destroyed can still be
// recorded.
std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}
// Run by Note from inside a hook, which lets a test open or close screens at exactly that moment.
// An empty function means no action.
std::function<void(const std::string& hook)>& InHook() {
    static std::function<void(const std::string&)> f;
    return f;
}
// Outlives each screen, so a binding that was not removed would still be called by a later Set.
plat::Bindable<int>& Counter() {
    static plat::Bindable<int> b{0};
    return b;
}

// The default of 7 differs from the values the tests pass in, so seeing it means that the screen
// made its own record.
struct ProbeViewData : plat::PanelData {
    int Value = 7;
    std::vector<int> Items;
    std::function<void()> OnConfirm;
};
// Also has a Value, but with 99, so a screen that read this record as its own would not show the
// default 7.
struct OtherData : plat::PanelData {
    int Value = 99;
};

// Records each hook in Trace and counts what reaches it through its button, a followed event and a
// binding.
class ProbeView : public View<ProbeViewData> {
public:
    static constexpr const char* Name = "ProbeView";
    plat::Ref<plat::Button> OkBtn;
    static void DescribeFields(plat::FieldList<ProbeView>& f) { f.Field("OkBtn", &ProbeView::OkBtn); }
    int clicks = 0, toasts = 0, changes = 0;

    void OnShow() override { Note("OnShow"); }
    void OnHide() override { Note("OnHide"); }
    void ClearUIComponents() override {
        // Written directly, without the active flag and value that Note adds, and without running
        // InHook.
        Trace().push_back("ClearUIComponents");
        OkBtn = nullptr;
        View::ClearUIComponents();
    }
    void OnInit(const plat::PanelDataPtr& data) override {
        // This comes first because Note below and the click handler read Data(). A null record or
        // one of another type is replaced by a default one here.
        TakeRecord(data);
        // CloseSelf comes last, after the count and the record's callback, since it ends the
        // screen while this handler is still running.
        OnClick(OkBtn, [this] {
            ++clicks;
            Run(Data().OnConfirm);
            CloseSelf();
        });
        // OnInit runs once per instance, so reopening an open screen does not register these
        // twice. The binding is not called on registration: the count stays 0 until the counter is
        // next set.
        Follow<Messages::ToastMsg>([this](const Messages::ToastMsg&) { ++toasts; });
        Bind(Counter(), [this](const int&) { ++changes; });
        Note("OnInit");
    }
    void OnOpen(const plat::PanelDataPtr&) override { Note("OnOpen"); }
    void OnClose() override { Note("OnClose"); }

private:
    void Note(const std::string& hook) {
        // The sign is + for an active object and - for an inactive one, followed by the record's
        // value, as in "OnShow+ 1".
        Trace().push_back(hook + (gameObject()->activeSelf() ? "+" : "-") + " " +
                          std::to_string(Data().Value));
        // Runs after the line is recorded, so hooks set off by the callback appear in the trace
        // behind the hook that caused them.
        if (InHook()) InHook()(hook);
    }
};

// Loads the probe's template (built in code, inactive like a shipped screen's) and hands the rest to the
// package pool.
class ProbePool : public plat::PanelLoaderPool {
    struct Loader : plat::IPanelLoader {
        plat::TemplatePtr LoadPanel(plat::PanelSearch& s) override {
            if (plat::PanelLocation(s) != "ProbeView") return nullptr;
            auto t = plat::Template::Create("ProbeView", true);
            // An inactive template is why OnInit and OnOpen of a new screen are traced with a
            // minus sign.
            t->Root()->SetActive(false);
            auto* ok = plat::GameObject::CreateUI("OkBtn", t->Root());
            ok->AddComponent<plat::Image>();
            ok->AddComponent<plat::Button>();
            t->Root()->AddComponent<ProbeView>()->OkBtn = ok->GetComponent<plat::Button>();
            return t;
        }
        void LoadPanelAsync(plat::PanelSearch& s, std::function<void(plat::TemplatePtr)> done) override {
            // Calls back before returning, so an asynchronous open needs no extra frame in these
            // tests.
            done(LoadPanel(s));
        }
        void Unload() override {}
    };

protected:
    std::unique_ptr<plat::IPanelLoader> CreatePanelLoader() override { return std::make_unique<Loader>(); }
};

class ScreenContractTest : public test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The trace, callback and counter are static and survive from test to test, so each test
        // starts by resetting them. The counter is reset without notifying anyone.
        Trace().clear();
        InHook() = nullptr;
        Counter().SetSilently(0);
        plat::PanelKit::RegisterPanelType<ProbeView>(ProbeView::Name);
        plat::PanelKit::SetLoaderPool(std::make_unique<ProbePool>());
    }
    void TearDown() override {
        // Must come before the base clean-up: a hook run there would otherwise call a lambda whose
        // captured locals no longer exist.
        InHook() = nullptr;
        ScreensTest::TearDown();
    }
    using Lines = std::vector<std::string>;
    // Returns the lines so far and leaves the trace empty, so each check sees only what happened
    // since the last one.
    static Lines Take() { return std::exchange(Trace(), {}); }
};

TEST_F(ScreenContractTest, OpensAtEachLevelRunsTheHooksInOrderAndReopensWithTheFirstRecord) {
    for (plat::PanelLevel level : {plat::PanelLevel::View, plat::PanelLevel::Dialog, plat::PanelLevel::Screen,
                                   plat::PanelLevel::System}) {
        SCOPED_TRACE(std::string(plat::PanelLevelName(level)));
        auto first = std::make_shared<ProbeViewData>();
        first->Value = 1;
        ProbeView* view = plat::PanelKit::OpenPanel<ProbeView>(level, first);
        ASSERT_NE(view, nullptr);
        // The object is activated between OnOpen and OnShow, hence the change of sign.
        EXPECT_EQ(Take(), (Lines{"OnInit- 1", "OnOpen- 1", "OnShow+ 1"}));
        EXPECT_EQ(view->transform()->parent(), plat::PanelRoot::Instance()->LevelParent(level));

        // Reopened at another level: the same instance moves; no second OnInit; the first record stays.
        auto second = std::make_shared<ProbeViewData>();
        second->Value = 2;
        const plat::PanelLevel other =
            level == plat::PanelLevel::View ? plat::PanelLevel::Dialog : plat::PanelLevel::View;
        EXPECT_EQ(plat::PanelKit::OpenPanel<ProbeView>(other, second), view);
        // The screen is already active, so OnOpen now has a plus sign, and the value is 1 although
        // the second record holds 2.
        EXPECT_EQ(Take(), (Lines{"OnOpen+ 1", "OnShow+ 1"}));
        EXPECT_EQ(view->transform()->parent(), plat::PanelRoot::Instance()->LevelParent(other));
        EXPECT_EQ(view->mData(), first);
        EXPECT_EQ(plat::PanelKit::OpenPanels().size(), 1u);

        EXPECT_TRUE(plat::PanelKit::ClosePanel<ProbeView>());
        // OnHide still sees the object active, OnClose no longer does, and the record can be read
        // in both.
        EXPECT_EQ(Take(), (Lines{"OnHide+ 1", "OnClose- 1"}));
        EXPECT_EQ(plat::PanelKit::FindPanel<ProbeView>(), nullptr);
        Step();  // the object goes at the end of the frame
        EXPECT_EQ(Take(), (Lines{"ClearUIComponents"}));
    }
    EXPECT_FALSE(plat::PanelKit::ClosePanel<ProbeView>());  // not open: nothing
    EXPECT_TRUE(Take().empty());
}

TEST_F(ScreenContractTest, AMissingOrForeignRecordGivesTheDefaults) {
    struct Case {
        const char* name;
        plat::PanelDataPtr record;
        int value;
    };
    auto own = std::make_shared<ProbeViewData>();
    own->Value = 5;
    for (const Case& c :
         {Case{"none", nullptr, 7}, Case{"foreign", std::make_shared<OtherData>(), 7}, Case{"own", own, 5}}) {
        SCOPED_TRACE(c.name);
        ProbeView* view = plat::PanelKit::OpenPanel<ProbeView>(plat::PanelLevel::View, c.record);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Data().Value, c.value);
        EXPECT_TRUE(view->Data().Items.empty());
        EXPECT_EQ(view->data(), view->mData());  // the kit's slot and the screen's record are one
        // Each row needs a new instance. Were the screen left open, the next open would reuse it
        // with its first record.
        plat::PanelKit::ClosePanel<ProbeView>();
        Step();
    }
}

TEST_F(ScreenContractTest, ListenersBindingsAndEventsEndWithTheScreen) {
    int confirmed = 0;
    auto data = std::make_shared<ProbeViewData>();
    data->OnConfirm = [&] { ++confirmed; };
    ProbeView* view = plat::PanelKit::OpenPanel<ProbeView>(plat::PanelLevel::Dialog, data);
    plat::Ref<ProbeView> ref(view);
    // Counted while the screen is listening, so one fewer is expected after it has gone. Other
    // handlers of the same message do not disturb the check.
    const size_t handlers = plat::EventBus::HandlerCount<Messages::ToastMsg>();
    plat::EventBus::Send(Messages::ToastMsg{0, "hello"});
    Counter().Set(1);
    EXPECT_EQ(view->toasts, 1);
    EXPECT_EQ(view->changes, 1);

    TapNow(view->OkBtn->gameObject());  // the handler runs the record's callback, then closes the screen
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(view->clicks, 1);
    // The raw pointer is still good here and for the counts below, because the object lives until
    // the step.
    EXPECT_TRUE(view->isClosing());
    // Closed: silent at once, before the object goes at the end of the frame.
    plat::EventBus::Send(Messages::ToastMsg{0, "late"});
    Counter().Set(2);
    EXPECT_EQ(view->toasts, 1);
    EXPECT_EQ(view->changes, 1);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(plat::EventBus::HandlerCount<Messages::ToastMsg>(), handlers - 1);
    Counter().Set(3);  // nothing left to call
}

TEST_F(ScreenContractTest, AScreenClosedInItsOwnOpenHookStopsTheOpen) {
    for (const char* hook : {"OnInit", "OnOpen", "OnShow"}) {
        SCOPED_TRACE(hook);
        InHook() = [hook](const std::string& h) {
            // Closing runs OnHide and OnClose, which call this function again. Neither name
            // matches, so it does not close twice.
            if (h == hook) plat::PanelKit::ClosePanel<ProbeView>();
        };
        plat::PanelKit::OpenPanel<ProbeView>(plat::PanelLevel::View);
        Lines trace = Take();
        ASSERT_FALSE(trace.empty());
        // rfind from position 0 tests for a prefix. OnClose must be the last line, so no opening
        // hook runs after the close, and OnHide must come exactly once even for a screen that was
        // never shown.
        EXPECT_EQ(trace.back().rfind("OnClose", 0), 0u) << trace.back();
        EXPECT_EQ(
            std::count_if(trace.begin(), trace.end(), [](auto& l) { return l.rfind("OnHide", 0) == 0; }), 1);
        // When the close happens in OnShow, that hook is already in the trace, so only the two
        // earlier ones must keep it out.
        if (std::string(hook) != "OnShow") {
            EXPECT_EQ(
                std::count_if(trace.begin(), trace.end(), [](auto& l) { return l.rfind("OnShow", 0) == 0; }),
                0);
        }
        EXPECT_EQ(plat::PanelKit::FindPanel<ProbeView>(), nullptr);
        InHook() = nullptr;
        Step();
        // Drops the lines written when the object was destroyed, so the next pass starts with an
        // empty trace.
        Take();
    }
}

TEST_F(ScreenContractTest, AScreenOpensAgainFromInsideItsOwnOnHide) {
    bool reopened = false;
    InHook() = [&](const std::string& h) {
        if (h == "OnHide" && !reopened) {
            // Set before the open, so a later OnHide, such as the new screen's own, does not open
            // yet another one.
            reopened = true;
            plat::PanelKit::OpenPanel<ProbeView>(plat::PanelLevel::Dialog);
        }
    };
    ProbeView* first = plat::PanelKit::OpenPanel<ProbeView>(plat::PanelLevel::View);
    plat::PanelKit::ClosePanel<ProbeView>();
    ProbeView* second = plat::PanelKit::FindPanel<ProbeView>();
    ASSERT_NE(second, nullptr);
    // The first object exists until the step, so the two addresses cannot be equal by reuse.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->level(), plat::PanelLevel::Dialog);
    Step();
    // Destroying the first instance at the end of the frame must not remove the second, which is
    // registered under the same type.
    EXPECT_EQ(plat::PanelKit::FindPanel<ProbeView>(), second);
}

}  // namespace
}  // namespace ore
