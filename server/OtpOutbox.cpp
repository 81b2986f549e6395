/*
 * Appends each one-time code to a local file as a JSON line, opening and closing the file on every
 * call. A false answer means the line was not written whole.
 */
#include "server/OtpOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace cloud {

bool OtpOutbox::deliver(const std::string& email, const std::string& code, const std::string& language) {
    nlohmann::ordered_json line;
    line["time"] = static_cast<int64_t>(std::time(nullptr));
    line["to"] = email;
    line["language"] = language;
    line["code"] = code;
    const std::string text = line.dump() + "\n";
    // Held from open to close, so threads sharing this outbox append one at a time. The JSON dump
    // escapes line breaks, keeping each record on one line.
    std::lock_guard<std::mutex> lock(mutex_);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::tagged(engine::LogLevel::Error, "OtpOutbox", "cannot open " + path_.string());
        return false;
    }
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!ok) engine::Log::tagged(engine::LogLevel::Error, "OtpOutbox", "cannot append to " + path_.string());
    return ok;
}

}  // namespace cloud
