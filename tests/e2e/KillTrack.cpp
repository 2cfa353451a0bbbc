// The real program, driven by an input track, killed (SIGKILL) at random moments and started again on the
// same data folder, round after round:
//   e2e_kill_track --game ORE --track FILE --sheets DIR --work DIR [--kills N] [--seed S]
// The track (KillTrack.jsonl) is a real session of the scripted player from a fresh data folder: the
// tutorial's summons, barrels landing and opening into miners, a miner dragged to an ore, a focus loss and
// return. Each round replays it from its first frame over what the earlier rounds left, so the later rounds
// play it over a mine that has moved on; no check depends on an exact replay (the cannon's deliveries follow
// the wall clock and their contents are drawn unseeded, so two replays of one track part in details).
//
// A kill comes after the n-th scene save of the run (the game logs "Saving scene info..." as a save starts,
// and the store commits it at the end of that frame), plus a random part of the time between two saves: so
// some kills land between a save and its commit, some in the middle of play. n and the part come from the
// seed, which is printed; the same seed gives the same plan (the frame a kill hits still depends on the
// machine's speed).
//
// After each kill:
//   - the store opens: a copy of the killed store (the file and its journal, as the kill left them) passes
//     SQLite's integrity check and opens as the game opens it, every record reads, and no repository ever set
//     aside an unreadable text (no "*.corrupt.*" key);
//   - the saved grid is sound: each cell key names a cell, a building or minable stands under its own
//     coordinates, each miner and each barrel's miner is one the miner table knows;
//   - the grid comes back as of its last save: the game started again without input (a short run that ends
//     with its quit save) shows the same chapter, level and segment, and writes back every unit on the cell
//     and with the content the killed store held, the counters unchanged; what the restart adds by itself is
//     explained (a barrel of the cannon's production counted by SummonCnt, or one golden delivery); buildings
//     stay, minables keep their cell and can only lose hit points;
//   - no unit is duplicated or lost between two saves: from the restart's save to the store of the next kill,
//     the miners' mass (a miner of level L weighs 2^(L-1), a barrel what it holds) never falls, since a merge
//     turns two miners of one level into one of the next and nothing else takes a miner away; and the units
//     (miners and green barrels, what the game's own unit count counts) grow by no more than the summons
//     counted in between plus the golden barrels that could have been opened into miners. SceneUnitCnt itself
//     is never stored: the game recounts it from the saved grid at load, which is the count taken here.
// Exit code 0 when every round passes; 1 with the failures listed (and the seed to replay them).
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/Prefs.hpp"
#include "state/RecordJson.hpp"
#include "state/SavedRecords.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using ore::LevelUnitType;
using ore::SceneGridInfo;

