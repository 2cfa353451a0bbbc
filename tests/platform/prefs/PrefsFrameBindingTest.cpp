#include "platform/prefs/PrefsFrameBinding.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/FrameHooks.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "tests/platform/prefs/CommittedText.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

using plat::Prefs;

namespace {

std::string g_path;

std::optional<std::string> Committed(const std::string& key) {
    return CommittedText(g_path, key);
}

// Writes in Update and looks at the file in LateUpdate, before the frame has ended.
class Writer : public plat::Component {
public:
    std::vector<std::optional<std::string>> seenInLateUpdate;
    bool writeOnDestroy = false;

protected:
    void Update() override { Prefs::SetString("Frame", std::to_string(plat::Time::frameCount())); }
    void LateUpdate() override { seenInLateUpdate.push_back(Committed("Frame")); }
    void OnDestroy() override {
        if (writeOnDestroy) Prefs::SetString("Destroyed", "yes");
    }
};

class PrefsFrameBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_path = prefs_.Path();
        plat::PrefsFrameBinding::Install();
        plat::PrefsFrameBinding::Install();  // twice is once
    }
    void TearDown() override { plat::PrefsFrameBinding::Uninstall(); }
    plat::ScopedTempPrefs prefs_;
};

TEST_F(PrefsFrameBindingTest, EachFramesWritesAreCommittedAtItsEnd) {
    plat::Engine engine;
    auto* go = plat::GameObject::Create("Writer");
    auto* writer = go->AddComponent<Writer>();
    writer->writeOnDestroy = true;

    engine.Step();
    std::string first = Prefs::GetString("Frame");
    EXPECT_EQ(Committed("Frame"), first);
    engine.Step();
    std::string second = Prefs::GetString("Frame");
    EXPECT_NE(first, second);
    EXPECT_EQ(Committed("Frame"), second);
    // Inside each frame the file still held the previous frame's value.
    ASSERT_EQ(writer->seenInLateUpdate.size(), 2u);
    EXPECT_EQ(writer->seenInLateUpdate[0], std::nullopt);
    EXPECT_EQ(writer->seenInLateUpdate[1], first);

    // A write made while the object is removed at the end of the frame is part of that frame's commit.
    plat::Object::Destroy(go);
    engine.Step();
    EXPECT_EQ(Committed("Destroyed"), "yes");
    EXPECT_FALSE(Prefs::HasPendingWrites());
}

TEST_F(PrefsFrameBindingTest, FocusLossPauseAndQuitCommitAtOnce) {
    plat::Engine engine;
    engine.Step();
    // The game's own handler, registered after the binding, finds earlier writes already in the file, and its
    // own writes are committed by the end of the same frame.
    std::vector<std::optional<std::string>> seen;
    int id = plat::FrameHooks::AddLifecycleListener([&](plat::LifecycleEvent e) {
        seen.push_back(Committed("Pending"));
        if (e == plat::LifecycleEvent::Quit) Prefs::SetString("LeaveStamp", "quit");
    });
    std::optional<std::string> previous;
    for (auto kind : {plat::PlatformEvent::Kind::FocusLost, plat::PlatformEvent::Kind::Pause,
                      plat::PlatformEvent::Kind::Quit}) {
        std::string value = std::to_string(static_cast<int>(kind));
        Prefs::SetString("Pending", value);  // written between frames: not committed yet
        ASSERT_EQ(Committed("Pending"), previous);
        previous = value;
        plat::PlatformEvent e;
        e.kind = kind;
        engine.InjectEvent(e);
        engine.Step();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), value);
    }
    EXPECT_EQ(Committed("LeaveStamp"), "quit");
    plat::FrameHooks::Remove(id);

    // Focus gained and resume commit nothing early.
    seen.clear();
    id = plat::FrameHooks::AddLifecycleListener(
        [&](plat::LifecycleEvent) { seen.push_back(Committed("Late")); });
    Prefs::SetString("Late", "x");
    plat::PlatformEvent gained;
    gained.kind = plat::PlatformEvent::Kind::FocusGained;
    engine.InjectEvent(gained);
    engine.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::nullopt);
    EXPECT_EQ(Committed("Late"), "x");
    plat::FrameHooks::Remove(id);
}

TEST_F(PrefsFrameBindingTest, NothingRunsWhileTheStoreIsClosedOrAfterUninstall) {
    plat::Engine engine;
    Prefs::SetString("A", "1");
    plat::PrefsFrameBinding::Uninstall();
    EXPECT_FALSE(plat::PrefsFrameBinding::IsInstalled());
    engine.Step();
    EXPECT_TRUE(Prefs::HasPendingWrites());
    plat::PrefsFrameBinding::Install();
    Prefs::Close();
    EXPECT_NO_THROW(engine.Step());
    Prefs::Open(g_path);
    EXPECT_EQ(Prefs::GetString("A"), "1");  // Close committed it
}

}  // namespace
