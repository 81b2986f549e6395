/*
 * Sends each log line to standard error, to an optional file and to every live Capture. One shared
 * LogState holds the switches, the file and the list of captures, and its mutex is held for the
 * whole of a write, so lines from different threads do not mix. A Capture has a second mutex for
 * its own lines, taken inside the first when writing and alone when reading.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool echo = true;
    bool debug = false;
    std::vector<Log::Capture*> captures;
};

LogState& state() {
    static LogState* s = [] {
        auto* st = new LogState;  // never destroyed: logging works during static teardown
        const char* env = std::getenv("QUILLAMO_LOG");
        st->debug = env && std::strcmp(env, "debug") == 0;
        return st;
    }();
    return *s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "W ";
        case LogLevel::Error: return "E ";
        case LogLevel::Debug: return "D ";
        default: return "I ";
    }
}

}  // namespace

// Tag "Engine" and a message of 20 characters make a line of 29: the 3 extra are the brackets and
// the space.
void Log::tagged(LogLevel level, std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(tag.size() + message.size() + 3);
    line += '[';
    line += tag;
    line += "] ";
    line += message;
    write(level, line);
}

void Log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Filters only standard error and the file; the captures below receive debug lines regardless.
    const bool shown = level != LogLevel::Debug || s.debug;
    if (s.echo && shown) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    }
    if (s.file && shown) {
        std::fprintf(s.file, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
        // Flushed per line so the text is out of the buffer even if the process aborts next, as
        // Engine::current() does after logging.
        std::fflush(s.file);
    }
    for (Capture* c : s.captures) {
        std::lock_guard clock(c->mutex_);
        // Stored without the level prefix, so a search matches the bare line.
        c->lines_.emplace_back(line);
    }
}

void Log::setFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // If the file cannot be opened, the pointer is null and write() skips it.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::setDebug(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.debug = on;
}

bool Log::debugEnabled() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.debug;
}

void Log::setEchoToStderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

Log::Capture::Capture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Log::Capture::~Capture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Waits for a write in progress, so no writer still holds this capture when its lines are
    // freed.
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself: count() locks the same mutex, which is not recursive.
bool Log::Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences; an empty fragment matches every line.
size_t Log::Capture::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

void Log::Capture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
