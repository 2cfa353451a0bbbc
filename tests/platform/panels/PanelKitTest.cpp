// Panel kit: the open and close order of hooks, Single-mode reuse, hooks that close or open panels, opens by
// a name without code, and the replaceable loader pool.
#include "platform/panels/PanelKit.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/ui/UIEvent.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace plat;

namespace {

// One journal serves all panels, so the entries show how the hooks of different panels interleave.
// SetUp clears it for each test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}
using Lines = std::vector<std::string>;

// The tag shows in the journal which record a hook was given, and so whether a reopened panel kept
// its first one.
struct CurtainData : PanelData {
    std::string tag;
};

// Records every hook with the object's active state ("+" active, "-" inactive) and the record's tag.
class JournalPanel;
// What a test does inside a hook (clones do not copy code, so the hook is global).
std::function<void(JournalPanel&, const std::string&)>& OnHook() {
    static std::function<void(JournalPanel&, const std::string&)> f;
    return f;
}

// An entry such as "CurtainView.OnOpen+ a" means that OnOpen ran on an active object with the
// record tagged "a". Awake and ClearUIComponents log only a name. OnShow, OnHide and OnClose
// receive no record, so they log the one the panel stores.
class JournalPanel : public UIPanel {
public:
    void OnInit(const PanelDataPtr& d) override { Note("OnInit", d); }
    void OnOpen(const PanelDataPtr& d) override { Note("OnOpen", d); }
    void OnShow() override { Note("OnShow", data()); }
    void OnHide() override { Note("OnHide", data()); }
    void OnClose() override { Note("OnClose", data()); }
    void ClearUIComponents() override { Journal().push_back(panelName() + ".ClearUIComponents"); }

protected:
    void Awake() override { Journal().push_back(name() + ".Awake"); }

private:
    // The entry is written before the test's hook runs, so whatever that hook triggers appears
    // after it. A panel opened without a record gets no tag, because the cast of a null pointer
    // gives null.
    void Note(const std::string& hook, const PanelDataPtr& d) {
        auto* c = dynamic_cast<CurtainData*>(d.get());
        Journal().push_back(panelName() + "." + hook + (gameObject()->activeSelf() ? "+" : "-") +
                            (c ? " " + c->tag : ""));
        if (OnHook()) OnHook()(*this, hook);
    }
};

// This type carries its panel name as a constant. LogoPanel and OtherPanel have none and get
// theirs from RegisterPanelType in SetUp.
class CurtainView : public JournalPanel {
public:
    static constexpr const char* Name = "CurtainView";
};
class LogoPanel : public JournalPanel {};
class OtherPanel : public JournalPanel {};

// Templates made in code, by location; counts loads and remembers the searches.
class MapLoaderPool : public PanelLoaderPool {
public:
    std::map<std::string, TemplatePtr> templates;
    std::vector<PanelSearch> searches;
    int created = 0;
    // When set, the loader writes this level into the search, overriding the level the caller
    // asked for.
    std::optional<PanelLevel> forceLevel;

protected:
    // Counts loaders made, not loads, so a test can tell whether an idle loader was reused. Each
    // loader keeps a reference to this pool and must not outlive it.
    std::unique_ptr<IPanelLoader> CreatePanelLoader() override {
        ++created;
        return std::make_unique<Loader>(*this);
    }

private:
    struct Loader : IPanelLoader {
        explicit Loader(MapLoaderPool& p) : pool(p) {}
        // The search is copied before the level is forced, so `searches` holds what the kit asked
        // for. An unknown location gives null, which makes the open fail.
        TemplatePtr LoadPanel(PanelSearch& s) override {
            pool.searches.push_back(s);
            if (pool.forceLevel) s.level = *pool.forceLevel;
            auto it = pool.templates.find(PanelLocation(s));
            return it == pool.templates.end() ? nullptr : it->second;
        }
        // Calls back before returning, so an asynchronous load is already complete when the call
        // ends.
        void LoadPanelAsync(PanelSearch& s, std::function<void(TemplatePtr)> done) override {
            done(LoadPanel(s));
        }
        void Unload() override {}
        MapLoaderPool& pool;
    };
};

// A template whose root carries no panel component (the kit adds the registered type, or a placeholder).
TemplatePtr Bare(const std::string& name) {
    return Template::Create(name, true);
}

// Puts the panel component on the template's root, so a clone arrives with its panel type and the
// kit need not add one.
template <typename T>
TemplatePtr WithPanel(const std::string& name) {
    auto t = Template::Create(name, true);
    t->Root()->AddComponent<T>();
    return t;
}

class PanelKitTest : public ::testing::Test {
protected:
    // Rebuilds the kit's global state for each test: reset first, then a canvas with the panel
    // root and its levels, then the loader pool, panel types and templates. CurtainView's template
    // has its component, while the other two rely on the registered types.
    void SetUp() override {
        Journal().clear();
        OnHook() = nullptr;
        PanelKit::ResetForTests();
        GameObject* canvasObject = GameObject::CreateUI("UICanvas");
        canvasObject->AddComponent<Canvas>();
        root_ = canvasObject->AddComponent<PanelRoot>();
        for (int i = 0; i < kPanelLevelCount; ++i) {
            // Left without a parent on purpose:
            // ALevelWithoutAParentUsesTheRootAndNoRootMeansNoPanel checks where its panels go.
            if (i == static_cast<int>(PanelLevel::SceneOverlay)) continue;
            auto level = static_cast<PanelLevel>(i);
            root_->SetLevelParent(
                level,
                GameObject::CreateUI(std::string(PanelLevelName(level)), canvasObject)->rectTransform());
        }
        auto pool = std::make_unique<MapLoaderPool>();
        // Kept for inspection after the kit takes ownership. Tests that install another pool do
        // not touch this pointer again.
        pool_ = pool.get();
        PanelKit::SetLoaderPool(std::move(pool));
        PanelKit::RegisterPanelType<LogoPanel>("Logo");
        PanelKit::RegisterPanelType<OtherPanel>("OtherView");
        pool_->templates["Logo"] = Bare("Logo");
        pool_->templates["OtherView"] = Bare("OtherView");
        pool_->templates["CurtainView"] = WithPanel<CurtainView>("CurtainView");
    }
    void TearDown() override {
        // The hook often captures a test's locals by reference, so it must not stay set after the
        // test ends.
        OnHook() = nullptr;
        PanelKit::ResetForTests();
    }

