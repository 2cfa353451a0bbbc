// A process killed at a random moment while it writes repositories every frame leaves a store whose every
// repository parses and holds the state of one committed frame.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <fmt/format.h>

#include "platform/prefs/Prefs.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyRepo.hpp"
#include "state/SceneGridInfoComposer.hpp"
#include "state/SceneInfosHandler.hpp"
#include "tests/state/StateFixture.hpp"

namespace ore::test {
namespace {

// One frame of play: every repository changes to frame n's state, then the frame's writes are committed.
void WriteFrame(int n) {
    // Time follows the frame number, not the wall clock. The lambda copies n because it is still
    // in use after this function returns.
    RepoClock::Set([n] { return static_cast<float>(n); });
    auto& currency = CurrencyRepo::Instance();
    // The same n goes into each repository, so after a kill a single number is enough to compare
    // them all.
    currency.SetValue(CurrencyRepo::GoldCoins, std::to_string(n));
    currency.Save();
    InGameData main = InGameRepo::Main();
    main.SummonCnt = n;
    InGameRepo::Instance().SetAndSave("Main", main);
    CommonRepo::Instance().SetValue(CommonRepo::Keys::TotalLoginTimes, int32_t{n});
    CommonRepo::Instance().Save();
    // Frames fill rows of seven cells: frame 20 goes to {0, 2, 6}. No cell is used twice, so n + 1
    // cells exist once frame n is committed.
    auto cell = SceneGridInfoComposer::ComposeGeneral("0,-1", "Stone", n, 0, LevelUnitType::MineStone, n,
                                                      {0, n / 7, n % 7});
    SceneInfosHandler::Instance().SetInfoAt({0, n / 7, n % 7}, cell, true);
    // The saves above must become durable together here. If each were committed alone, a kill
    // between two of them would leave repositories from different frames.
    plat::Prefs::Save();  // the end of the frame
}

// Runs in the forked child and has no normal end: the parent's SIGKILL stops it.
[[noreturn]] void RunChild(const std::string& path, int readyFd) {
    plat::Prefs::Open(path);
    for (int n = 0;; ++n) {
        WriteFrame(n);
        // One byte tells the parent that frame 20 is committed. Writing goes on afterwards, so the
        // kill lands in the middle of work.
        if (n == 20) {
            char c = 1;
            // _exit skips the exit handlers and buffers the child inherited from the test process.
            if (write(readyFd, &c, 1) != 1) _exit(3);
        }
    }
}

TEST(CrashSafety, KilledWriterLeavesOneCommittedFrame) {
    AppFacts::Set(AppFactsSource{{},
                                 [] { return std::string("1.0.0"); },
                                 [] { return std::string("d"); },
                                 {},
                                 {},
                                 [] { return std::string("u"); }});
    Benrow::ResetForTests();
    Benrow::SetLoader(DirectorySheetLoader(ShippedSheets()));
    Benrow::Tables();  // built before the fork, so the child does not read sheets
    // A fresh seed each run, printed so a failing run can be repeated (ORE_CRASH_SEED=<seed>).
    const char* fixed = std::getenv("ORE_CRASH_SEED");
    const unsigned seed =
        fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
    std::printf("crash test seed: %u\n", seed);
    SCOPED_TRACE(fmt::format("ORE_CRASH_SEED={}", seed));
    std::mt19937 rng(seed);
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("orefall-crash-{}", getpid());
    std::filesystem::create_directories(folder);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const std::string path = (folder / fmt::format("store-{}.db", round)).string();
        ResetStateSingletons();
        // No open database connection may be carried across the fork, so the store is closed first
        // and each process opens its own.
        if (plat::Prefs::IsOpen()) plat::Prefs::Close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunChild(path, fds[1]);
        }
        // With the parent's write end closed, read returns 0 if the child dies early; otherwise it
        // would wait forever.
        close(fds[1]);
        char c = 0;
        ASSERT_EQ(read(fds[0], &c, 1), 1);
        close(fds[0]);
        // Up to 30 ms of further writing, so each round interrupts a different point of a frame.
        usleep(std::uniform_int_distribution<int>(0, 30'000)(rng));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the child was killed and did not exit by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        plat::Prefs::Open(path);
        plat::LogCapture log;
        // This repository's frame number is the reference for the rest. It is at least 20, because
        // the byte was sent after that commit.
        const int n = InGameRepo::Main().SummonCnt;
        EXPECT_GE(n, 20);
        EXPECT_EQ(CurrencyRepo::Instance().GetCurrencyText(CurrencyRepo::GoldCoins), std::to_string(n));
        EXPECT_EQ(CommonRepo::TotalLoginTimes(), n);
        auto& grid = SceneGridRepo::Instance();
        // Cells are numbered from frame 0, so n = 20 means 21 of them.
        EXPECT_EQ(grid.Count(), n + 1);
        const auto last = SceneInfosHandler::Instance().GetInfoAt({0, n / 7, n % 7});
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->HP, n);
        // A repository that fell back to its seed would have logged this.
        EXPECT_FALSE(log.Contains(plat::LogLevel::Error, "corrupt"));
        ResetStateSingletons();
        plat::Prefs::Close();
    }
    std::filesystem::remove_all(folder);
    AppFacts::ResetForTests();
    RepoClock::ResetForTests();
    Benrow::ResetForTests();
}

}  // namespace
}  // namespace ore::test