namespace {

constexpr const char* kSaveLine = "Saving scene info...";
constexpr long kRestartFrames = 60;  // the launch, the game scene's first frames, then the quit save

std::vector<std::string> g_failures;

void Fail(const std::string& what) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    g_failures.push_back(what);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

size_t CountOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// ---- The miner table: the level of each miner, by id and by model.

struct Miners {
    std::map<int, int> levelOfId;
    std::map<std::string, int> levelOfModel;
    int minDeliveryCd = 0;  // the shortest wait between two golden deliveries (seconds of wall clock)
};

Miners LoadMiners(const fs::path& sheets) {
    Miners m;
    for (const auto& row : nlohmann::json::parse(ReadFile(sheets / "Zombie_TbZombieMould.json"))) {
        m.levelOfId[row.at("Id").get<int>()] = row.at("ZombieLevel").get<int>();
        m.levelOfModel[row.at("ZombieModel").get<std::string>()] = row.at("ZombieLevel").get<int>();
    }
    for (const auto& row : nlohmann::json::parse(ReadFile(sheets / "Building_TbMortar.json")))
        for (const auto& capsule : row.at("CapsuleRewardInfo")) {
            const int cd = capsule.at("CollectCd").get<int>();
            if (m.minDeliveryCd == 0 || cd < m.minDeliveryCd) m.minDeliveryCd = cd;
        }
    if (m.levelOfId.empty() || m.minDeliveryCd <= 0) throw std::runtime_error("the miner tables read empty");
    return m;
}

// ---- What the store holds.

struct Store {
    std::map<std::string, std::optional<SceneGridInfo>> grid;  // cell key -> record (nullopt: saved empty)
    ore::InGameData main;
    double gold = 0;
};

bool IsMinerBarrel(const SceneGridInfo& r) {
    return r.UType == LevelUnitType::Capsule && r.RType == LevelUnitType::Zombie;
}
bool IsGolden(const SceneGridInfo& r) {
    return r.UType == LevelUnitType::Capsule && r.SKey == "Barrel_Normal_1x1";
}
bool IsUnit(const SceneGridInfo& r) {
    return r.UType == LevelUnitType::Zombie || r.UType == LevelUnitType::Capsule;
}

// Units: miners and barrels that hold a miner. (The game's own count, SceneUnitCnt, counts miners and green
// barrels; a golden barrel holding a miner is counted here too, so that opening it changes nothing.)
int UnitCount(const Store& s) {
    int n = 0;
    for (const auto& [key, r] : s.grid)
        if (r && (r->UType == LevelUnitType::Zombie || IsMinerBarrel(*r))) ++n;
    return n;
}

// The golden deliveries the cannon made between two stores: counted by CannonDeliveryCnt unless its hourly
// reset came in between; then bounded by the shortest wait between two deliveries.
int Deliveries(const Store& before, const Store& after, const Miners& miners, double runSeconds) {
    if (before.main.CannonDeliveryResetTs == after.main.CannonDeliveryResetTs)
        return std::max(0, after.main.CannonDeliveryCnt - before.main.CannonDeliveryCnt);
    return 1 + static_cast<int>(runSeconds / miners.minDeliveryCd);
}

long long Mass(const Store& s, const Miners& miners) {
    long long mass = 0;
    for (const auto& [key, r] : s.grid) {
        if (!r) continue;
        if (r->UType == LevelUnitType::Zombie) mass += 1LL << (miners.levelOfId.at(r->Id) - 1);
        if (IsMinerBarrel(*r))
            mass += (1LL << (miners.levelOfModel.at(r->OKey.value_or("")) - 1)) *
                    std::max(1, std::atoi(r->RNum.value_or("1").c_str()));
    }
    return mass;
}

std::string Describe(const SceneGridInfo& r) {
    std::string text = std::to_string(static_cast<int>(r.UType)) + ":" + r.SKey.value_or("");
    if (r.UType == LevelUnitType::Zombie) text += "#" + std::to_string(r.Id);
    if (r.UType == LevelUnitType::Capsule)
        text += "(" + r.OKey.value_or("") + " x" + r.RNum.value_or("") + ")";
    return text;
}

std::string DescribeUnits(const Store& s) {
    std::string text;
    for (const auto& [key, r] : s.grid)
        if (r && IsUnit(*r)) text += " " + key + "=" + Describe(*r);
    return text;
}

// The killed store, read from a copy (the file and its journal as the kill left them), so the game's own
// next start meets the store untouched.
std::optional<Store> ReadStore(const fs::path& data, const fs::path& scratch, const std::string& when) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path copy = scratch / "prefs.sqlite";
    fs::copy_file(data / "prefs.sqlite", copy);
    if (fs::exists(data / "prefs.sqlite-wal"))
        fs::copy_file(data / "prefs.sqlite-wal", scratch / "prefs.sqlite-wal");

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Fail(when + ": the store does not open: " + sqlite3_errmsg(db));
        sqlite3_close(db);
        return std::nullopt;
    }
    std::vector<std::string> answers;
    auto collect = [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, "PRAGMA integrity_check", collect, &answers, &error) != SQLITE_OK ||
        answers != std::vector<std::string>{"ok"}) {
        Fail(when + ": the store fails its integrity check: " + (error ? error : "") +
             (answers.empty() ? "" : answers.front()));
    }
    sqlite3_free(error);
    answers.clear();
    sqlite3_exec(db, "SELECT key FROM prefs WHERE key LIKE '%.corrupt.%'", collect, &answers, nullptr);
    for (const auto& key : answers) Fail(when + ": a repository set an unreadable text aside: " + key);
    sqlite3_close(db);

    Store store;
    try {
        plat::Prefs::Open(copy.string());
        const auto grid = nlohmann::json::parse(plat::Prefs::GetString("SceneGridRepo", "{}"));
        for (const auto& [key, value] : grid.items()) {
            if (value.is_null())
                store.grid[key] = std::nullopt;
            else
                store.grid[key] = ore::RecordFromJson<SceneGridInfo>(value);
        }
        const auto inGame = nlohmann::json::parse(plat::Prefs::GetString("InGameRepo", "{}"));
        if (inGame.contains("Main")) store.main = ore::RecordFromJson<ore::InGameData>(inGame.at("Main"));
        const auto currency = nlohmann::json::parse(plat::Prefs::GetString("CurrencyRepo", "{}"));
        if (currency.contains("GoldCoins"))
            store.gold = std::stod(currency.at("GoldCoins").get<std::string>());
        plat::Prefs::Close();
    } catch (const std::exception& e) {
        if (plat::Prefs::IsOpen()) plat::Prefs::Close();
        Fail(when + ": the store does not read as the game reads it: " + e.what());
        return std::nullopt;
    }
    return store;
}

