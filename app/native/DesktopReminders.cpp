/*
 * Keeps the scheduled reminders in a map and mirrors them in two places: a JSON list rewritten as
 * the map changes and, where handOver allows it, one systemd user timer per reminder that runs
 * notify-send. schedule and cancel update the maps on the caller's thread and only queue commands;
 * one worker runs these in order, so a stop queued before a start of the same id also runs before
 * it. The mutex covers the queue and the stop flag but not the maps, so schedule and cancel must
 * not run at the same time on two threads.
 */
#include "app/native/DesktopReminders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"

extern char** environ;

namespace {
constexpr const char* kTag = "Notify";
constexpr const char* kUnitPrefix = "quillamo-reminder-";

const engine::Clock* engineClock() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->clock() : nullptr;
}

std::string localText(const engine::Clock& c, int64_t unix) {
    const engine::DateTime d = engine::localFromUnix(c, unix);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return std::string(buf) + engine::utcOffsetText(c, unix);
}

// Looks for a regular file of that name in each PATH directory. Empty entries are skipped, and
// whether the file may be executed is not checked.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    size_t start = 0;
    while (start <= p.size()) {
        const size_t end = p.find(':', start);
        const std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::error_code ec;
        if (!dir.empty() && std::filesystem::is_regular_file(std::filesystem::path(dir) / program, ec)) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}
}  // namespace

std::string DesktopReminders::listPath() {
    return (std::filesystem::path(engine::AppPaths::appStorage()) / "reminders.json").string();
}

std::string DesktopReminders::unitName(int id) { return kUnitPrefix + std::to_string(id); }

std::vector<std::string> DesktopReminders::timerCommand(int id, const std::string& title, const std::string& text,
                                                        int delaySeconds) {
    // The unit name is built from the id, which is how a later cancel finds the timer. AccuracySec
    // is set because systemd may otherwise delay a timer by up to a minute. The bare "--" ends
    // notify-send's options, so a title that starts with a dash is still read as text.
    return {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unitName(id),
            "--on-active=" + std::to_string(delaySeconds) + "s", "--timer-property=AccuracySec=1s",
            "notify-send", "--app-name=Quillamo", "--", title, text};
}

std::vector<std::string> DesktopReminders::stopCommand(const std::string& unitPattern) {
    return {"systemctl", "--user", "--quiet", "stop", unitPattern};
}

// Starts the program and waits for it to end. Gives its exit code, or -1 when it could not be
// started or waited for, or was ended by a signal.
int DesktopReminders::run(const std::vector<std::string>& args) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    // argv points into the strings of copy, so copy must stay alive and unchanged until the spawn.
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first answer holds for the life of the object. If no engine exists at the first schedule or
// cancel, nothing is handed over later either.
bool DesktopReminders::handOver() {
    if (handOver_) return *handOver_;
    // Only a run on the real clock: a stepped clock's delays mean nothing to the desktop.
    const engine::Clock* c = engineClock();
    if (!c || !dynamic_cast<const engine::SystemClock*>(c)) {
        handOver_ = false;
        return false;
    }
    std::string missing;
    if (!onPath("systemd-run") || !onPath("systemctl")) missing = "no user service manager (systemd-run, systemctl)";
    else if (!onPath("notify-send")) missing = "no desktop notifier (notify-send)";
    handOver_ = missing.empty();
    if (!*handOver_)
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            "desktop reminders are off: " + missing + "; they are only listed in " + listPath());
    return *handOver_;
}

DesktopReminders::~DesktopReminders() {
    {
        // The flag is set under the lock so that the worker cannot miss it between testing its
        // condition and going to sleep. The join then lasts until the queue is empty, because work
        // returns only then.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void DesktopReminders::enqueue(std::vector<std::string> argv, std::string failure) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(argv), std::move(failure)});
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void DesktopReminders::work() {
    // Whether a user service manager answers at all, once, before anything is handed to it.
    const bool answers = run({"systemctl", "--user", "--quiet", "show-environment"}) == 0;
    if (!answers)
        engine::Log::tagged(engine::LogLevel::Warning, kTag,
                            "desktop reminders are off: the user service manager does not answer; they are only listed in " +
                                listPath());
    for (;;) {
        Command next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and everything was run
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // Commands are still taken off the queue when no manager answers; otherwise the queue
        // would never empty and the destructor's join would not end.
        if (!answers) continue;
        if (run(next.argv) != 0 && !next.failure.empty()) engine::Log::tagged(engine::LogLevel::Warning, kTag, next.failure);
    }
}

// The timers carry no channel, so a log line is all that registering one leaves.
void DesktopReminders::registerChannel(const engine::NotificationChannel& channel) {
    engine::Log::tagged(engine::LogLevel::Info, kTag, "channel " + channel.id + " registered");
}

void DesktopReminders::schedule(int id, const std::string& title, const std::string& text, int delaySeconds) {
    const engine::Clock* c = engineClock();
    // The listed second is rounded up: now 1000.4 with a delay of 60 gives 1060.4, listed as 1061.
    const double now = c ? c->unixSecondsPrecise() : 0;
    // The old timer has to be stopped first, because the new one takes the same unit name.
    if (scheduled_.count(id)) cancel(id);
    // The delay was counted down from this very moment, so its fire second is the next whole one.
    scheduled_[id] = Reminder{title, text, static_cast<int64_t>(std::ceil(now + delaySeconds))};
    if (handOver()) {
        enqueue(timerCommand(id, title, text, delaySeconds), "reminder " + std::to_string(id) + " was not handed over");
        handedOver_.insert(id);
    }
    writeList();
}

void DesktopReminders::cancel(int id) {
    if (handOver()) {
        // A timer a run before this one left behind is stopped with the first cancel.
        if (!leftoversStopped_) {
            leftoversStopped_ = true;
            // The pattern matches every timer with the prefix, those of this run included, so
            // handedOver_ is emptied too. For new timers to survive, the first cancel has to come
            // before the first schedule.
            enqueue(stopCommand(std::string(kUnitPrefix) + "*.timer"));
            handedOver_.clear();
        } else if (handedOver_.erase(id)) {
            // An id without a timer from this run queues nothing, so cancelling a whole range of
            // unused ids starts no programs.
            enqueue(stopCommand(unitName(id) + ".timer"));
        }
    }
    if (scheduled_.erase(id)) writeList();
}

void DesktopReminders::writeList() const {
    const engine::Clock* c = engineClock();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, r] : scheduled_) {
        nlohmann::json e = {{"id", id}, {"title", r.title}, {"text", r.text}, {"fires_at", r.firesAt}};
        if (c) e["fires_at_local"] = localText(*c, r.firesAt);
        list.push_back(std::move(e));
    }
    // The list is written beside the real file and renamed over it, so a reader finds either the
    // old list or the new one, not half of one. The rename must come after the inner block, whose
    // end closes the stream and flushes it.
    const std::string path = listPath(), tmp = path + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"reminders", list}}.dump(1) << '\n';
        if (!out) {
            engine::Log::tagged(engine::LogLevel::Warning, kTag, "the reminder list could not be written to " + path);
            return;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) engine::Log::tagged(engine::LogLevel::Warning, kTag, "the reminder list could not be written: " + ec.message());
}
