/*
 * Exercises logging from the call to the sink: a capture keeps the raw message with its level, the
 * tag stripper leaves unknown tags alone, and a file sink writes lines with a level prefix.
 */
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace plat;

TEST(Log, CaptureKeepsColourTagsAndLevels) {
    LogCapture capture;
    Log::Info("<color=#98FBCB>[Network] ready</color>");
    Log::Error("broken {}", 7);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "<color=#98FBCB>[Network] ready</color>");
    EXPECT_EQ(entries[1].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken 7"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST(Log, StripRichTextRemovesOnlyKnownTags) {
    EXPECT_EQ(StripRichText("<color=#FF0000>red</color> <b>bold</b> <size=20>big</size>"), "red bold big");
    EXPECT_EQ(StripRichText("a < b and <notatag>"), "a < b and <notatag>");
}

TEST(Log, FileSinkAppendsLines) {
    auto dir = std::filesystem::temp_directory_path() / "ore_log_test";
    // The sink appends, so a file left by an earlier run would put its own first line before ours.
    std::filesystem::remove_all(dir);
    // Neither folder exists yet; the sink has to create them to open.
    auto path = (dir / "sub" / "game.log").string();
    {
        auto sink = std::make_shared<FileLogSink>(path);
        ASSERT_TRUE(sink->IsOpen());
        Log::AddSink(sink);
        Log::Warning("first");
        Log::RemoveSink(sink);
    }
    // The scope above has dropped the test's sink before the file is read back.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[warning] first");
    std::filesystem::remove_all(dir);
}
