// Input tracks: a run's events written with their frames and fed back through the host, so the frame loop
// sees the same input in the same frames.
#include "platform/input/InputTrack.hpp"

#include "platform/core/FrameHooks.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Engine.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace plat {
namespace {

using K = PlatformEvent::Kind;

PlatformEvent Ev(K kind, float x = 0, float y = 0, int button = 0) {
    PlatformEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// The process id in the name keeps test processes that run at the same time from sharing a file.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("orefall-track-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// Writes what the game's input state says in each frame (read after the updates), as text, for comparing
// two runs. Returns the hook's id.
int ObserveInto(std::map<int64_t, std::string>& seen) {
    // The text reads as down, held, up, then the position, then key-up for 'g' and focus, then
    // scroll. For example, "110 100,1800 01 0" is a fresh press at (100, 1800) with focus and no
    // scroll. The hook keeps a reference to the map, so it must be removed before the map goes
    // away.
    return FrameHooks::AddLateTweens([&seen] {
        const Input& in = Input::Current();
        std::ostringstream o;
        o << in.PointerDown() << in.PointerHeld() << in.PointerUp() << ' ' << in.PointerPosition().x << ','
          << in.PointerPosition().y << ' ' << in.KeyUp('g') << in.HasFocus() << ' ' << in.ScrollDelta();
        seen[Time::frameCount()] = o.str();
    });
}

// Records a scripted run, then replays the file in a second engine and compares the observed text
// of all 16 frames. The recording engine and recorder live in an inner scope, so both are gone
// before the file is read and the next engine is built.
TEST(InputTrack, ARecordedRunReplaysFrameForFrameThroughTheHost) {
    const std::string path = TempPath("roundtrip.jsonl");
    std::map<int64_t, std::string> recorded, replayed;
    {
        auto host = std::make_unique<HeadlessHost>(1080, 1920);
        // The raw pointer is taken before the engine takes ownership of the host. The recorder's
        // callback uses it as well, which holds because the recorder is declared after the engine
        // and so is destroyed first.
        HeadlessHost* h = host.get();
        Engine engine(std::move(host));
        Input::InstallFrameHooks();
        Input::Current().Reset();
        InputTrackRecorder recorder(path, [h] { return h->ScreenHeight(); });
        // A press, a drag over three frames, a release, a key, a wheel turn and a focus loss and return.
        struct Step {
            int frame;
            PlatformEvent e;
        };
        // Frame 5 has two moves, so the replay must keep both events and their order within a
        // frame. Frames without events, such as 6 and 8, check that gaps are kept.
        std::vector<Step> script = {{3, Ev(K::PointerDown, 100, 1800)},
                                    {4, Ev(K::PointerMove, 140, 1750)},
                                    {5, Ev(K::PointerMove, 180, 1700)},
                                    {5, Ev(K::PointerMove, 200, 1690)},
                                    {7, Ev(K::PointerUp, 200, 1690)},
                                    {9, Ev(K::KeyDown)},
                                    {10, Ev(K::KeyUp)},
                                    {11, Ev(K::Scroll)},
                                    {12, Ev(K::FocusLost)},
                                    {14, Ev(K::FocusGained)}};
        // Indexes 5 and 6 are the KeyDown and KeyUp entries and 7 is the Scroll. Reordering the
        // script means changing these too.
        script[5].e.key = script[6].e.key = 'g';
        script[7].e.scrollDelta = 2.5f;
        int hook = ObserveInto(recorded);
        for (int f = 1; f <= 16; ++f) {
            // Injecting before Step makes an event arrive in frame f itself, the frame number the
            // recorder then writes.
            for (const auto& s : script)
                if (s.frame == f) h->Inject(s.e);
            engine.Step();
        }
        // Removed before the extra steps below, since frames after 16 in this map would have no
        // counterpart in the replay and the comparison would fail.
        FrameHooks::Remove(hook);
        EXPECT_EQ(recorder.Written(), 10);
        engine.Step();
        engine.InjectEvent(Ev(K::Quit));  // the run's own end is not the player's
        engine.Step();
        EXPECT_EQ(recorder.Written(), 10);
    }
    // The file: one line per event, window positions from the top-left corner.
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    // The press was injected at y 1800 on a screen 1920 high, so the file holds 1920 - 1800 = 120.
    EXPECT_EQ(first, R"({"button":0,"frame":3,"kind":"PointerDown","x":100.0,"y":120.0})");

    // The height passed here turns the stored y back: 120 becomes 1920 - 120 = 1800.
    auto track = InputTrack::Load(path, 1920);
    ASSERT_EQ(track.size(), 10u);
    {
        // The track host wraps a headless host and adds the loaded events to its polling, so
        // nothing is injected by hand in this run.
        Engine engine(std::make_unique<InputTrackHost>(std::make_unique<HeadlessHost>(1080, 1920), track));
        Input::InstallFrameHooks();
        Input::Current().Reset();
        int hook = ObserveInto(replayed);
        engine.StepFrames(16);
        FrameHooks::Remove(hook);
        EXPECT_TRUE(static_cast<InputTrackHost&>(engine.Host()).Finished());
    }
    EXPECT_EQ(replayed, recorded);
    // Fixed texts for chosen frames guard against both runs being wrong in the same way, which
    // comparing the two maps would miss.
    EXPECT_EQ(recorded[3], "110 100,1800 01 0");
    EXPECT_EQ(recorded[5], "010 200,1690 01 0");
    EXPECT_EQ(recorded[7], "001 200,1690 01 0");
    EXPECT_EQ(recorded[10], "000 200,1690 11 0");
    EXPECT_EQ(recorded[11], "000 200,1690 01 2.5");
    // Frame 13 lies between the focus loss in 12 and its return in 14, so the focus digit is 0.
    EXPECT_EQ(recorded[13], "000 200,1690 00 0");
    std::filesystem::remove(path);
}

// Each case pairs a bad line with a fragment that the error message must contain, so the message
// has to name the faulty field or kind and not just fail.
TEST(InputTrack, BrokenLinesAreNamedWithFileAndLine) {
    struct Case {
        const char* line;
        const char* what;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"kind":"PointerDown","x":1,"y":1})", "\"frame\""},
        {R"({"frame":-1,"kind":"PointerDown","x":1,"y":1})", "\"frame\""},
        {R"({"frame":1,"kind":"Quit"})", "unknown kind \"Quit\""},
        {R"({"frame":1,"kind":"PointerMove","x":"a","y":1})", "\"x\" must be a number"},
        {R"({"frame":1,"kind":"PointerMove","x":1})", "\"y\" must be a number"},
        {R"({"frame":1,"kind":"KeyUp"})", "\"key\" is missing"},
        {R"({"frame":1,"kind":"PointerDown","x":1,"y":1,"button":-3})", "\"button\""},
    };
    const std::string path = TempPath("broken.jsonl");
    for (const auto& c : cases) {
        // A valid line and an empty one come before the bad line. The expected ":3: " shows that
        // empty lines are accepted but still counted.
        std::ofstream(path) << R"({"frame":1,"kind":"FocusLost"})"
                            << "\n\n"
                            << c.line << "\n";
        try {
            InputTrack::Load(path, 100);
            ADD_FAILURE() << c.line;
        } catch (const InputTrackError& e) {
            EXPECT_NE(std::string(e.what()).find(path + ":3: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
    // Each line is valid alone, but the frame goes back from 5 to 4, and a track must not run
    // backwards.
    std::ofstream(path) << R"({"frame":5,"kind":"FocusLost"})"
                        << "\n"
                        << R"({"frame":4,"kind":"FocusGained"})";
    EXPECT_THROW(InputTrack::Load(path, 100), InputTrackError);
    EXPECT_THROW(InputTrack::Load(path + ".missing", 100), InputTrackError);
    std::filesystem::remove(path);
}

// The first poll happens in frame 1, after the two events of frame 0 were due. They are delivered
// late instead of being dropped, while the event of frame 3 stays queued, so the host is not
// finished.
TEST(InputTrack, EventsOfAPassedFrameArriveOnTheNextPollInOrder) {
    std::vector<TrackEvent> track = {
        {0, Ev(K::PointerDown, 1, 1)}, {0, Ev(K::PointerMove, 2, 2)}, {3, Ev(K::PointerUp, 3, 3)}};
    InputTrackHost host(std::make_unique<HeadlessHost>(), track);
    Time::ResetForTests();
    Time::BeginFrame(1.0 / 60, 1.0 / 60);  // frame 1
    std::vector<PlatformEvent> out;
    host.PollEvents(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, K::PointerDown);
    EXPECT_EQ(out[1].kind, K::PointerMove);
    EXPECT_FALSE(host.Finished());
    EXPECT_EQ(host.LastFrame(), 3);
}

}  // namespace
}  // namespace plat
