#pragma once
// Process-wide log. Messages carry their own tags ("[Network] ") and colour tags ("<color=#98FBCB>");
// sinks decide how to show them. Call from the main thread; sinks are added at start-up or by tests.
#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // The terminal sink is on by default; tests and headless benchmarks may switch it off.
    static void SetTerminalEnabled(bool enabled);
    static void SetMinimumLevel(LogLevel level);
};

// Strips "<color=...>", "</color>", "<b>", "</b>", "<size=..>", "</size>" tags.
std::string StripRichText(std::string_view text);

// Writes to stderr, colouring by level when stderr is a terminal.
class TerminalLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
};

// Appends lines to a file (created with its folder when missing).
class FileLogSink final : public ILogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(LogLevel level, std::string_view message) override;
    bool IsOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Keeps every message written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // True when some message (of the level, when given) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

    // True while some capture lives: a test that watches the log expects what it finds there.
    static bool Watching();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace plat
