/*
 * Creates, writes and reads files meant for their owner alone. The functions share no state, and
 * the ones that change the disk log a failure and answer false through fail. prepareFolder comes
 * first, as the others do not create missing folders.
 */
#include "server/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace cloud::PrivateFiles {
namespace {

constexpr const char* kTag = "Cloud";

bool fail(const std::string& what, const std::filesystem::path& p) {
    engine::Log::tagged(engine::LogLevel::Error, kTag, what + " " + p.string());
    return false;
}

}  // namespace

bool prepareFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Judged by the result, so a folder that already existed passes.
    if (!std::filesystem::is_directory(dir, ec)) return fail("cannot create the data folder", dir);
    if (::chmod(dir.c_str(), S_IRWXU) != 0) return fail("cannot make the data folder private:", dir);
    return true;
}

bool touch(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot create", file);
    // The mode given to open counts only for a new file; this narrows one that was there. Its
    // content stays, as open does not truncate.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    return ok || fail("cannot make private", file);
}

bool write(const std::filesystem::path& file, const std::string& bytes) {
    const auto tmp = file.string() + ".tmp";
    ::unlink(tmp.c_str());
    // O_EXCL insists on a new file, hence the unlink of any leftover temporary before it.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot write", file);
    // Synced before the rename, so the new name does not point at data still unwritten.
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot write", file);
    }
    return true;
}

std::optional<std::string> read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace cloud::PrivateFiles
