/*
 * Reads, writes and manages files through POSIX calls, reporting failures by return value and
 * mostly also in the log. An atomic write creates the parent folder, fills and syncs a temporary
 * beside the target, renames it over the target and syncs the folder, so a reader sees either the
 * old content or the new. A finished file from elsewhere joins the same path at the rename step.
 * Temporaries left by an interrupted write carry a shared name mark, by which a later cleanup
 * finds them. A process-wide hook, guarded by a mutex, runs just before each rename.
 */
#include "engine/storage/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex hookMutex;
std::function<void(const std::string&)> beforeRenameHook;

// Takes the error number as an argument because cleanup calls made before logging can overwrite
// errno.
void logFailure(const char* what, const std::string& path, int err) {
    Log::tagged(LogLevel::Error, "Files",
                std::string(what) + " " + path + " failed: " + std::strerror(err));
}

// "a/b" gives "a", "b" gives "." and "/b" gives "/". The root is its own parent, which is what
// ends the recursion in makeDirs.
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Shared by the writer and removeStaleTemporaries; both must use the same mark or leftovers are
// not found.
const char* const kTempMark = ".tmp-";

// write may accept only part of the data: of 10 bytes it may take 4, and the loop goes on with the
// other 6. A signal just repeats the call.
bool writeFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // A zero return sets no errno, so one is supplied for the caller's log, and returning
            // avoids looping forever.
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool renameDurably(const std::string& temp, const std::string& path, const std::string& folder, const char* what);

bool writeAtomicallyImpl(const std::string& path, const char* data, size_t size) {
    if (path.empty() || path.back() == '/') {
        Log::tagged(LogLevel::Error, "Files", "write refused: not a file path \"" + path + "\"");
        return false;
    }
    const std::string folder = parentOf(path);
    if (!Files::makeDirs(folder)) return false;

    // New files are private to the user; an existing file's permission bits are carried over,
    // since the rename replaces the file itself.
    mode_t mode = 0600;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            logFailure("write of", path, EISDIR);
            return false;
        }
        mode = old.st_mode & 07777;
    }

    // The process id separates processes and the counter separates writes within one, so
    // concurrent writes to one path use different temporaries. The temporary sits in the target's
    // folder because rename cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    const std::string temp = path + kTempMark + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        logFailure("write of", path, errno);
        return false;
    }
    (void)::fchmod(fd, mode);  // the umask may have narrowed it; best effort
    bool ok = writeFully(fd, data, size) && ::fsync(fd) == 0;
    // Saved before close, which can change errno. It matters only when the write or sync failed.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logFailure("write of", path, err);
        return false;
    }
    return renameDurably(temp, path, folder, "write of");
}

// The end of every atomic write: the synced temporary renamed over `path`,
// then the folder synced; the temporary removed on failure.
bool renameDurably(const std::string& temp, const std::string& path, const std::string& folder, const char* what) {
    // The hook is copied under the lock and called outside it, so a hook may call
    // setBeforeRenameHook without deadlocking.
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = beforeRenameHook;
    }
    if (hook) hook(temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        logFailure(what, path, err);
        return false;
    }
    // The rename is only durable once the folder's entry is on disk.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place here, so a folder that cannot be opened or synced does
    // not turn the result into a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

// Takes over `finished`: it is renamed away on success and deleted on failure. It must be on the
// same file system as `path`, whose folder must already exist. The sync comes before the rename so
// that the new name cannot reach the disk ahead of its content.
bool Files::replaceWith(const std::string& finished, const std::string& path) {
    const int fd = ::open(finished.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(finished.c_str());
        logFailure("move into", path, err);
        return false;
    }
    ::close(fd);
    return renameDurably(finished, path, parentOf(path), "move into");
}

std::optional<std::string> Files::readAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary answer and is not logged; an empty file gives an empty
        // string instead of nullopt.
        if (errno != ENOENT) logFailure("read of", path, errno);
        return std::nullopt;
    }
    std::string out;
    struct stat st {};
    // The size only saves reallocations. The loop reads until end of file, so a file that grows
    // meanwhile or reports size 0 is still read through.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            logFailure("read of", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

std::optional<std::vector<uint8_t>> Files::readBytes(const std::string& path) {
    auto text = readAll(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool Files::writeAtomically(const std::string& path, std::string_view bytes) {
    return writeAtomicallyImpl(path, bytes.data(), bytes.size());
}

bool Files::writeAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    return writeAtomicallyImpl(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// Returns -1 for anything but a regular file, which keeps a missing file distinct from an empty
// one (0).
int64_t Files::length(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

// A file that is already gone counts as removed, so repeated calls succeed.
bool Files::remove(const std::string& path) {
    if (path.empty()) return false;
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    logFailure("remove of", path, errno);
    return false;
}

// Creates missing ancestors first: with only "/a" present, "/a/b/c" recurses to "/a/b", makes it,
// then makes "c". EEXIST is accepted because another thread or process may create the folder
// between the stat and the mkdir.
bool Files::makeDirs(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        logFailure("making folder", path, ENOTDIR);
        return false;
    }
    const std::string parent = parentOf(path);
    if (parent != path && !makeDirs(parent)) return false;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        logFailure("making folder", path, errno);
        return false;
    }
    return true;
}

// Matches by prefix alone, whichever process made the file, so it must not run while a write to
// the same path is under way: that write would lose its temporary before the rename.
void Files::removeStaleTemporaries(const std::string& path) {
    const std::string folder = parentOf(path);
    const std::string prefix = baseName(path) + kTempMark;
    // Only names this writer makes: <name>.tmp-<pid>-<n>.
    if (DIR* dir = ::opendir(folder.c_str())) {
        // Names are gathered first, so the folder is not changed while it is being read.
        std::vector<std::string> stale;
        while (dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
                stale.push_back(folder + "/" + name);
        }
        ::closedir(dir);
        for (const auto& s : stale) {
            Log::tagged(LogLevel::Warning, "Files", "removing unfinished write " + s);
            ::unlink(s.c_str());
        }
    }
}

void Files::setBeforeRenameHook(std::function<void(const std::string& tempPath)> hook) {
    std::lock_guard lock(hookMutex);
    beforeRenameHook = std::move(hook);
}

// Rotation happens before the append, so the file can pass maxBytes by up to one text. With a
// limit of 100, a 100-byte file is still appended to and a 101-byte one moves to ".1", replacing
// the previous ".1".
bool Files::appendRotated(const std::string& path, std::string_view text, int64_t maxBytes) {
    std::error_code ec;
    // On error file_size returns the largest value, which passes the comparison; the ec test after
    // it keeps a missing file from being rotated.
    if (std::filesystem::file_size(path, ec) > static_cast<uintmax_t>(maxBytes) && !ec)
        std::filesystem::rename(path, path + ".1", ec);
    bool ok = false;
    if (FILE* f = std::fopen(path.c_str(), "a")) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // fclose stands first so that it runs even after a short write, and its result counts
        // because buffered bytes may only reach the file there.
        ok = std::fclose(f) == 0 && ok;
    }
    return ok;
}

}  // namespace engine
