// The real program, driven by an input track, killed (SIGKILL) at random moments and started again on the
// same data folder:
//   e2e_kill_track --game ORE --player ORE_PLAYER --sheets DIR --work DIR [--kills N] [--record-frames N]
//                  [--seed S]       (ORE_KILL_SEED=S as well; ORE_KILL_VERBOSE=1 prints every commit)
// The track: the scripted player plays a fresh mine for --record-frames frames and records its input (the
// tutorial's summons, barrels opened into miners, miners dragged and merged); the test makes the window lose
// focus in the middle of each long drag of its second half and come back one event later (a call coming in
// while the player holds a miner). The kills come in chains of two: the first over a fresh mine, the second
// over what the first left, the track replayed from its first frame over a mine that has moved on. No check
// depends on an exact replay: a replay is not the recorded session (the cannon's deliveries follow the wall
// clock and their contents are drawn unseeded), only close to it.
//
// A kill comes after the n-th scene save of the run (the game logs "Saving scene info..." as a save starts;
// the store commits it at the end of that frame), plus a random part of the time between two saves: some
// kills land between a save and its commit, some in the middle of play, some before the first save. n and the
// part come from the seed, which is printed; the same seed gives the same plan (the frame a kill hits still
// depends on the machine's speed).
//
// Checked:
//   - the store always opens: a copy of the killed store (the file and its journal as the kill left them)
//     passes SQLite's integrity check and opens as the game opens it, every record reads, and no repository
//     ever set aside an unreadable text (no "*.corrupt.*" key);
//   - every saved grid is sound: each cell key names a cell, a building or minable stands under its own
//     coordinates, each miner and each barrel's miner is one the miner table knows;
//   - the grid comes back as of its last save: the game started again without input (a short run that ends
//     with its quit save) shows the saved chapter, level and segment and writes back every unit on the cell
//     and with the content the killed store held, SummonCnt and the gold not lower; what the restart adds by
//     itself is explained (barrels counted by SummonCnt, golden deliveries counted by CannonDeliveryCnt);
//     buildings stay, minables keep their cell and can only lose hit points;
//   - no unit is lost or duplicated between two saves: the test reads every commit while the game runs (the
//     journal lets a reader see each whole commit without blocking the writer), and the store at the kill.
//     A miner of level L weighs 2^(L-1), a barrel what it holds. From one commit to the next the mass never
//     falls on one level, since a merge turns two miners of one level into one of the next and nothing else
//     takes a miner away (lost: a unit saved on no cell). And it grows by no more than the summons SummonCnt
//     counted since the run's first commit bring (each a barrel of the summon level the tables give) plus the
//     golden deliveries (duplicated: a unit saved on two cells, or made again by a restart); a chest or a
//     golden barrel that goes may give miners, so the count starts again there. SummonCnt is stored at once
//     and the grid at the next save, so the count runs ahead of the grid, never behind it. SceneUnitCnt
//     itself is never stored: the game recounts it from the saved grid at load.
// Exit code 0 when every check passes; 1 with the failures listed and the seed to replay them.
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
    int topLevel = 1;
    std::map<int, int> cannonExtra;  // what the cannon of each level (TbMortar id = level + 1) adds
    std::vector<int> summonLevels;   // the summon level after n summons (the last row holds on)

    // The mass the summons from the `from`-th to the `to`-th bring at most on level `level`.
    long long SummonedMass(int from, int to, int level) const {
        auto it = cannonExtra.find(level + 1);
        const int extraLevel = it != cannonExtra.end() ? std::max(0, it->second) : 0;
        long long mass = 0;
        for (int n = std::max(0, from); n < to; ++n) {
            const int row = std::min<int>(n, static_cast<int>(summonLevels.size()) - 1);
            mass += 1LL << (std::clamp(summonLevels[row] + extraLevel, 1, topLevel) - 1);
        }
        return mass;
    }
};

