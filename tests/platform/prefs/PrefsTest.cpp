/*
 * Runs the Prefs store against real files in a temporary folder, checking what a caller reads
 * back, what has reached the file and what a reopened store still holds. Setters and deletes queue
 * changes in memory; Save or Close commits them, and CommittedText looks at the file through a
 * second connection to tell the two states apart. Prefs is reached through static calls, so the
 * tests share one store per process and must close it before the next one opens its own. Several
 * tests edit, damage, lock or limit the file from outside to see how opening and committing fail.
 */
#include "platform/prefs/Prefs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.hpp"
#include "tests/platform/prefs/CommittedText.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

namespace fs = std::filesystem;
using plat::Prefs;
using plat::PrefsError;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X's in place, so the template has to be a writable array, not a pointer
    // to a literal. The database file is not created here; its path is only chosen.
    void SetUp() override {
        char tmpl[] = "/tmp/prefs-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
    }
    // The store is closed before its folder is removed, because Close still commits pending writes
    // to the file. Some tests end with the store already closed, so Close has to accept that.
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(dir_);
    }

    // Binary mode keeps the bytes exact for before-and-after comparisons. A file that cannot be
    // opened reads as an empty string.
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteFile(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }

    // Hides the free function of the same name, hence the leading :: to reach it. It reads path_
    // only, so it does not follow a store opened elsewhere.
    std::optional<std::string> CommittedText(const std::string& key) const {
        return ::CommittedText(path_, key);
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
    Prefs::Open(path_);
    Prefs::SetString("CommonRepo", "{\"Version\":\"1.0\",\"名字\":\"矿工\"}");
    Prefs::SetInt("SettingsSoundOn", 1);
    Prefs::SetInt("Negative", -7);
    Prefs::SetString("Gone", "x");
    Prefs::Save();
    // "Gone" is already committed, so this delete has to remove a row from the file at Close, not
    // just cancel a pending write.
    Prefs::DeleteKey("Gone");
    Prefs::SetString("Empty", "");
    Prefs::Close();  // commits what is pending
    EXPECT_FALSE(Prefs::IsOpen());

    Prefs::Open(path_);
    EXPECT_EQ(Prefs::GetString("CommonRepo"), "{\"Version\":\"1.0\",\"名字\":\"矿工\"}");
    EXPECT_EQ(Prefs::GetInt("SettingsSoundOn"), 1);
    EXPECT_EQ(Prefs::GetInt("Negative"), -7);
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    EXPECT_TRUE(Prefs::HasKey("Empty"));
    // An empty string is a stored value, not an absent key, so the default must not replace it.
    EXPECT_EQ(Prefs::GetString("Empty", "default"), "");
    // A key holds one kind: the other kind's getter gives its default.
    EXPECT_EQ(Prefs::GetInt("CommonRepo", 42), 42);
    EXPECT_EQ(Prefs::GetString("SettingsSoundOn", "none"), "none");
    EXPECT_EQ(Prefs::GetString("Missing", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("Missing", 5), 5);
    // Replacing a value by the other kind.
    Prefs::SetString("SettingsSoundOn", "on");
    Prefs::Close();
    Prefs::Open(path_);
    EXPECT_EQ(Prefs::GetString("SettingsSoundOn"), "on");
    EXPECT_EQ(Prefs::GetInt("SettingsSoundOn", -1), -1);
}

TEST_F(PrefsTest, PendingWritesAreReadBackAndCommittedTogetherOnSave) {
    Prefs::Open(path_);
    Prefs::SetString("A", "1");
    Prefs::Save();
    EXPECT_FALSE(Prefs::HasPendingWrites());

    // Four operations on two keys: A goes from 2 to deleted to 3, and the last one has to win both
    // in reads and in the commit.
    Prefs::SetString("A", "2");
    Prefs::SetString("B", "new");
    Prefs::DeleteKey("A");
    Prefs::SetString("A", "3");
    EXPECT_TRUE(Prefs::HasPendingWrites());
    EXPECT_EQ(Prefs::GetString("A"), "3");
    EXPECT_EQ(Prefs::GetString("B"), "new");
    // Not in the file yet.
    EXPECT_EQ(CommittedText("A"), "1");
    EXPECT_EQ(CommittedText("B"), std::nullopt);

    Prefs::Save();
    EXPECT_FALSE(Prefs::HasPendingWrites());
    EXPECT_EQ(CommittedText("A"), "3");
    EXPECT_EQ(CommittedText("B"), "new");

    // Setting a value the store already holds leaves nothing to commit.
    Prefs::SetString("A", "3");
    EXPECT_FALSE(Prefs::HasPendingWrites());
}

TEST_F(PrefsTest, DeleteAllClearsCommittedAndPendingValues) {
    Prefs::Open(path_);
    Prefs::SetString("A", "1");
    Prefs::SetInt("B", 2);
    Prefs::Save();
    Prefs::SetString("C", "pending");
    // A and B are in the file and C is only pending. D is set afterwards and must survive, so the
    // commit has to apply the clearing before the later write.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("A"));
    EXPECT_FALSE(Prefs::HasKey("C"));
    Prefs::SetInt("D", 4);
    Prefs::Close();
    Prefs::Open(path_);
    EXPECT_FALSE(Prefs::HasKey("A"));
    EXPECT_FALSE(Prefs::HasKey("B"));
    EXPECT_FALSE(Prefs::HasKey("C"));
    EXPECT_EQ(Prefs::GetInt("D"), 4);
}

TEST_F(PrefsTest, CreatesMissingFoldersAndAcceptsAnEmptyFile) {
    // Both "a" and "b" are missing, so Open has to create more than one folder level.
    std::string nested = (dir_ / "a" / "b" / "prefs.db").string();
    Prefs::Open(nested);
    Prefs::SetInt("X", 1);
    Prefs::Close();
    Prefs::Open(nested);
    EXPECT_EQ(Prefs::GetInt("X"), 1);
    Prefs::Close();

    // A zero-length file holds nothing to lose: it becomes a new store.
    WriteFile(path_, "");
    Prefs::Open(path_);
    Prefs::SetString("Y", "y");
    Prefs::Close();
    Prefs::Open(path_);
    EXPECT_EQ(Prefs::GetString("Y"), "y");
}

TEST_F(PrefsTest, RefusesWhatIsNotAStoreNamingThePathAndLeavesItUntouched) {
    // A database of another program.
    fs::path foreign = dir_ / "foreign.db";
    {
        sqlite3* db = nullptr;
        sqlite3_open(foreign.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES('keep me');", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    fs::path text = dir_ / "text.db";
    WriteFile(text, "this is a player's note, not a database\n");
    fs::path shortGarbage = dir_ / "short.db";
    WriteFile(shortGarbage, "xy");
    fs::path folder = dir_ / "folder.db";
    fs::create_directory(folder);
    fs::path underFile = text / "prefs.db";  // a file stands where a folder should be

    // Five refusals: a valid database with a foreign table, two files that are not databases, a
    // folder, and a path that runs through a file. Each must throw, name the path and leave the
    // store closed.
    for (const fs::path& p : {foreign, text, shortGarbage, folder, underFile}) {
        SCOPED_TRACE(p.string());
        // The folder and the path under a file have no bytes to compare, so for them the content
        // check below is skipped.
        std::string before = fs::is_regular_file(p) ? ReadFile(p) : "";
        try {
            Prefs::Open(p.string());
            ADD_FAILURE() << "opened";
        } catch (const PrefsError& e) {
            EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
        }
        EXPECT_FALSE(Prefs::IsOpen());
        if (fs::is_regular_file(p)) {
            EXPECT_EQ(ReadFile(p), before);
        }
        // A leftover -wal file would show that the refused file had been switched to write-ahead
        // logging before it was checked.
        EXPECT_FALSE(fs::exists(p.string() + "-wal"));
    }
    EXPECT_EQ(ReadFile(text), "this is a player's note, not a database\n");
    EXPECT_THROW(Prefs::GetString("A"), std::logic_error);
}

TEST_F(PrefsTest, RefusesAStoreThatLostItsTable) {
    Prefs::Open(path_);
    Prefs::SetInt("A", 1);
    Prefs::Close();
    {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        // The file stays a valid SQLite database that Prefs once created; only its table is gone.
        // Open must refuse it rather than quietly start again with an empty one.
        sqlite3_exec(db, "DROP TABLE prefs;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_THROW(Prefs::Open(path_), PrefsError);
    EXPECT_FALSE(Prefs::IsOpen());
}

TEST_F(PrefsTest, RefusesADamagedStoreAndLeavesItForRecovery) {
    Prefs::Open(path_);
    // 200 values of 100 characters are over 20,000 bytes, enough to spread the table over several
    // 4096-byte pages. The first page is left intact below, so the file still begins like a good
    // store and the damage shows only when later pages are read.
    for (int i = 0; i < 200; ++i) Prefs::SetString("Key" + std::to_string(i), std::string(100, 'v'));
    Prefs::Close();
    std::string bytes = ReadFile(path_);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Scribble over the header of every page after the first: the table's pages no longer parse.
    for (size_t page = 4096; page < bytes.size(); page += 4096) {
        for (size_t i = page; i < page + 16; ++i) bytes[i] = '\x5a';
    }
    WriteFile(path_, bytes);
    try {
        Prefs::Open(path_);
        ADD_FAILURE() << "opened";
    } catch (const PrefsError& e) {
        EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Prefs::IsOpen());
    // The refused file must be byte for byte the damaged one, with no repair or reset attempted on
    // it.
    EXPECT_EQ(ReadFile(path_), bytes);
}

TEST_F(PrefsTest, AFailedCommitIsLoggedAndKeepsTheWritesForTheNextSave) {
    Prefs::Open(path_);
    Prefs::SetString("A", "1");
    Prefs::Save();

    // Another connection holds the write lock, so the commit cannot happen.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write. A plain BEGIN
    // would leave the store free to commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    plat::LogCapture log;
    Prefs::SetString("A", "2");
    // Save reports the failure through the log and does not throw; the pending value stays
    // readable and is retried by the Save after the lock is released.
    Prefs::Save();
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, path_));
    EXPECT_TRUE(Prefs::HasPendingWrites());
    EXPECT_EQ(Prefs::GetString("A"), "2");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    Prefs::Save();
    EXPECT_FALSE(Prefs::HasPendingWrites());
    EXPECT_EQ(CommittedText("A"), "2");
}

// Files that cannot grow (as on a full disk): the commit fails, SQLite has rolled the transaction back
// itself, and the log names SQLite's reason ("disk I/O error" here, "database or disk is full" on a full
// disk), not the failure of a second rollback; the writes wait and go in once there is room again.
TEST_F(PrefsTest, ACommitOnAFullDiskNamesTheReasonAndGoesInOnceThereIsRoom) {
    Prefs::Open(path_);
    Prefs::SetString("A", "1");
    Prefs::Save();
    // The files may not grow any further: the journal's next frames cannot be written.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The limit applies to each file separately, so the larger of the two sizes is used. The -wal
    // file has to exist here, which it does while the store is open after a commit; file_size
    // throws on a missing file.
    const auto size = std::max(fs::file_size(path_), fs::file_size(path_ + "-wal"));
    // Writing past the limit raises SIGXFSZ, which by default kills the process. Ignored, it lets
    // the write fail with an error that SQLite can report.
    auto* previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    full.rlim_cur = static_cast<rlim_t>(size);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    plat::LogCapture log;
    // 256 KiB is far more than the files hold so far, so this commit cannot fit under the limit.
    Prefs::SetString("A", std::string(256 * 1024, 'x'));
    Prefs::SetString("B", "2");
    Prefs::Save();
    // Restored before the checks, so that the limit does not also hit files written by the test
    // run. Only the soft limit was lowered, so raising it again needs no privilege.
    setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "Could not commit 2 write(s)")) << log.Entries().size();
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, "disk"));
    EXPECT_FALSE(log.Contains("cannot rollback"));
    EXPECT_TRUE(Prefs::HasPendingWrites());
    EXPECT_EQ(CommittedText("A"), "1");

    Prefs::Save();
    EXPECT_FALSE(Prefs::HasPendingWrites());
    // A missing key becomes an empty string, so it fails the size check instead of dereferencing
    // an empty optional.
    EXPECT_EQ(CommittedText("A").value_or("").size(), 256u * 1024);
    EXPECT_EQ(CommittedText("B"), "2");
}