// A saved grid on its own: keys name cells, buildings and minables stand under their own coordinates, miners
// are known.
void CheckGrid(const Store& s, const Miners& miners, const std::string& when) {
    for (const auto& [key, r] : s.grid) {
        int segment = 0, row = 0, column = 0;
        char tail = 0;
        if (std::sscanf(key.c_str(), "%d_%d,%d%c", &segment, &row, &column, &tail) != 3) {
            Fail(when + ": a saved cell key names no cell: " + key);
            continue;
        }
        if (!r) continue;
        const int type = static_cast<int>(r->UType);
        if (type >= 100 && type <= 300 && (r->CX != segment || r->CY != row || r->CZ != column))
            Fail(when + ": " + Describe(*r) + " is saved under " + key + " but stands at " +
                 std::to_string(r->CX) + "_" + std::to_string(r->CY) + "," + std::to_string(r->CZ));
        if (r->UType == LevelUnitType::Zombie && !miners.levelOfId.count(r->Id))
            Fail(when + ": the miner at " + key + " is no miner of the table: " + Describe(*r));
        if (IsMinerBarrel(*r) && !miners.levelOfModel.count(r->OKey.value_or("")))
            Fail(when + ": the barrel at " + key + " holds no miner of the table: " + Describe(*r));
    }
}

