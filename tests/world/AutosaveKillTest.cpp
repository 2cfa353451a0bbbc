// A mine that is killed (SIGKILL) at random moments while barrels land, burst into coins and coins are
// picked, and that saves its scene every half second of play: after each kill the store opens, the saved grid
// is exactly the one of the last committed save (or of the save whose commit was under way), and a restart
// brings every saved unit back onto its cell, none twice and none lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/FrameHooks.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsFrameBinding.hpp"
#include "state/DictRepositories.hpp"
#include "state/SceneInfosHandler.hpp"
#include "tests/world/PickUpFixture.hpp"
#include "world/SceneSaver.hpp"

using namespace ore;
using namespace ore::test;

namespace {

constexpr int kRows = 8, kColumns = 5;

LevelData BigLevel() {
    std::vector<std::vector<std::string>> rows(kRows, std::vector<std::string>(kColumns, "0,0"));
    return LevelData::FromJson(LevelDoc({{rows}}), "fixture");
}

// The saved grid as sorted "cell=type:key" lines (empty cells left out).
std::string Describe(const std::map<std::string, std::shared_ptr<SceneGridInfo>>& cells) {
    std::vector<std::string> lines;
    for (const auto& [key, info] : cells)
        if (info)
            lines.push_back(key + "=" + std::to_string(static_cast<int>(info->UType)) + ":" +
                            info->SKey.value_or(""));
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& l : lines) out += l + ";";
    return out;
}

std::string DescribeModel(HomeModel& home) {
    std::map<std::string, std::shared_ptr<SceneGridInfo>> cells;
    for (const auto& [c, info] : home.SceneGrids) cells[SceneInfosHandler::CellKey(c)] = info;
    return Describe(cells);
}

void AppendLine(int fd, const std::string& line) {
    std::string l = line + "\n";
    if (::write(fd, l.data(), l.size()) < 0) _exit(3);
    ::fsync(fd);
}

class AutosaveKillTest : public PickUpTest {
protected:
    static bool HasCommitted(const std::string& journal) {
        std::ifstream in(journal);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("committed ", 0) == 0) return true;
        return false;
    }
    // The child: a fresh start over the store, then play until killed.
    [[noreturn]] void RunChild(const std::string& store, const std::string& journal, unsigned seed) {
        plat::Prefs::Open(store);
        plat::PrefsFrameBinding::Install();
        ResetStateSingletons();
        RepoBase::ResetForTests();
        grid->Clear();
        LoadLevel(BigLevel(), 0, 0);
        auto* saver = plat::GameObject::Create("SceneSaver")->AddComponent<SceneSaver>();
        saver->UseService(grid);
        const int fd = ::open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        std::string pending;
        // After the store's end-of-frame commit: what that commit holds.
        plat::FrameHooks::AddEndOfFrame([&] {
            if (pending.empty()) return;
            AppendLine(fd, "committed " + pending);
            pending.clear();
        });
        std::mt19937 rng(seed);
        for (long frame = 1;; ++frame) {
            if (rng() % 4 == 0) {  // a barrel of coins lands on a free cell
                BarrelDropInfo drop = grid->FindBarrelDropInfo();
                if (drop.Found) {
                    Messages::CannonShootBarrelMsg shot;
                    shot.Payload = RuntimeBarrelData{
                        "Barrel_Green_1x1", "DropCoin_1x1", LevelUnitType::Coin, 0, 0, "5", false};
                    shot.DropPos = drop.Center;
                    shot.DropCoords = drop.Cell;
                    shot.ShootPos = drop.Center;
                    summoner->CallBarrel(shot);
                }
            }
            if (rng() % 6 == 0) {  // the player taps an item
                plat::Transform* items = grid->FindNodeBySegment(SceneGrid::SegmentNode::PickUps, 0);
                if (items->childCount() > 0) {
                    auto* item = items->GetChild(static_cast<int>(rng() % items->childCount()))
                                     ->gameObject()
                                     ->GetComponent<BasePickUpUnit>();
                    if (item && item->IsCollectable()) item->Pick();
                }
            }
            if (frame % 30 == 0) {
                saver->ForceSave();
                pending = DescribeModel(Home());
                AppendLine(fd, "pending " + pending);
            }
            engine->Step();
        }
    }
};

TEST_F(AutosaveKillTest, AKillAtAnyMomentLeavesTheLastSavedGrid) {
    const std::string store = prefs.Path();
    const std::string journal = (dir / "journal.txt").string();
    plat::Prefs::Close();
    std::mt19937 rng(20261227);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::remove(journal.c_str());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunChild(store, journal, static_cast<unsigned>(round) + 1);
        // The kill comes at a random moment after the first commit (however slow the machine is today).
        for (int waited = 0; waited < 600 && !HasCommitted(journal); ++waited) ::usleep(50'000);
        ::usleep(static_cast<useconds_t>(rng() % 400'000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;

        // The journal: the last committed grid, and the save being committed when the kill came (if any).
        std::ifstream in(journal);
        std::string line, committed, underWay;
        while (std::getline(in, line)) {
            if (line.rfind("committed ", 0) == 0) committed = line.substr(10), underWay.clear();
            if (line.rfind("pending ", 0) == 0) underWay = line.substr(8);
        }
        ASSERT_FALSE(committed.empty()) << "no save was committed before the kill";
        EXPECT_NE(committed.find("="), std::string::npos) << "the mine held units at its last save";

        plat::Prefs::Open(store);  // the store always opens
        ResetStateSingletons();
        RepoBase::ResetForTests();
        std::map<std::string, std::shared_ptr<SceneGridInfo>> saved;
        auto& repo = SceneGridRepo::Instance();
        repo.GetAll();  // loads the stored text
        for (const auto& key : repo.GetAllKeys()) saved[key] = repo.Get(key);
        const std::string got = Describe(saved);
        EXPECT_TRUE(got == committed || (!underWay.empty() && got == underWay))
            << "stored " << got << "\nlast committed " << committed;

        // A restart brings each saved item back onto its cell, once.
        grid->Clear();
        engine->Step();
        LoadLevel(BigLevel(), 0, 0);
        int items = 0;
        for (const auto& [key, info] : saved) items += info != nullptr;
        EXPECT_EQ(grid->FindNodeBySegment(SceneGrid::SegmentNode::PickUps, 0)->childCount(), items);
        plat::Prefs::Close();
    }
    plat::Prefs::Open(store);
}

}  // namespace
