/*
 * Joins slash-separated paths, creates folders, and saves, loads and deletes files. Failures of
 * file operations are logged, and saving and loading also return false, whereas CombinePath
 * throws. Raw reading and writing is left to the plat helpers, and both path functions build on
 * Split.
 */
#include "framework/utils/FileUtils.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/core/Files.hpp"
#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

namespace ore {
namespace {

// Empty parts are kept, so "/a" gives "" and "a"; the leading empty part lets callers rebuild an
// absolute path.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find('/', start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

void LogFailure(const std::string& message) {
    plat::Log::Error("Can't create local resource" + message);
}

}  // namespace

std::string FileUtils::CombinePath(std::string_view path1, std::string_view path2) {
    std::vector<std::string> parts = Split(path1);
    for (std::string& part : Split(path2)) {
        // Removes the last part collected so far: "a/b" with "../c" gives "a/c", and "a" with
        // "../.." throws. Dots inside path1 are left as they are.
        if (part == "..") {
            if (parts.empty()) throw std::out_of_range("CombinePath: too many \"..\" parts");
            parts.pop_back();
        } else if (part != ".") {
            parts.push_back(std::move(part));
        }
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        // No slash is added after an existing one, so "a/" with "b" gives "a/b".
        if (i > 0 && (out.empty() || out.back() != '/')) out += '/';
        out += parts[i];
    }
    return out;
}

void FileUtils::CreatePath(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    std::vector<std::string> parts = Split(text);
    std::string prefix;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The prefix grows by one level per round, so a parent is handled before its child, as
        // create_directory makes a single level only.
        prefix += parts[i];
        if (i + 1 < parts.size()) prefix += '/';
        if (prefix.empty() || prefix == "/") continue;
        fs::path p(prefix);
        // Only the last part can be skipped, since earlier prefixes end in '/' and have no
        // filename. "save/v1.2/a.dat" creates save and save/v1.2, but not a.dat.
        if (p.has_extension() && p.has_filename()) continue;  // a file name, not a folder
        std::error_code ec;
        if (!fs::exists(p, ec)) fs::create_directory(p, ec);
        if (ec) LogFailure(ec.message());
    }
}

bool FileUtils::SaveDataToFile(const std::string& path, const Bytes& buffer) {
    // The folder must be there already: saving never creates one.
    const fs::path target(path);
    std::error_code ec;
    // A bare file name has no parent path and skips this check.
    if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec)) {
        LogFailure(std::strerror(ENOENT));
        return false;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    if (!plat::WriteFileAtomically(path, bytes)) {
        LogFailure("cannot write " + path);
        return false;
    }
    return true;
}

void FileUtils::DeleteToFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        fs::remove(path, ec);
        if (ec) LogFailure(ec.message());
        CreatePath(path);
    }
}

bool FileUtils::GetDataToFile(const std::string& path, Bytes& buffer) {
    std::error_code ec;
    // A missing file is an ordinary answer and is not logged, unlike one that exists but cannot be
    // read. In both cases buffer keeps its old content.
    if (!fs::is_regular_file(path, ec)) return false;
    const auto data = plat::ReadFileBytes(path);
    if (!data) {
        LogFailure("cannot read " + path);
        return false;
    }
    buffer.assign(data->begin(), data->end());
    return true;
}

}  // namespace ore