// A process killed in the middle of its writes leaves a sound store holding every commit it finished, and
// each commit whole: the values written together in one frame are found together.
TEST_F(PrefsTest, AKilledProcessKeepsEveryFinishedCommitWhole) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The store is not open at the fork, which matters because an SQLite connection must not be
    // carried into a child process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        plat::Log::SetTerminalEnabled(false);
        try {
            Prefs::Open(path_);
            for (int frame = 1;; ++frame) {
                // One frame's writes: a counter and a block of values that must agree with it.
                Prefs::SetInt("Frame", frame);
                // In frame 27, for example, each block is 200 times 'b' (27 % 26 = 1) followed by
                // "27", so a block from another frame can be told apart.
                for (int k = 0; k < 20; ++k) {
                    Prefs::SetString("Block" + std::to_string(k),
                                     std::string(200, 'a' + frame % 26) + std::to_string(frame));
                }
                Prefs::Save();
                // The number is sent only after Save returns, so each frame the parent reads has
                // been committed. _exit leaves without running the parent's test cleanup in the
                // child.
                if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(3);
            }
        } catch (...) {
            _exit(2);
        }
    }
    // With its own copy of the write end open, the parent would never see end of file if the child
    // died early, and the read loop would hang.
    close(fds[1]);
    int committed = 0;
    int frame = 0;
    while (committed < 300 && read(fds[0], &frame, sizeof frame) == sizeof frame) committed = frame;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    // A child that ended by itself gives 2 for an exception or 3 for a failed pipe write.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
    ASSERT_GE(committed, 300);

    Prefs::Open(path_);  // runs the integrity check
    int stored = Prefs::GetInt("Frame");
    // The child keeps committing between the last read and the kill, so the file may be ahead of
    // the last number read but not behind it. The blocks are therefore compared with the stored
    // frame.
    EXPECT_GE(stored, committed);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(Prefs::GetString("Block" + std::to_string(k)),
                  std::string(200, 'a' + stored % 26) + std::to_string(stored));
    }
}

}  // namespace

