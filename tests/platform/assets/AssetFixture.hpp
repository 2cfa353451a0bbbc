/*
 * Supplies asset tests with files on disk and with static asset state that is reset around them.
 * Both helpers clean up in their destructors, so this also happens when a test leaves early. The
 * package writer only creates files; pointing the asset system at the folder is left to the test.
 */
#pragma once
// Test helpers: a temporary folder with files written by relative path, and a manager reset around each test.
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/ContentPaths.hpp"
#include "platform/assets/Resources.hpp"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace ore::test {

class AssetTempDir {
public:
    explicit AssetTempDir(const std::string& tag = "assets") {
        static std::atomic<int> counter{0};
        // Process id and counter keep test processes and several folders within one process apart.
        // For example, process 4242 gets "ore-assets-4242-0" and then "ore-assets-4242-1".
        path_ = std::filesystem::temp_directory_path() /
                ("ore-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder from an earlier run may have this name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~AssetTempDir() {
        // With an error code a failed removal is ignored, where an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    AssetTempDir(const AssetTempDir&) = delete;
    AssetTempDir& operator=(const AssetTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

    // Writes a file (creating its folders) and returns its path.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        auto path = path_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Read(const std::string& relative) const {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

// Resets the manager, the resource index and the content paths before and after a test.
struct AssetSystemReset {
    AssetSystemReset() { Reset(); }
    ~AssetSystemReset() { Reset(); }
    static void Reset() {
        plat::AssetPackages::ResetForTests();
        plat::Resources::ResetForTests();
        plat::ContentPaths::ResetForTests();
    }
};

// A small package folder with one asset of every kind.
inline void WriteFixturePackage(const AssetTempDir& dir, const std::string& root = "") {
    // The root is prepended as it is, so a subfolder needs its trailing slash, as in "pkg/".
    auto p = [&](const std::string& rel) { return root + rel; };
    dir.Write(p("Assets/Game/Sheets/Config_TbItem.json"),
              R"([{"Id":1,"Name":"gold"},{"Id":2,"Name":"gem"}])");
    dir.Write(p("Assets/Game/Sheets/Config_TbLevel.json"), R"([{"Id":1}])");
    dir.Write(p("Assets/Game/Configs/NetworkConfig.asset"), R"({"$type":"NetworkConfig","Env":0})");
    dir.Write(p("Assets/Game/GUI/HomeView.template"), R"({"name":"HomeView","children":[]})");
    dir.Write(p("Assets/Game/Scenes/Game.scene"), R"({"name":"Game","objects":[]})");
    dir.Write(p("Assets/Game/Atlas/IconAtlas.atlas.json"),
              R"({"sprites":{"gold":{"x":0,"y":0,"w":16,"h":16},"gem":{"x":16,"y":0,"w":16,"h":8}}})");
    dir.Write(p("Assets/Game/Atlas/IconAtlas.png"), std::string("\x89PNG\r\n\x1a\n-pixels", 15));
    dir.Write(p("Assets/Game/Arts/Logo.png"), std::string("\x89PNG\r\n\x1a\n-logo", 13));
    dir.Write(p("Assets/Game/Text/Readme.txt"), "hello");
    // The length is explicit because the first byte is zero, where a plain C string would end and
    // leave the file empty.
    dir.Write(p("Assets/Game/Data/blob.bin"), std::string("\x00\x01\x02\xff", 4));
    dir.Write(
        p("aliases.json"),
        R"({"HomeView":"Assets/Game/GUI/HomeView.template","Settings":"Assets/Game/Configs/NetworkConfig"})");
}

}  // namespace ore::test
