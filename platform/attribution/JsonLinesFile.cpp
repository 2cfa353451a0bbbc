/*
 * Appends one record per call, opening and closing the file each time so that no handle is held
 * between records.
 */
#include "platform/attribution/JsonLinesFile.hpp"

#include <cstdio>
#include <filesystem>

#include "platform/core/Log.hpp"

namespace plat {

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) noexcept {
    try {
        std::error_code ec;
        const auto parent = std::filesystem::path(path_).parent_path();
        // A failure here is not checked, because opening the file below then fails and is
        // reported.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced where the default
        // handler would throw.
        const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::FILE* file = std::fopen(path_.c_str(), "ab");
        bool written = false;
        if (file) {
            written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
            // Closing flushes buffered bytes, so its failure also means the line was not written.
            written = std::fclose(file) == 0 && written;
        }
        if (written) return true;
        if (!reported_) {
            reported_ = true;
            Log::Error("cannot write event records to {}", path_);
        }
    } catch (...) {
        // Out of memory or a logging failure: the record is lost, play goes on.
    }
    return false;
}

}  // namespace plat
