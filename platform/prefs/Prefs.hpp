#pragma once
// The player's preferences store: text and integer values by key, kept in one SQLite file (WAL journal) under
// the data folder. Writes made during a frame are committed together at the end of the frame, and at once on
// focus loss, pause and quit (or an explicit Save). A crash loses at most the current frame's writes.
// Main thread only. Open() must succeed before the first read; a store that cannot be opened is a start-up
// error (PrefsError naming the path).
//
// Reads are served from memory and see every write made so far, committed or not. A key holds either a text
// or an integer: GetString of an integer key (and GetInt of a text key) gives the default, HasKey is true for
// both. A value of another kind found in the file (a real number, bytes, a wider integer, written by
// something else) is kept as it is, with a warning: HasKey is true, GetString and GetInt give the default,
// GetAnyAsText gives SQLite's text of it; the next write of the key replaces it.
//
// Durability: every Save is one SQLite transaction, so a killed process keeps exactly the commits made before
// it died and never a half-written one. The journal runs with synchronous=NORMAL: a commit is safe from a
// process crash at once, and reaches the disk itself at the next checkpoint. SaveDurable (focus loss, pause,
// quit, Close) also checkpoints, so what the player did before leaving survives a power loss as well; doing
// that on every frame would put an fsync into the frame.
//
// Open refuses, with PrefsError naming the path, a path it cannot open (a folder, no permission) and a file
// that is not one of our stores (not a database, or another program's database); such a file is left
// untouched.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plat {

class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Prefs {
public:
    // Opens (creating when missing) the store file; closes any store open before.
    static void Open(const std::string& path);
    // Commits pending writes and closes the store.
    static void Close();
    static bool IsOpen();
    static const std::string& Path();

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    // True when the key holds a text.
    static bool HoldsString(std::string_view key);
    // What the key holds, as text (an integer as its decimal digits); nullopt when the key is absent.
    static std::optional<std::string> GetAnyAsText(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the writes made so far (also run at the end of every frame and on focus loss, pause and quit).
    // A commit that fails (disk full, the file taken away) is logged and its writes stay pending for the
    // next.
    static void Save();
    // Save, then checkpoint the journal into the store file so the commit survives a power loss.
    static void SaveDurable();
    // True while writes wait for the next commit.
    static bool HasPendingWrites();
};

}  // namespace plat
