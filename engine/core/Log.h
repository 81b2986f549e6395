#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines (one per clip played, and the like) reach standard error and
// the log file only while debug logging is on (`setDebug`, or the environment
// variable QUILLAMO_LOG=debug at start); a Capture always collects them.
enum class LogLevel { Info, Warning, Error, Debug };

// Plain log lines. A line usually starts with its subsystem tag in square
// brackets ("[DataBase] ..."); Log::tagged adds it. Lines go to standard error
// and, once a file is set, to that file. Safe to call from any thread.
class Log {
public:
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void debug(std::string_view line) { write(LogLevel::Debug, line); }
    static void tagged(LogLevel level, std::string_view tag, std::string_view message);
    static void write(LogLevel level, std::string_view line);

    // Appends lines to this file from now on; empty path closes it.
    static void setFile(const std::string& path);
    // Standard error is on by default; tests and scripted runs may quieten it.
    static void setEchoToStderr(bool on);
    static void setDebug(bool on);
    static bool debugEnabled();

    // Collects every line written while it lives (tests read them back).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<std::string> lines() const;
        bool contains(std::string_view fragment) const;
        size_t count(std::string_view fragment) const;
        void clear();

    private:
        friend class Log;
        mutable std::mutex mutex_;
        std::vector<std::string> lines_;
    };
};

}  // namespace engine