    static std::shared_ptr<CurtainData> Record(std::string tag) {
        auto d = std::make_shared<CurtainData>();
        d->tag = std::move(tag);
        return d;
    }

    // Built before SetUp creates any objects and destroyed after TearDown has reset the kit.
    Engine engine_;
    PanelRoot* root_ = nullptr;
    MapLoaderPool* pool_ = nullptr;
};

}  // namespace

TEST_F(PanelKitTest, OpenAndCloseRunTheHooksInContractOrder) {
    // An active template wakes as it is cloned, before OnInit; an inactive one wakes when the kit activates
    // it.
    struct Case {
        bool templateActive;
        Lines expected;
    } cases[] = {
        {true,
         {"CurtainView.Awake", "CurtainView.OnInit+ a", "CurtainView.OnOpen+ a", "CurtainView.OnShow+ a",
          "CurtainView.OnHide+ a", "CurtainView.OnClose- a", "CurtainView.ClearUIComponents"}},
        {false,
         {"CurtainView.OnInit- a", "CurtainView.OnOpen- a", "CurtainView.Awake", "CurtainView.OnShow+ a",
          "CurtainView.OnHide+ a", "CurtainView.OnClose- a", "CurtainView.ClearUIComponents"}},
    };
    for (const Case& c : cases) {
        Journal().clear();
        // Both cases use the same template, so its root's active state is set anew each time. It
        // decides whether Awake comes before OnInit or only between OnOpen and OnShow.
        pool_->templates["CurtainView"]->Root()->SetActive(c.templateActive);
        auto* p = PanelKit::OpenPanel<CurtainView>(PanelLevel::System, Record("a"));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->gameObject()->activeSelf());
        EXPECT_EQ(p->transform()->parent(), root_->LevelParent(PanelLevel::System));
        EXPECT_EQ(PanelKit::FindPanel("CurtainView"), p);
        EXPECT_EQ(PanelKit::FindPanel<CurtainView>(), p);
        PanelKit::ClosePanel<CurtainView>();
        EXPECT_EQ(PanelKit::FindPanel("CurtainView"), nullptr);
        EXPECT_FALSE(p->gameObject()->activeSelf());
        EXPECT_TRUE(p->gameObject()->IsDestroyed());  // marked at once, removed at the end of the frame
        engine_.Step();                               // destruction at the end of the frame
        // Compared only after Step, because ClearUIComponents runs when the closed object is
        // really destroyed. The object is still active in OnHide and already inactive in OnClose,
        // hence the change from "+" to "-".
        EXPECT_EQ(Journal(), c.expected) << "template active " << c.templateActive;
    }
}