// The killed store against the restarted game's save: the same units on the same cells, the same place.
void CheckRestart(const Store& killed, const Store& back, const Miners& miners, double runSeconds,
                  const std::string& when) {
    if (killed.main.CurrentChapter != back.main.CurrentChapter ||
        killed.main.CurrentLv != back.main.CurrentLv ||
        killed.main.CurrentSegment != back.main.CurrentSegment)
        Fail(when + ": the restart moved the run from chapter/level/segment " +
             std::to_string(killed.main.CurrentChapter) + "/" + std::to_string(killed.main.CurrentLv) + "/" +
             std::to_string(killed.main.CurrentSegment) + " to " + std::to_string(back.main.CurrentChapter) +
             "/" + std::to_string(back.main.CurrentLv) + "/" + std::to_string(back.main.CurrentSegment));
    if (back.main.SummonCnt < killed.main.SummonCnt)
        Fail(when + ": SummonCnt fell at the restart: " + std::to_string(killed.main.SummonCnt) + " -> " +
             std::to_string(back.main.SummonCnt));
    if (back.gold < killed.gold)
        Fail(when + ": the gold fell at the restart without a purchase: " + std::to_string(killed.gold) +
             " -> " + std::to_string(back.gold));
    int newGreen = 0, newGolden = 0;
    for (const auto& [key, r] : killed.grid) {
        auto it = back.grid.find(key);
        const SceneGridInfo* now = it != back.grid.end() && it->second ? &*it->second : nullptr;
        if (!r) continue;
        const int type = static_cast<int>(r->UType);
        if (IsUnit(*r) || (type >= 100 && type < 200)) {
            if (!now || !ore::RecordEquals(*r, *now))
                Fail(when + ": the restart lost or changed " + Describe(*r) + " at " + key + " (now " +
                     (now ? Describe(*now) : std::string("empty")) + ")");
        } else if (type >= 200 && type <= 300 && now &&
                   (now->UType != r->UType || now->Id != r->Id || now->HP > r->HP)) {
            Fail(when + ": the minable at " + key + " came back as another or healed: " + Describe(*r) +
                 " hp " + std::to_string(r->HP) + " -> " + Describe(*now) + " hp " + std::to_string(now->HP));
        }
    }
    for (const auto& [key, r] : back.grid) {
        if (!r || !IsUnit(*r)) continue;
        auto it = killed.grid.find(key);
        if (it != killed.grid.end() && it->second && IsUnit(*it->second)) continue;  // compared above
        if (r->UType != LevelUnitType::Capsule)
            Fail(when + ": the restart shows a unit the store did not hold: " + Describe(*r) + " at " + key);
        else if (IsGolden(*r))
            ++newGolden;
        else
            ++newGreen;
    }
    if (newGreen > back.main.SummonCnt - killed.main.SummonCnt)
        Fail(when + ": the restart added " + std::to_string(newGreen) + " barrels for " +
             std::to_string(back.main.SummonCnt - killed.main.SummonCnt) + " summons");
    const int deliveries = Deliveries(killed, back, miners, runSeconds);
    if (newGolden > deliveries)
        Fail(when + ": the restart added " + std::to_string(newGolden) + " golden barrels for " +
             std::to_string(deliveries) + " deliveries");
}

// Between two saves of one store: no miner lost, none made from nothing.
void CheckBetween(const Store& before, const Store& after, const Miners& miners, double runSeconds,
                  const std::string& when) {
    const long long m0 = Mass(before, miners), m1 = Mass(after, miners);
    if (m1 < m0)
        Fail(when + ": the miners' mass fell from " + std::to_string(m0) + " to " + std::to_string(m1) +
             " (a unit was lost)\n  before:" + DescribeUnits(before) + "\n  after: " + DescribeUnits(after));
    const int summons = after.main.SummonCnt - before.main.SummonCnt;
    const int allowed = summons + Deliveries(before, after, miners, runSeconds);
    const int u0 = UnitCount(before), u1 = UnitCount(after);
    if (u1 - u0 > allowed)
        Fail(when + ": the units grew from " + std::to_string(u0) + " to " + std::to_string(u1) + " with " +
             std::to_string(summons) + " summons (a unit was duplicated)\n  before:" + DescribeUnits(before) +
             "\n  after: " + DescribeUnits(after));
    if (summons < 0) Fail(when + ": SummonCnt went back from " + std::to_string(before.main.SummonCnt));
}

// ---- Running the game.

pid_t Start(const std::vector<std::string>& args, const fs::path& log) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_RDONLY);
        if (fd < 0 || null < 0) _exit(120);
        ::dup2(null, 0);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        _exit(121);
    }
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

struct KillPlan {
    int afterSaves = 1;   // kill once this many saves have started
    double fraction = 0;  // then wait this part of a save interval
};

struct KillResult {
    bool killed = false;
    int savesSeen = 0;
    double seconds = 0;
    int status = 0;
};

