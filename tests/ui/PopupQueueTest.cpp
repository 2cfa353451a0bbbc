// The popup queue's rules on the frame clock (1/60 s a frame), over a promotion table of three rows:
// PopA rank 1, PopB rank 5, PopC rank 5, and PopD rank 9 whose panel has no template.
#include "platform/core/Time.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/screen/UIPopperExt.hpp"

namespace ore {
namespace {

class PopupQueueTest : public test::ScreensTest {
public:
    struct Open {
        std::string name;
        // Counted from start_, which a second Run in the same rule does not move: a panel that
        // appears 0.2 s into a Run following one of 0.5 s reads about 0.7.
        float at;  // seconds after the start of the run
        bool operator==(const Open&) const = default;
    };

    void SetUp() override {
        ScreensTest::SetUp();
        auto shipped = DirectorySheetLoader(test::BuiltPackageDir() / "Assets/MorvaneAssets/Packages/Sheets");
        Benrow::ResetForTests();
        // The lambda keeps its own copy of the shipped loader, so it stays valid after SetUp
        // returns. Just the promotion sheet is replaced; other sheets still come from the package.
        Benrow::SetLoader([shipped](std::string_view sheet) -> std::optional<std::string> {
            if (sheet == "GSystem_TbFunctionPublicity") {
                return R"json([{"id":"A","ShowChance":"Launch()","RankFirst":1,"Prefab":"PopA"},
                          {"id":"B","ShowChance":"Launch()","RankFirst":5,"Prefab":"PopB"},
                          {"id":"C","ShowChance":"Launch()","RankFirst":5,"Prefab":"PopC"},
                          {"id":"D","ShowChance":"Launch()","RankFirst":9,"Prefab":"PopMissing"}])json";
            }
            return shipped(sheet);
        });
        Benrow::Load();
        for (const char* name : {"PopA", "PopB", "PopC"}) StandIn(name);
        start_ = plat::Time::time();
    }

    UIPopperExt& Queue() { return UIPopperExt::Instance(); }

    // Runs `seconds` of frames; records each queued panel the frame it appears and, with autoClose, closes it
    // `closeAfter` seconds later.
    std::vector<Open> Run(float seconds, bool autoClose = true, float closeAfter = 0.5f) {
        std::vector<Open> opened;
        // Adding 0.5 before the cast rounds to the nearest frame, so 0.3 s gives 18 frames even if
        // the product lands slightly under.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
            for (const char* name : {"PopA", "PopB", "PopC"}) {
                plat::UIPanel* p = plat::PanelKit::FindPanel(name);
                if (!p) continue;
                // The first lookup of a name creates an empty entry, whose null reference differs
                // from the panel found and so counts as a new opening.
                auto& [ref, since] = seen_[name];
                // Panels are compared by object and not by name, so PopA opened twice in a row is
                // recorded twice.
                if (ref.Get() != p) {
                    ref = p;
                    since = plat::Time::time();
                    opened.push_back({name, since - start_});
                    // These two checks run for each recorded panel, so the rules that call Run
                    // also verify the level and the absent record.
                    EXPECT_EQ(p->level(), plat::PanelLevel::View);
                    EXPECT_EQ(p->data(), nullptr);
                } else if (autoClose && plat::Time::time() - since >= closeAfter - 1e-4f) {
                    // The small slack in the condition closes the panel on the intended frame even
                    // when the summed frame times fall a rounding error short of closeAfter.
                    plat::PanelKit::ClosePanel(p);
                }
            }
        }
        return opened;
    }
    static std::vector<std::string> Names(const std::vector<Open>& o) {
        std::vector<std::string> n;
        for (auto& e : o) n.push_back(e.name);
        return n;
    }

    float start_ = 0;
    std::map<std::string, std::pair<plat::Ref<plat::UIPanel>, float>> seen_;
};