namespace {

// The inner scope ends the helper's life, so the checks after it see what its destructor did: the
// store closed and the whole folder gone, not just the file.
TEST(ScopedTempPrefsTest, GivesAFreshStoreThatSurvivesReopenAndIsRemovedAfterwards) {
    std::string path;
    {
        plat::ScopedTempPrefs prefs;
        path = prefs.Path();
        EXPECT_TRUE(Prefs::IsOpen());
        EXPECT_FALSE(Prefs::HasKey("A"));
        Prefs::SetInt("A", 3);
        prefs.Reopen();
        EXPECT_EQ(Prefs::GetInt("A"), 3);
    }
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path()));
}

}  // namespace

TEST_F(PrefsTest, AValueOfAnotherKindIsKeptAsFoundUntilTheKeyIsWritten) {
    Prefs::Open(path_);
    Prefs::SetString("Text", "t");
    Prefs::SetInt("Int", 5);
    Prefs::Close();
    {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        // Values that neither setter produces are put in while the store is closed. 4294967297 is
        // 2^32 + 1, which would turn into 1 if cut to 32 bits, and x'7B7D' is the bytes of "{}"
        // stored as a blob.
        sqlite3_exec(db,
                     "INSERT INTO prefs VALUES('Real', 3.5); INSERT INTO prefs VALUES('Wide', 4294967297);"
                     "INSERT INTO prefs VALUES('Bytes', x'7B7D');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    Prefs::Open(path_);
    EXPECT_TRUE(Prefs::HoldsString("Text"));
    EXPECT_FALSE(Prefs::HoldsString("Int"));
    EXPECT_EQ(Prefs::GetAnyAsText("Int"), "5");
    EXPECT_EQ(Prefs::GetAnyAsText("Missing"), std::nullopt);
    for (const auto& [key, text] : {std::pair{"Real", "3.5"}, {"Wide", "4294967297"}, {"Bytes", "{}"}}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Prefs::HasKey(key));  // not dropped in silence: its owner decides
        EXPECT_FALSE(Prefs::HoldsString(key));
        EXPECT_EQ(Prefs::GetString(key, "default"), "default");
        // Wide must give the default here, not a truncated 1.
        EXPECT_EQ(Prefs::GetInt(key, -1), -1);
        EXPECT_EQ(Prefs::GetAnyAsText(key), text);
    }
    // Writing replaces the real number with text. Wide is not written, so it has to come through
    // the same commit and reopen unchanged.
    Prefs::SetString("Real", "now text");
    Prefs::Close();
    Prefs::Open(path_);
    EXPECT_EQ(Prefs::GetString("Real"), "now text");
    EXPECT_EQ(Prefs::GetAnyAsText("Wide"), "4294967297");
}
