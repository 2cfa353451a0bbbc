#pragma once
// An append-only file of JSON lines (one object per line), for event records a maintainer reads afterwards.
// Append never throws: a file that cannot be opened or written is reported once as an error line and the
// record is dropped, so whoever records an event goes on. The folder is created on first use. Main thread
// only.
#include <nlohmann/json.hpp>

#include <string>

namespace plat {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string path) : path_(std::move(path)) {}

    // True when the line was written.
    bool Append(const nlohmann::ordered_json& record) noexcept;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool reported_ = false;
};

}  // namespace plat