TEST_F(PopupQueueTest, TheQueuesRules) {
    using Names_t = std::vector<std::string>;
    struct Case {
        const char* rule;
        std::function<void(PopupQueueTest&)> run;
    };
    const std::vector<Case> cases{
        {"1, 2: pushes before arming wait, in order, repeats kept; nothing opens unarmed",
         [](PopupQueueTest& t) {
             t.Queue().Push("A");
             t.Queue().Push("A");
             EXPECT_TRUE(t.Run(2).empty());
             EXPECT_EQ(t.Queue().Pending().size(), 2u);
             t.Queue().Initialize();
             // Three seconds leave room for both openings: each takes up to 0.25 s of waiting and
             // 0.5 s on screen.
             EXPECT_EQ(Names(t.Run(3)), (Names_t{"PopA", "PopA"}));
         }},
        {"3: at most one attempt per 0.25 s",
         [](PopupQueueTest& t) {
             t.Queue().Initialize();
             t.Queue().Push("A");
             // Without automatic closing PopA stays up until the test closes it, so the moment of
             // the close is known.
             auto opened = t.Run(0.5f, false);
             ASSERT_EQ(opened.size(), 1u);
             // The tolerance is one and a half frames, 0.025 s, as an opening can be seen only on
             // a frame boundary.
             EXPECT_NEAR(opened[0].at, 0.25f, 1.5f / 60);
             t.Queue().Push("B");
             plat::PanelKit::ClosePanel("PopA");
             opened = t.Run(0.5f, false);
             ASSERT_EQ(opened.size(), 1u);
             // The first Run used 0.5 s and start_ has not moved, so subtracting 0.5 gives the
             // time since PopA closed. There is just an upper bound, because the next attempt may
             // fall anywhere within the interval.
             EXPECT_LE(opened[0].at - 0.5f, 0.25f + 1.5f / 60);  // within one interval of the close
         }},
        {"4: a promotion panel open blocks the queue, whoever opened it",
         [](PopupQueueTest& t) {
             plat::PanelKit::OpenPanel("PopC", plat::PanelLevel::View);
             // PopC was opened by hand; entering it in seen_ keeps Run from recording it as
             // something the queue opened.
             t.seen_["PopC"] = {plat::PanelKit::FindPanel("PopC"), 0.0f};
             t.Queue().Initialize();
             t.Queue().Push("A");
             // One second spans about four attempts, and the open PopC must hold back each of
             // them.
             EXPECT_TRUE(t.Run(1, false).empty());
             plat::PanelKit::ClosePanel("PopC");
             // 0.3 s is a little over one interval, so PopA has to open on the first attempt after
             // the close.
             auto opened = t.Run(0.3f, false);
             EXPECT_EQ(Names(opened), (Names_t{"PopA"}));
         }},
        {"5: ranks 1, 5, 5 open the second, the third, then the first",
         [](PopupQueueTest& t) {
             for (const char* id : {"A", "B", "C"}) t.Queue().Push(id);
             t.Queue().Initialize();
             // The highest rank opens first and equal ranks keep their push order: B and C share 5
             // and B was pushed earlier, then A follows with 1.
             EXPECT_EQ(Names(t.Run(3)), (Names_t{"PopB", "PopC", "PopA"}));
         }},
        {"5: a single id opens without its rank being consulted, 6: by name at View without a record",
         [](PopupQueueTest& t) {
             t.Queue().Initialize();
             t.Queue().Push("A");
             EXPECT_EQ(Names(t.Run(1)), (Names_t{"PopA"}));  // Run checks the level and the record
         }},
        {"7: the queue checks no ownership: a pushed id opens even if nobody wants it any more",
         [](PopupQueueTest& t) {
             t.Queue().Push("C");
             t.Queue().Initialize();
             EXPECT_EQ(Names(t.Run(1)), (Names_t{"PopC"}));
         }},
        {"8: an id without a row and a failed open are dropped; the queue goes on",
         [](PopupQueueTest& t) {
             plat::LogCapture log;
             // Nope has no row at all, while D has a row but no template, so the two ids fail at
             // different steps and A must still open after both.
             for (const char* id : {"Nope", "D", "A"}) t.Queue().Push(id);
             t.Queue().Initialize();
             auto opened = t.Run(2);
             EXPECT_EQ(Names(opened), (Names_t{"PopA"}));
             // With PopA closed by Run, an idle queue shows that neither failure left it stuck in
             // the drawing state.
             EXPECT_FALSE(t.Queue().IsDrawing());
             EXPECT_TRUE(t.Queue().Pending().empty());
             EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "no promotion row Nope"));
             EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "the popup D did not open"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A fresh queue per rule: the singleton's object goes, the next Instance() makes a new one.
        plat::Object::Destroy(Queue().gameObject());
        for (plat::UIPanel* p : plat::PanelKit::OpenPanels()) plat::PanelKit::ClosePanel(p);
        // The step lets the destroy and the closes finish before the rule first calls Queue(), so
        // that call gets a new queue.
        Step();
        seen_.clear();
        start_ = plat::Time::time();
        c.run(*this);
    }
}

TEST_F(PopupQueueTest, TheQueueObjectIsNamedAndKeptAcrossSceneLoads) {
    UIPopperExt& q = Queue();
    EXPECT_EQ(q.gameObject()->name(), "[UIPopperExt]");
    EXPECT_EQ(&UIPopperExt::Instance(), &q);
    ASSERT_NE(q.gameObject()->scene(), nullptr);
    // No scene is loaded here; membership of the DontDestroyOnLoad scene is what keeps the object
    // across loads.
    EXPECT_EQ(q.gameObject()->scene()->name(), "DontDestroyOnLoad");
}

}  // namespace
}  // namespace ore