// A second open of the same panel skips OnInit and repeats OnOpen and OnShow. The "second" record
// is ignored, but the new level is applied and the object moves under that level's parent.
TEST_F(PanelKitTest, SingleModeReusesTheOpenPanelKeepsItsRecordAndMovesItsLevel) {
    auto* first = PanelKit::OpenPanel<CurtainView>(PanelLevel::View, Record("first"));
    Journal().clear();
    auto* again = PanelKit::OpenPanel<CurtainView>(PanelLevel::Dialog, Record("second"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->level(), PanelLevel::Dialog);
    EXPECT_EQ(first->transform()->parent(), root_->LevelParent(PanelLevel::Dialog));
    EXPECT_EQ(Journal(), (Lines{"CurtainView.OnOpen+ first", "CurtainView.OnShow+ first"}));
    EXPECT_EQ(PanelKit::OpenPanels().size(), 1u);
    EXPECT_EQ(pool_->searches.size(), 1u);  // the template was fetched once

    // By name and by type share one instance.
    EXPECT_EQ(PanelKit::OpenPanel("CurtainView", PanelLevel::Dialog), first);
    // Called without a level, this moves the panel from Dialog back to View.
    EXPECT_EQ(PanelKit::OpenPanelSingle<CurtainView>()->level(), PanelLevel::View);
}

// Closing and opening from inside OnShow nests one panel's life cycle in another's, so the kit
// must cope with its set of open panels changing while an open is still under way.
TEST_F(PanelKitTest, APanelClosingItselfInOnShowAndOpeningAnotherLikeTheFirstScreen) {
    // The first panel shows, closes itself and opens the next one at System.
    int shows = 0;
    OnHook() = [&](JournalPanel& self, const std::string& hook) {
        // OtherView's hooks come through this same function while it is still running. Without the
        // name check its OnShow would start the whole sequence again.
        if (hook != "OnShow" || self.panelName() != "Logo") return;
        ++shows;
        PanelKit::ClosePanel("Logo");
        self.CloseSelf();  // a second close while closing does nothing
        PanelKit::OpenPanel("OtherView", PanelLevel::System);
    };
    PanelKit::OpenPanel<LogoPanel>(PanelLevel::View);
    engine_.Step();
    EXPECT_EQ(shows, 1);
    // Logo's OnHide and OnClose run at once inside its OnShow, and OtherView opens completely
    // before the outer call returns. Logo's ClearUIComponents comes last, as destruction waits for
    // the end of the frame.
    const Lines expected{"Logo.Awake",        "Logo.OnInit+",          "Logo.OnOpen+",
                         "Logo.OnShow+",      "Logo.OnHide+",          "Logo.OnClose-",
                         "OtherView.Awake",   "OtherView.OnInit+",     "OtherView.OnOpen+",
                         "OtherView.OnShow+", "Logo.ClearUIComponents"};
    EXPECT_EQ(Journal(), expected);
    ASSERT_NE(PanelKit::FindPanel("OtherView"), nullptr);
    EXPECT_EQ(PanelKit::FindPanel("OtherView")->level(), PanelLevel::System);
    EXPECT_EQ(PanelKit::FindPanel("Logo"), nullptr);
}

// After the close in OnInit, neither OnOpen nor OnShow runs. OnHide and OnClose still do, so those
// two hooks cannot assume that the panel was ever shown.
TEST_F(PanelKitTest, ClosedDuringOnInitSkipsTheRestOfTheOpen) {
    OnHook() = [](JournalPanel& self, const std::string& hook) {
        if (hook == "OnInit") self.CloseSelf();
    };
    PanelKit::OpenPanel<CurtainView>(PanelLevel::View);
    EXPECT_EQ(PanelKit::FindPanel<CurtainView>(), nullptr);
    engine_.Step();
    EXPECT_EQ(Journal(), (Lines{"CurtainView.Awake", "CurtainView.OnInit+", "CurtainView.OnHide+",
                                "CurtainView.OnClose-", "CurtainView.ClearUIComponents"}));
}

TEST_F(PanelKitTest, OpenByNameFindsTheRegisteredTypeOrFallsBackToAPlaceholder) {
    // Registered name, template without the component: the kit adds the registered type.
    auto* other = PanelKit::OpenPanel("OtherView", PanelLevel::Dialog);
    EXPECT_NE(dynamic_cast<OtherPanel*>(other), nullptr);

    // A screen whose code does not exist yet still opens, shows and closes.
    pool_->templates["HomeView"] = Bare("HomeView");
    // Captures the log so the test can check that a placeholder gives a warning, while a missing
    // template gives an error.
    LogCapture log;
    UIPanel* home = PanelKit::OpenPanel("HomeView", PanelLevel::View);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(dynamic_cast<PlaceholderPanel*>(home), nullptr);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_EQ(PanelKit::FindPanel("HomeView"), home);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HomeView"));
    EXPECT_TRUE(PanelKit::ClosePanel("HomeView"));
    EXPECT_FALSE(PanelKit::ClosePanel("HomeView"));  // not open: nothing

    // No template at all: logged, nothing opened.
    EXPECT_EQ(PanelKit::OpenPanel("Missing", PanelLevel::View), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
    EXPECT_EQ(PanelKit::FindPanel("Missing"), nullptr);
}

// An open by type leaves the object name empty and sends the type name, while an open by name
// sends the object name. The loader gets the search by reference, so a level it changes is the one
// the kit uses.
TEST_F(PanelKitTest, TheSearchRecordCarriesTypeNameOrObjectNameAndTheLoaderMayMoveTheLevel) {
    PanelKit::OpenPanel<CurtainView>(PanelLevel::System);
    PanelKit::OpenPanel("OtherView", PanelLevel::Dialog);
    ASSERT_EQ(pool_->searches.size(), 2u);
    EXPECT_FALSE(pool_->searches[0].objectName.has_value());
    EXPECT_EQ(pool_->searches[0].typeName, "CurtainView");
    EXPECT_EQ(pool_->searches[0].level, PanelLevel::System);
    EXPECT_EQ(pool_->searches[1].objectName, std::optional<std::string>("OtherView"));

    pool_->forceLevel = PanelLevel::Main;
    pool_->templates["Third"] = Bare("Third");
    UIPanel* third = PanelKit::OpenPanel("Third", PanelLevel::View);
    // Requested at View, but the loader forced Main, so both the recorded level and the parent
    // follow the loader.
    EXPECT_EQ(third->level(), PanelLevel::Main);
    EXPECT_EQ(third->transform()->parent(), root_->LevelParent(PanelLevel::Main));
    // One loader served all three opens: it goes back to the pool after each.
    EXPECT_EQ(pool_->created, 1);
    EXPECT_EQ(pool_->IdleCount(), 1u);
}

// The new pool has a template only for OtherView. CurtainView, which the first pool could supply,
// now fails to open, so the kit does not fall back to the old pool.
TEST_F(PanelKitTest, ReplacingTheLoaderPoolServesLaterOpensFromTheNewPool) {
    ::plat::LogCapture expectedErrors;  // the panels that cannot open are reported
    auto second = std::make_unique<MapLoaderPool>();
    auto* secondRaw = second.get();
    second->templates["OtherView"] = Bare("OtherView");
    PanelKit::SetLoaderPool(std::move(second));
    ASSERT_NE(PanelKit::OpenPanel("OtherView", PanelLevel::View), nullptr);
    EXPECT_EQ(secondRaw->searches.size(), 1u);
    EXPECT_EQ(PanelKit::OpenPanel<CurtainView>(PanelLevel::View), nullptr);  // the new pool has no curtain
}

TEST_F(PanelKitTest, ALevelWithoutAParentUsesTheRootAndNoRootMeansNoPanel) {
    auto* p = PanelKit::OpenPanel<CurtainView>(PanelLevel::SceneOverlay);
    EXPECT_EQ(p->transform()->parent(), root_->transform());
    PanelKit::ClosePanel(p);
    // Destroyed immediately, not at the end of the frame, so the next open already finds no panel
    // root.
    Object::DestroyImmediate(root_->gameObject());
    LogCapture log;
    EXPECT_EQ(PanelKit::OpenPanel<CurtainView>(PanelLevel::View), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "panel root"));
}

// Passing null does not leave the kit without a pool: the next LoaderPool call returns the default
// one, which reads documents.
TEST_F(PanelKitTest, TheDefaultPoolReadsTemplatesThroughTheDocumentSource) {
    PanelKit::SetLoaderPool(nullptr);
    auto* pool = dynamic_cast<DocumentPanelLoaderPool*>(&PanelKit::LoaderPool());
    EXPECT_NE(pool, nullptr);
}

TEST_F(PanelKitTest, ListenersTiedToThePanelStopWhenItIsClosed) {
    UIEvent<> somethingHappened;
    int heard = 0;
    OnHook() = [&](JournalPanel& self, const std::string& hook) {
        // Registered in OnInit because that runs once per instance. In OnOpen, the second open
        // below would add another listener and one Invoke would count twice.
        if (hook == "OnInit") somethingHappened.AddListener([&] { ++heard; }).UnregisterWhenDestroyed(self);
    };
    auto* p = PanelKit::OpenPanel<CurtainView>(PanelLevel::System);
    PanelKit::OpenPanel<CurtainView>(PanelLevel::System);  // reopening does not register again
    somethingHappened.Invoke();
    EXPECT_EQ(heard, 1);
    p->CloseSelf();
    // The listener is tied to the panel's destruction, so the frame has to end before the count
    // can be expected to reach zero.
    engine_.Step();
    somethingHappened.Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(somethingHappened.ListenerCount(), 0u);
}

// The kit's own close is bypassed here. A panel whose parent is marked for destruction must stop
// being found at once, even before the frame ends, or the next open would reuse a dying instance.
TEST_F(PanelKitTest, APanelDestroyedOutsideTheKitIsNoLongerOpen) {
    auto* first = PanelKit::OpenPanel<CurtainView>(PanelLevel::View);
    Object::Destroy(root_->LevelParent(PanelLevel::View)->gameObject());  // e.g. its layer goes with a scene
    EXPECT_EQ(PanelKit::FindPanel<CurtainView>(), nullptr);
    // Clears the parent that is about to go, so the second panel is not placed under it and
    // destroyed along with it.
    root_->SetLevelParent(PanelLevel::View, nullptr);
    auto* second = PanelKit::OpenPanel<CurtainView>(PanelLevel::View);
    EXPECT_NE(second, first);
    // Ends the frame so the first panel is really removed. The new one must survive that and be
    // the only open panel left.
    engine_.Step();
    EXPECT_EQ(PanelKit::OpenPanels(), std::vector<UIPanel*>{second});
}