KillResult RunAndKill(const std::vector<std::string>& args, const fs::path& log, const KillPlan& plan,
                      double patience) {
    KillResult result;
    const auto start = Clock::now();
    const pid_t pid = Start(args, log);
    std::vector<Clock::time_point> saves;
    std::optional<Clock::time_point> killAt;
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {  // ran to its end before the kill
            result.status = status;
            break;
        }
        const auto now = Clock::now();
        if (!killAt) {
            const size_t n = CountOf(ReadFile(log), kSaveLine);
            while (saves.size() < n) saves.push_back(now);
            if (static_cast<int>(saves.size()) >= plan.afterSaves) {
                const auto interval =
                    saves.size() >= 2 ? saves.back() - saves[saves.size() - 2] : now - start;
                killAt = now + std::chrono::duration_cast<Clock::duration>(interval * plan.fraction);
            }
        }
        if ((killAt && now >= *killAt) || Seconds(now - start) > patience) {
            ::kill(pid, SIGKILL);
            result.status = WaitExit(pid);
            result.killed = WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGKILL;
            if (!killAt)
                Fail("the run saw " + std::to_string(saves.size()) + " saves in " + std::to_string(patience) +
                     " s, waiting for " + std::to_string(plan.afterSaves));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    result.savesSeen = static_cast<int>(CountOf(ReadFile(log), kSaveLine));
    result.seconds = Seconds(Clock::now() - start);
    return result;
}

// Runs to the end; the exit status and the log.
int RunToEnd(const std::vector<std::string>& args, const fs::path& log) {
    const int status = WaitExit(Start(args, log));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

long LastFrame(const fs::path& track) {
    long last = 0;
    std::ifstream in(track);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        last = std::max(last, nlohmann::json::parse(line).at("frame").get<long>());
    }
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game, track, sheets, work;
    int kills = 8;
    std::optional<unsigned> seed;
    if (const char* env = std::getenv("ORE_KILL_SEED"))
        seed = static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--game")
            game = v;
        else if (a == "--track")
            track = v;
        else if (a == "--sheets")
            sheets = v;
        else if (a == "--work")
            work = v;
        else if (a == "--kills")
            kills = std::atoi(v.c_str());
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (game.empty() || track.empty() || sheets.empty() || work.empty() || kills < 1) {
        std::fprintf(
            stderr,
            "usage: e2e_kill_track --game ORE --track FILE --sheets DIR --work DIR [--kills N] [--seed S]\n");
        return 2;
    }
    if (!seed) seed = static_cast<unsigned>(std::random_device{}());
    std::printf("kill_track: seed %u (replay with ORE_KILL_SEED=%u)\n", *seed, *seed);
    std::mt19937 rng(*seed);

    const Miners miners = LoadMiners(sheets);
    const fs::path root = work, fresh = root / "fresh", data = root / "data", scratch = root / "scratch";
    fs::remove_all(root);
    fs::create_directories(fresh);
    const long frames = LastFrame(track) + 120;
    auto playIn = [&](const fs::path& dir) {
        return std::vector<std::string>{game,         "--headless", "--frames",     std::to_string(frames),
                                        "--data-dir", dir.string(), "--play-input", track};
    };
    const std::vector<std::string> play = playIn(data);
    const std::vector<std::string> restart = {
        game, "--headless", "--frames", std::to_string(kRestartFrames), "--data-dir", data.string()};
    auto startFresh = [&] {
        fs::remove_all(data);
        fs::copy(fresh, data, fs::copy_options::recursive);
    };

    // A fresh mine's first save (every chain of kills starts from a copy of it), then the whole track once
    // without a kill: the track must still play the mine (summons that land as miners), and this run tells
    // how many saves a run of the track makes and how long it takes on this machine.
    std::vector<std::string> first = restart;
    first.back() = fresh.string();
    if (int rc = RunToEnd(first, root / "fresh.log"); rc != 0) {
        Fail("the fresh start failed with " + std::to_string(rc) + " (" + (root / "fresh.log").string() +
             ")");
        return 1;
    }
    const auto freshStore = ReadStore(fresh, scratch, "the fresh start");
    if (!freshStore) return 1;
    startFresh();
    const auto fullStart = Clock::now();
    if (int rc = RunToEnd(play, root / "full.log"); rc != 0) {
        Fail("the track's run failed with " + std::to_string(rc) + " (" + (root / "full.log").string() + ")");
        return 1;
    }
    const double fullSeconds = Seconds(Clock::now() - fullStart);
    const int savesPerRun = static_cast<int>(CountOf(ReadFile(root / "full.log"), kSaveLine));
    const auto played = ReadStore(data, scratch, "the track's run");
    if (!played) return 1;
    CheckGrid(*played, miners, "the track's run");
    CheckBetween(*freshStore, *played, miners, fullSeconds, "the track's run");
    std::printf("the track's run: %.2f s, %d saves, %d units (mass %lld), SummonCnt %d\n", fullSeconds,
                savesPerRun, UnitCount(*played), Mass(*played, miners), played->main.SummonCnt);
    if (played->main.SummonCnt <= freshStore->main.SummonCnt ||
        Mass(*played, miners) <= Mass(*freshStore, miners) || savesPerRun < 4) {
        Fail(
            "the track no longer plays the mine (no summon landed as a miner, or fewer than 4 saves): record "
            "it "
            "again with orefall-player --record-input");
        return 1;
    }

    int killed = 0;
    std::optional<Store> previous;
    for (int round = 1; round <= kills; ++round) {
        // Chains of two kills: the first over a fresh mine the track changes most, the second over what the
        // first left (the track replayed over a mine and a tutorial that have moved on).
        if (round % 2 == 1) {
            startFresh();
            previous = freshStore;
        }
        // Any save but the quit save at the end, and a kill before the first save now and then.
        KillPlan plan;
        plan.afterSaves = std::uniform_int_distribution<int>(0, savesPerRun - 2)(rng);
        plan.fraction = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        if (plan.afterSaves == 0) plan.fraction *= 0.9;  // before the first save: a part of the start-up
        const std::string when = "round " + std::to_string(round) + " (kill after save " +
                                 std::to_string(plan.afterSaves) + " + " +
                                 std::to_string(plan.fraction).substr(0, 4) + " of an interval)";
        const fs::path log = root / ("round-" + std::to_string(round) + ".log");
        const KillResult run = RunAndKill(play, log, plan, 10 * fullSeconds + 30);
        if (!run.killed) {
            std::printf("%s: the run ended before the kill (status %d)\n", when.c_str(), run.status);
        } else {
            ++killed;
        }
        auto atKill = ReadStore(data, scratch, when);
        if (!atKill) break;
        CheckGrid(*atKill, miners, when);
        CheckBetween(*previous, *atKill, miners, run.seconds, when);

        // The game starts again on the killed store and says goodbye with a save of what it shows.
        const fs::path backLog = root / ("restart-" + std::to_string(round) + ".log");
        const auto backStart = Clock::now();
        if (int rc = RunToEnd(restart, backLog); rc != 0) {
            Fail(when + ": the restart failed with " + std::to_string(rc) + " (" + backLog.string() + ")");
            break;
        }
        const std::string backText = ReadFile(backLog);
        const std::string shown = "the game scene's first frame: chapter " +
                                  std::to_string(atKill->main.CurrentChapter) + " level " +
                                  std::to_string(atKill->main.CurrentLv) + " segment " +
                                  std::to_string(atKill->main.CurrentSegment);
        if (backText.find(shown) == std::string::npos)
            Fail(when + ": the restart did not show the saved place (\"" + shown + "\" in " +
                 backLog.string() + ")");
        if (CountOf(backText, kSaveLine) == 0)
            Fail(when + ": the restart never saved (" + backLog.string() + ")");
        auto back = ReadStore(data, scratch, when + ", restarted");
        if (!back) break;
        CheckGrid(*back, miners, when + ", restarted");
        CheckRestart(*atKill, *back, miners, Seconds(Clock::now() - backStart), when);
        std::printf(
            "%s: %s after %.2f s and %d saves; %d units (mass %lld), SummonCnt %d; restart holds %d units\n",
            when.c_str(), run.killed ? "killed" : "ended", run.seconds, run.savesSeen, UnitCount(*atKill),
            Mass(*atKill, miners), atKill->main.SummonCnt, UnitCount(*back));
        previous = back;
    }
    if (killed == 0) Fail("no run was killed: every run ended first");
    fs::remove_all(scratch);
    if (!g_failures.empty()) {
        std::fprintf(stderr, "%zu failures; replay with ORE_KILL_SEED=%u (logs in %s)\n", g_failures.size(),
                     *seed, root.c_str());
        return 1;
    }
    std::printf("kill_track: %d kills, all rounds passed\n", killed);
    return 0;
}
