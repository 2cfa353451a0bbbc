#pragma once
// The player's preferences store: text and integer values by key, kept in one SQLite file (WAL journal) under
// the data folder. Writes made during a frame are committed together at the end of the frame, and at once on
// focus loss, pause and quit (or an explicit Save). A crash loses at most the current frame's writes.
// Main thread only. Open() must succeed before the first read; a store that cannot be opened is a start-up
// error (PrefsError naming the path).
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
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the writes made so far (also run at the end of every frame and on focus loss, pause and quit).
    static void Save();
};

}  // namespace plat
