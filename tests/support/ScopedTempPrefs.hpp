#pragma once
// For tests: opens the preferences store in a new folder under the system's temporary folder for the life of
// the object, then closes it and removes the folder. Reopen() closes and opens the same file again, as a
// restart of the program would.
#include <string>

namespace plat {

class ScopedTempPrefs {
public:
    ScopedTempPrefs();
    ~ScopedTempPrefs();
    ScopedTempPrefs(const ScopedTempPrefs&) = delete;
    ScopedTempPrefs& operator=(const ScopedTempPrefs&) = delete;

    void Reopen();
    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

}  // namespace plat