Miners LoadMiners(const fs::path& sheets) {
    Miners m;
    for (const auto& row : nlohmann::json::parse(ReadFile(sheets / "Zombie_TbZombieMould.json"))) {
        m.levelOfId[row.at("Id").get<int>()] = row.at("ZombieLevel").get<int>();
        m.levelOfModel[row.at("ZombieModel").get<std::string>()] = row.at("ZombieLevel").get<int>();
    }
    for (const auto& [model, level] : m.levelOfModel) m.topLevel = std::max(m.topLevel, level);
    for (const auto& row : nlohmann::json::parse(ReadFile(sheets / "Zombie_TbZombieSummon.json")))
        m.summonLevels.push_back(row.at("ZombieLevel").get<int>());
    for (const auto& row : nlohmann::json::parse(ReadFile(sheets / "Building_TbMortar.json"))) {
        m.cannonExtra[row.at("Id").get<int>()] = row.at("ZombieLv").get<int>();
        for (const auto& capsule : row.at("CapsuleRewardInfo")) {
            const int cd = capsule.at("CollectCd").get<int>();
            if (m.minDeliveryCd == 0 || cd < m.minDeliveryCd) m.minDeliveryCd = cd;
        }
    }
    if (m.levelOfId.empty() || m.summonLevels.empty() || m.minDeliveryCd <= 0)
        throw std::runtime_error("the miner tables read empty");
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

// The records as the game stores them (the repositories' JSON texts); throws on a text that does not read.
Store ParseStore(const std::string& gridText, const std::string& inGameText,
                 const std::string& currencyText) {
    Store store;
    const auto grid = nlohmann::json::parse(gridText);
    for (const auto& [key, value] : grid.items()) {
        if (value.is_null())
            store.grid[key] = std::nullopt;
        else
            store.grid[key] = ore::RecordFromJson<SceneGridInfo>(value);
    }
    const auto inGame = nlohmann::json::parse(inGameText);
    if (inGame.contains("Main")) store.main = ore::RecordFromJson<ore::InGameData>(inGame.at("Main"));
    const auto currency = nlohmann::json::parse(currencyText);
    if (currency.contains("GoldCoins")) store.gold = std::stod(currency.at("GoldCoins").get<std::string>());
    return store;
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
        store = ParseStore(plat::Prefs::GetString("SceneGridRepo", "{}"),
                           plat::Prefs::GetString("InGameRepo", "{}"),
                           plat::Prefs::GetString("CurrencyRepo", "{}"));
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
// No miner lost from one save to the next: the miners' mass never falls while the run stays on its level.
void CheckNoLoss(const Store& before, const Store& after, const Miners& miners, const std::string& when) {
    if (before.main.CurrentChapter != after.main.CurrentChapter ||
        before.main.CurrentLv != after.main.CurrentLv)
        return;  // a finished mine moves on without its miners
    const long long m0 = Mass(before, miners), m1 = Mass(after, miners);
    if (m1 < m0)
        Fail(when + ": the miners' mass fell from " + std::to_string(m0) + " to " + std::to_string(m1) +
             " (a unit was lost)\n  before:" + DescribeUnits(before) + "\n  after: " + DescribeUnits(after));
    if (after.main.SummonCnt < before.main.SummonCnt)
        Fail(when + ": SummonCnt went back from " + std::to_string(before.main.SummonCnt) + " to " +
             std::to_string(after.main.SummonCnt));
}

// True when something between two saves may have given miners outside the summons: a chest or a golden
// barrel went (its reward can be miners), or the run moved to another level.
bool MayHaveRewarded(const Store& before, const Store& after) {
    if (before.main.CurrentChapter != after.main.CurrentChapter ||
        before.main.CurrentLv != after.main.CurrentLv)
        return true;
    for (const auto& [key, r] : before.grid) {
        if (!r ||
            !(IsGolden(*r) || r->UType == LevelUnitType::Chest || r->UType == LevelUnitType::LevelChest))
            continue;
        auto it = after.grid.find(key);
        if (it == after.grid.end() || !it->second || it->second->UType != r->UType || it->second->IsDestroyed)
            return true;
    }
    return false;
}

// No miner made from nothing since `base`: each summon counted by SummonCnt brings one barrel of the
// summon level, each golden delivery (counted by CannonDeliveryCnt) at most one miner of the top level, and a
// merge keeps the mass; so the mass can grow by no more than that. SummonCnt is stored at once while the grid
// waits for the next save, so the count runs ahead of the grid, never behind it.
void CheckNoDuplicate(const Store& base, const Store& after, const Miners& miners, double seconds,
                      const std::string& when) {
    long long allowed = miners.SummonedMass(base.main.SummonCnt, after.main.SummonCnt, base.main.CurrentLv) +
                        Deliveries(base, after, miners, seconds) * (1LL << (miners.topLevel - 1));
    const long long grown = Mass(after, miners) - Mass(base, miners);
    if (grown > allowed)
        Fail(when + ": the miners' mass grew by " + std::to_string(grown) +
             " with summons and deliveries worth " + std::to_string(allowed) +
             " (a unit was duplicated)\n  before:" + DescribeUnits(base) +
             "\n  after: " + DescribeUnits(after));
}

// Reads the store while the game runs (the journal lets a reader see each commit whole, without blocking the
// writer) and checks every pair of consecutive commits that changed the grid or the counters. A read-write
// connection that never writes and never checkpoints on close, so the store stays as the game leaves it.
class StoreWatcher {
public:
    StoreWatcher(const fs::path& store, const Miners& miners, std::string when)
        : miners_(miners), when_(std::move(when)) {
        if (sqlite3_open_v2(store.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            Fail(when_ + ": the store does not open for reading: " + sqlite3_errmsg(db_));
            Close();
            return;
        }
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db_, 50);
        sqlite3_exec(db_, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(
            db_, "SELECT key, value FROM prefs WHERE key IN ('SceneGridRepo', 'InGameRepo', 'CurrencyRepo')",
            -1, &select_, nullptr);
        Poll();
    }
    ~StoreWatcher() { Close(); }

    void Poll() {
        if (!select_) return;
        std::map<std::string, std::string> texts;
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        while (sqlite3_step(select_) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
            texts[key ? key : ""] = value ? value : "";
        }
        sqlite3_reset(select_);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        const std::string seen = texts["SceneGridRepo"] + "\n" + texts["InGameRepo"];
        if (seen == lastText_) return;
        lastText_ = seen;
        const auto now = Clock::now();
        try {
            Store store = ParseStore(texts.count("SceneGridRepo") ? texts["SceneGridRepo"] : "{}",
                                     texts.count("InGameRepo") ? texts["InGameRepo"] : "{}",
                                     texts.count("CurrencyRepo") ? texts["CurrencyRepo"] : "{}");
            const std::string at = when_ + ", commit " + std::to_string(++commits_);
            CheckGrid(store, miners_, at);
            if (std::getenv("ORE_KILL_VERBOSE"))
                std::printf("%s: SummonCnt %d gold %.0f units %d mass %lld:%s\n", at.c_str(),
                            store.main.SummonCnt, store.gold, UnitCount(store), Mass(store, miners_),
                            DescribeUnits(store).c_str());
            if (last_) {
                CheckNoLoss(*last_, store, miners_, at);
                if (MayHaveRewarded(*last_, store)) base_.reset();
            }
            if (base_)
                CheckNoDuplicate(*base_, store, miners_, Seconds(now - baseAt_), at);
            else
                base_ = store, baseAt_ = now;
            last_ = std::move(store);
            lastAt_ = now;
        } catch (const std::exception& e) {
            Fail(when_ + ": a commit does not read as the game reads it: " + e.what());
        }
    }
    // Closes the connection (before a kill, so the killed store's journal is left as the kill leaves it).
    void Close() {
        sqlite3_finalize(select_);
        select_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
    }
    const std::optional<Store>& Last() const { return last_; }
    const std::optional<Store>& Base() const { return base_; }
    Clock::time_point BaseAt() const { return baseAt_; }
    Clock::time_point LastAt() const { return lastAt_; }
    int Commits() const { return commits_; }

private:
    const Miners& miners_;
    std::string when_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    std::string lastText_;
    std::optional<Store> last_;
    Clock::time_point lastAt_ = Clock::now();
    std::optional<Store> base_;  // the commit the growth is counted from
    Clock::time_point baseAt_ = Clock::now();
    int commits_ = 0;
};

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

int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct KillPlan {
    int afterSaves = -1;          // kill once this many saves have started (-1: let the run end)
    double fraction = 0;          // then wait this part of a save interval
    double firstSaveSeconds = 0;  // the time to the first save (the interval before it)
};

struct RunResult {
    bool killed = false;
    int savesSeen = 0;
    double firstSaveSeconds = 0;
    double seconds = 0;
    int status = 0;
    std::optional<Store> lastCommit;  // the last commit the watcher saw
    std::optional<Store> baseCommit;  // the commit it counted the growth from
    Clock::time_point baseCommitAt;
};

// Follows a growing log: what is new since the last look, whole lines only.
class LogTail {
public:
    explicit LogTail(fs::path path) : path_(std::move(path)) {}
    // Reads what was added: counts the save lines and notes the game's start.
    void Look() {
        std::ifstream in(path_, std::ios::binary);
        if (!in) return;
        in.seekg(static_cast<std::streamoff>(offset_));
        std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        offset_ += chunk.size();
        carry_ += chunk;
        size_t end = carry_.rfind('\n');
        if (end == std::string::npos) return;
        const std::string lines = carry_.substr(0, end + 1);
        carry_.erase(0, end + 1);
        saves_ += CountOf(lines, kSaveLine);
        if (lines.find("orefall starting") != std::string::npos) started_ = true;
    }
    size_t Saves() const { return saves_; }
    bool Started() const { return started_; }

private:
    fs::path path_;
    size_t offset_ = 0;
    std::string carry_;
    size_t saves_ = 0;
    bool started_ = false;
};

// Runs the game over the store in `data`, watching its commits, and kills it as planned. The watcher opens
// the store once the game has (the game's log says "orefall starting" after it opened the store), so the game
// is the first to open what the last kill left.
RunResult Run(const std::vector<std::string>& args, const fs::path& data, const fs::path& log,
              const KillPlan& plan, double patience, const Miners& miners, const std::string& when) {
    RunResult result;
    const auto start = Clock::now();
    const pid_t pid = Start(args, log);
    std::optional<StoreWatcher> watcher;
    LogTail tail(log);
    std::vector<Clock::time_point> saves;
    std::optional<Clock::time_point> killAt;
    while (true) {
        int status = 0;
        const bool ended = ::waitpid(pid, &status, WNOHANG) == pid;
        const auto now = Clock::now();
        tail.Look();
        if (!watcher && tail.Started()) watcher.emplace(data / "prefs.sqlite", miners, when);
        if (watcher) watcher->Poll();
        const size_t n = tail.Saves();
        while (saves.size() < n) saves.push_back(now);
        if (ended) {
            result.status = status;
            // A replay over a mine that has moved on saves less often than the recorded run (the tutorial
            // saves the mine with each step it stores, and it has fewer steps left): a kill planned late in
            // the track may not come. The run then ended as a player quits, and is checked as that.
            if (plan.afterSaves >= 0)
                std::printf("%s: the run ended after %zu saves, before the planned kill\n", when.c_str(), n);
            break;
        }
        if (plan.afterSaves >= 0 && !killAt && static_cast<int>(saves.size()) >= plan.afterSaves) {
            const auto interval = saves.size() >= 2
                                      ? saves.back() - saves[saves.size() - 2]
                                      : std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(plan.firstSaveSeconds));
            killAt = now + std::chrono::duration_cast<Clock::duration>(interval * plan.fraction);
        }
        const bool late = Seconds(now - start) > patience;
        if ((killAt && now >= *killAt) || late) {
            if (watcher) watcher->Close();
            ::kill(pid, SIGKILL);
            result.status = WaitExit(pid);
            result.killed = !late && WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGKILL;
            if (late) Fail(when + ": the run did not get on within " + std::to_string(patience) + " s");
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    result.savesSeen = static_cast<int>(saves.size());
    result.firstSaveSeconds = saves.empty() ? 0 : Seconds(saves.front() - start);
    result.seconds = Seconds(Clock::now() - start);
    if (watcher) {
        result.lastCommit = watcher->Last();
        result.baseCommit = watcher->Base();
        result.baseCommitAt = watcher->BaseAt();
    }
    return result;
}

// The track the kills replay: a session the scripted player recorded, without a drag the recording cut off,
// and with the window losing focus in the middle of each long drag of its second half (and coming back one
// event later): a save on focus loss while the player holds a unit must still hold that unit. Returns the
// last frame.
long MakeTrack(const fs::path& recorded, const fs::path& out) {
    std::vector<nlohmann::json> events;
    {
        std::ifstream in(recorded);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    }
    auto kind = [&](size_t i) { return events[i].at("kind").get<std::string>(); };
    size_t end = events.size();
    for (size_t i = events.size(); i-- > 0;) {
        if (kind(i) == "PointerUp") break;
        if (kind(i) == "PointerDown") end = i;
    }
    events.resize(end);
    if (events.empty()) throw std::runtime_error("the recorded track is empty");
    const long last = events.back().at("frame").get<long>();
    std::vector<size_t> middles;  // the middle move of each long drag in the second half
    for (size_t i = 0; i < events.size(); ++i) {
        if (kind(i) != "PointerDown" || events[i].at("frame").get<long>() < last / 2) continue;
        size_t j = i + 1;
        while (j < events.size() && kind(j) == "PointerMove") ++j;
        if (j < events.size() && kind(j) == "PointerUp" && j - i > 6) middles.push_back((i + j) / 2);
    }
    const std::vector<size_t>& chosen = middles;
    std::ofstream track(out);
    for (size_t i = 0; i < events.size(); ++i) {
        track << events[i].dump() << "\n";
        if (std::find(chosen.begin(), chosen.end(), i) == chosen.end()) continue;
        track << nlohmann::json{{"frame", events[i].at("frame")}, {"kind", "FocusLost"}}.dump() << "\n";
        track << nlohmann::json{{"frame", events[i + 1].at("frame")}, {"kind", "FocusGained"}}.dump() << "\n";
    }
    std::printf("the track loses focus in the middle of %zu drags\n", chosen.size());
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game, player, sheets, work;
    int kills = 8;
    long recordFrames = 7200;
    std::optional<unsigned> seed;
    if (const char* env = std::getenv("ORE_KILL_SEED"))
        seed = static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--game")
            game = v;
        else if (a == "--player")
            player = v;
        else if (a == "--sheets")
            sheets = v;
        else if (a == "--work")
            work = v;
        else if (a == "--kills")
            kills = std::atoi(v.c_str());
        else if (a == "--record-frames")
            recordFrames = std::atol(v.c_str());
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (game.empty() || player.empty() || sheets.empty() || work.empty() || kills < 1 || recordFrames < 600) {
        std::fprintf(stderr,
                     "usage: e2e_kill_track --game ORE --player ORE_PLAYER --sheets DIR --work DIR "
                     "[--kills N] [--record-frames N] [--seed S]\n");
        return 2;
    }
    if (!seed) seed = static_cast<unsigned>(std::random_device{}());
    std::printf("kill_track: seed %u (replay with ORE_KILL_SEED=%u)\n", *seed, *seed);
    std::mt19937 rng(*seed);

    const Miners miners = LoadMiners(sheets);
    const fs::path root = work, fresh = root / "fresh", data = root / "data", scratch = root / "scratch";
    fs::remove_all(root);
    fs::create_directories(fresh);

    // The scripted player plays a fresh mine and records what it does (0: a clean run; 4: it logged an error
    // line, as it does on a machine without the game server). It runs no errands on the hub: the wheel's
    // prizes bring miners that neither a summon nor a delivery accounts for.
    const int recorded = ExitCode(WaitExit(Start(
        {player, "--no-errands", "--frames", std::to_string(recordFrames), "--stuck-seconds", "6000",
         "--data-dir", (root / "record").string(), "--record-input", (root / "recorded.jsonl").string()},
        root / "record.log")));
    if (recorded != 0 && recorded != 4) {
        Fail("the scripted player failed with " + std::to_string(recorded) + " (" +
             (root / "record.log").string() + ")");
        return 1;
    }
    const fs::path track = root / "track.jsonl";
    const long frames = MakeTrack(root / "recorded.jsonl", track) + 120;
    const std::vector<std::string> play = {
        game,         "--headless",  "--frames",     std::to_string(frames),
        "--data-dir", data.string(), "--play-input", track.string()};
    const std::vector<std::string> restart = {
        game, "--headless", "--frames", std::to_string(kRestartFrames), "--data-dir", data.string()};
    auto startFresh = [&] {
        fs::remove_all(data);
        fs::copy(fresh, data, fs::copy_options::recursive);
    };

    // A fresh mine's first save (every chain of kills starts from a copy of it), then the whole track once
    // without a kill: the track must play the mine (summons that land as miners), and this run tells how many
    // saves a run of the track makes and how long it takes on this machine.
    std::vector<std::string> first = restart;
    first.back() = fresh.string();
    if (int rc = ExitCode(WaitExit(Start(first, root / "fresh.log"))); rc != 0) {
        Fail("the fresh start failed with " + std::to_string(rc) + " (" + (root / "fresh.log").string() +
             ")");
        return 1;
    }
    const auto freshStore = ReadStore(fresh, scratch, "the fresh start");
    if (!freshStore) return 1;
    startFresh();
    const RunResult full = Run(play, data, root / "full.log", KillPlan{}, 600, miners, "the track's run");
    if (ExitCode(full.status) != 0) {
        Fail("the track's run failed with " + std::to_string(ExitCode(full.status)) + " (" +
             (root / "full.log").string() + ")");
        return 1;
    }
    const auto played = ReadStore(data, scratch, "the track's run");
    if (!played) return 1;
    CheckGrid(*played, miners, "the track's run");
    std::printf("the track's run: %.2f s, %d saves, %d units (mass %lld), SummonCnt %d\n", full.seconds,
                full.savesSeen, UnitCount(*played), Mass(*played, miners), played->main.SummonCnt);
    if (played->main.SummonCnt <= freshStore->main.SummonCnt + 2 ||
        Mass(*played, miners) <= Mass(*freshStore, miners) + 2 || full.savesSeen < 4) {
        Fail(
            "the track does not play the mine (fewer than three summons landed as miners, or fewer than 4 "
            "saves)");
        return 1;
    }

    int killed = 0;
    for (int round = 1; round <= kills; ++round) {
        // Chains of two kills: the first over a fresh mine the track changes most, the second over what the
        // first left (the track replayed over a mine and a tutorial that have moved on).
        if (round % 2 == 1) startFresh();
        // Any save but the quit save at the end, and a kill before the first save now and then.
        KillPlan plan;
        plan.afterSaves = std::uniform_int_distribution<int>(0, full.savesSeen - 2)(rng);
        plan.fraction = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        plan.firstSaveSeconds = full.firstSaveSeconds;
        const std::string when = "round " + std::to_string(round) + " (kill after save " +
                                 std::to_string(plan.afterSaves) + " + " +
                                 std::to_string(plan.fraction).substr(0, 4) + " of an interval)";
        const fs::path log = root / ("round-" + std::to_string(round) + ".log");
        const RunResult run = Run(play, data, log, plan, 10 * full.seconds + 30, miners, when);
        if (run.killed) ++killed;
        auto atKill = ReadStore(data, scratch, when);
        if (!atKill) break;
        CheckGrid(*atKill, miners, when);
        if (run.lastCommit) CheckNoLoss(*run.lastCommit, *atKill, miners, when + ", at the kill");
        if (run.baseCommit && run.lastCommit && !MayHaveRewarded(*run.lastCommit, *atKill))
            CheckNoDuplicate(*run.baseCommit, *atKill, miners, Seconds(Clock::now() - run.baseCommitAt),
                             when + ", at the kill");

        // The game starts again on the killed store and says goodbye with a save of what it shows.
        const fs::path backLog = root / ("restart-" + std::to_string(round) + ".log");
        const RunResult back =
            Run(restart, data, backLog, KillPlan{}, 10 * full.seconds + 30, miners, when + ", restarted");
        if (ExitCode(back.status) != 0) {
            Fail(when + ": the restart failed with " + std::to_string(ExitCode(back.status)) + " (" +
                 backLog.string() + ")");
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
        if (back.savesSeen == 0) Fail(when + ": the restart never saved (" + backLog.string() + ")");
        auto backStore = ReadStore(data, scratch, when + ", restarted");
        if (!backStore) break;
        CheckGrid(*backStore, miners, when + ", restarted");
        CheckRestart(*atKill, *backStore, miners, back.seconds, when);
        std::printf(
            "%s: %s after %.2f s and %d saves (%s); %d units (mass %lld), SummonCnt %d; the restart "
            "holds %d units\n",
            when.c_str(), run.killed ? "killed" : "not killed", run.seconds, run.savesSeen, log.c_str(),
            UnitCount(*atKill), Mass(*atKill, miners), atKill->main.SummonCnt, UnitCount(*backStore));
    }
    if (killed * 2 < kills) Fail("fewer than half the runs were killed: " + std::to_string(killed));
    fs::remove_all(scratch);
    if (!g_failures.empty()) {
        std::fprintf(stderr, "%zu failures; replay with ORE_KILL_SEED=%u (logs in %s)\n", g_failures.size(),
                     *seed, root.c_str());
        return 1;
    }
    std::printf("kill_track: %d kills, all rounds passed\n", killed);
    return 0;
}
