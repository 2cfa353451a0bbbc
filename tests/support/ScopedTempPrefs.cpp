/*
 * Makes a fresh folder with mkdtemp, opens the process-wide Prefs store on a file in it, and on
 * destruction closes that store only if it is still the one open.
 */
#include "tests/support/ScopedTempPrefs.hpp"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/prefs/Prefs.hpp"

namespace plat {

ScopedTempPrefs::ScopedTempPrefs() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orefall-prefs-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards pattern holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) throw PrefsError("Cannot make a temporary folder for the store");
    folder_ = pattern;
    path_ = folder_ + "/prefs.db";
    Prefs::Open(path_);
}

ScopedTempPrefs::~ScopedTempPrefs() {
    if (Prefs::IsOpen() && Prefs::Path() == path_) Prefs::Close();
    std::error_code ec;
    // The error_code form reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(folder_, ec);
}

void ScopedTempPrefs::Reopen() {
    Prefs::Close();
    Prefs::Open(path_);
}

}  // namespace plat
