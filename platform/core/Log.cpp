/*
 * Delivers log messages to stderr and to the registered sinks, all reached through one shared
 * state under a mutex. Log::Write copies the settings and the sink list under the lock and calls
 * the sinks after releasing it. The terminal sink strips rich-text tags, while the file sink and
 * captures keep the text as written. A LogCapture adds its own sink on construction, removes it on
 * destruction and answers queries from the entries stored there.
 */
#include "platform/core/Log.hpp"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>

namespace plat {
namespace {

// The terminal flag and the minimum level hold back terminal output only; registered sinks get
// messages of every level.
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    bool terminal = true;
    LogLevel minimum = LogLevel::Info;
    TerminalLogSink terminalSink;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::vector<std::shared_ptr<ILogSink>> sinks;
    bool terminal;
    {
        std::lock_guard lock(s.mutex);
        // The copied pointers keep the sinks alive through the loop below, and writing without the
        // lock lets a sink log or remove itself without deadlocking.
        sinks = s.sinks;
        terminal = s.terminal && level >= s.minimum;
    }
    if (terminal) s.terminalSink.Write(level, message);
    for (auto& sink : sinks) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetTerminalEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.terminal = enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

std::string StripRichText(std::string_view text) {
    static constexpr std::string_view kTags[] = {"color", "b", "size", "i"};
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view inner = text.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner[0] == '/') inner.remove_prefix(1);
                // Cuts off the value: "color=#98FBCB" gives "color". Without an equals sign, find
                // returns npos and the whole inner text is the name.
                std::string_view name = inner.substr(0, inner.find('='));
                if (std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Unknown tags and brackets that are never closed stay in the text, copied one byte at a
        // time.
        out.push_back(text[i++]);
    }
    return out;
}

void TerminalLogSink::Write(LogLevel level, std::string_view message) {
    // Checked once per process, so a later redirection of stderr is not noticed.
    static const bool tty = isatty(fileno(stderr)) != 0;
    std::string plain = StripRichText(message);
    const char* colour = level == LogLevel::Error ? "\x1b[31m" : level == LogLevel::Warning ? "\x1b[33m" : "";
    if (tty && *colour) {
        // %s needs a terminated string; data() gives one because LogLevelName returns views of
        // whole literals.
        std::fprintf(stderr, "%s[%s] %s\x1b[0m\n", colour, LogLevelName(level).data(), plain.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), plain.c_str());
    }
}

FileLogSink::FileLogSink(const std::string& path) {
    std::error_code ec;
    // Folder errors are not thrown; fopen decides, and when it fails file_ is null and Write does
    // nothing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    file_ = std::fopen(path.c_str(), "a");
}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view message) {
    if (!file_) return;
    std::fprintf(file_, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(message.size()),
                 message.data());
    // Flushing after each line hands it to the system at once, so a later crash of the program
    // does not lose it.
    std::fflush(file_);
}

// Has its own mutex because Log::Write calls sinks outside the log's lock while the capture's
// queries read the same entries.
class LogCapture::Sink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        std::lock_guard lock(mutex);
        entries.push_back({level, std::string(message)});
    }
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

namespace {
std::atomic<int> liveCaptures{0};
}

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log::AddSink(sink_);
    ++liveCaptures;
}
LogCapture::~LogCapture() {
    --liveCaptures;
    // A Log::Write that copied the sink list earlier may still hold this sink; shared ownership
    // keeps it valid until that call ends.
    Log::RemoveSink(sink_);
}

bool LogCapture::Watching() {
    return liveCaptures.load() > 0;
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->entries;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(sink_->mutex);
    return std::any_of(sink_->entries.begin(), sink_->entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(sink_->mutex);
    return std::any_of(sink_->entries.begin(), sink_->entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(sink_->mutex);
    return static_cast<int>(std::count_if(sink_->entries.begin(), sink_->entries.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(sink_->mutex);
    sink_->entries.clear();
}

}  // namespace plat
