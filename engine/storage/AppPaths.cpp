/*
 * Works out three folder paths from explicit settings first, then environment variables, then
 * fixed fallbacks. The settings and the chosen scratch folder sit in one process-wide state behind
 * a mutex, so configuration has to happen before the first query to affect its answer. Environment
 * variables are read again on each query that gets as far as them, while the scratch folder is
 * remembered and checked again before it is handed out.
 */
#include "engine/storage/AppPaths.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::string dataDir, assetsDir, builtInAssets, tempDir;
};

State& state() {
    static State s;
    return s;
}

// Unset and empty variables both come back as an empty string, so callers need only one test.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string homeDir() {
    std::string home = env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// Keeps a lone "/" intact: "/data//" becomes "/data", but "/" stays "/".
std::string trimSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// A scratch folder others cannot read, plant links in or pre-create for us.
bool isPrivateFolder(const std::string& path) {
    // lstat does not follow links, so a symlink fails the S_ISDIR test even when it points to a
    // folder. The mask 077 covers group and others: 0700 passes, 0750 leaves 050 and fails.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::string makeTemporary() {
    std::string base = env("TMPDIR");
    if (base.empty() || base[0] != '/') base = "/tmp";
    base = trimSlash(base);
    const std::string wanted = base + "/quillamo-" + std::to_string(::getuid());
    // EEXIST is the normal case after an earlier run; the existing folder is reused only if it
    // passes the check.
    if (::mkdir(wanted.c_str(), 0700) == 0 || errno == EEXIST) {
        if (isPrivateFolder(wanted)) return wanted;
    }
    std::string pattern = wanted + "-XXXXXX";
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real folder name
    // afterwards.
    if (::mkdtemp(pattern.data())) {
        Log::tagged(LogLevel::Warning, "AppPaths",
                    wanted + " is not a private folder of this user; using " + pattern);
        return pattern;
    }
    Log::tagged(LogLevel::Error, "AppPaths",
                std::string("no private temporary folder under ") + base + ": " + std::strerror(errno));
    return wanted;
}

}  // namespace

void AppPaths::configure(const std::string& dataDir, const std::string& assetsDir) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.dataDir = dataDir.empty() ? std::string() : trimSlash(dataDir);
    s.assetsDir = assetsDir.empty() ? std::string() : trimSlash(assetsDir);
}

void AppPaths::setBuiltInAssets(const std::string& dir) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.builtInAssets = dir.empty() ? std::string() : trimSlash(dir);
}

void AppPaths::reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.dataDir.clear();
    s.assetsDir.clear();
    s.builtInAssets.clear();
    s.tempDir.clear();
}

std::string AppPaths::appStorage() {
    // The lock covers only the copy, so folder creation on disk does not hold up other callers.
    std::string dir;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        dir = s.dataDir;
    }
    if (dir.empty()) {
        const std::string xdg = env("XDG_DATA_HOME");
        // The base directory rules ignore relative values.
        dir = (!xdg.empty() && xdg[0] == '/') ? trimSlash(xdg) + "/quillamo"
                                              : homeDir() + "/.local/share/quillamo";
    }
    Files::makeDirs(dir);
    return dir;
}

std::string AppPaths::packagedAssets() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.assetsDir.empty()) return s.assetsDir;
    const std::string fromEnv = env("QUILLAMO_ASSETS_DIR");
    if (!fromEnv.empty()) return trimSlash(fromEnv);
    if (!s.builtInAssets.empty()) return s.builtInAssets;
    return "assets";
}

std::string AppPaths::temporary() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // A remembered folder that was deleted or had its mode loosened is replaced here, so the path
    // may differ between calls.
    if (s.tempDir.empty() || !isPrivateFolder(s.tempDir)) s.tempDir = makeTemporary();
    return s.tempDir;
}

}  // namespace engine
