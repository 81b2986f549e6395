/*
 * Checks engine::Files on real files in a fresh temporary folder: whole-file writes and reads,
 * file modes, the answers for missing or unsuitable paths, and the clearing of leftover temporary
 * files. The tests write through writeAtomically, then look at the outcome through the other Files
 * calls or through stat. Echo to stderr is off while a test runs; where messages matter, a
 * Log::Capture collects them.
 */
#include "engine/storage/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "engine/core/Log.h"

namespace {

// Gives the permission bits without the file type. If stat fails, st stays zeroed and the result
// is 0, which matches none of the expected modes.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

class FilesTest : public ::testing::Test {
protected:
    TempFolder folder;
    void SetUp() override { engine::Log::setEchoToStderr(false); }
    void TearDown() override { engine::Log::setEchoToStderr(true); }
};

TEST_F(FilesTest, WritesWholeFilesPrivatelyAndKeepsAnExistingMode) {
    const std::string path = folder / "a/b/c.bin";
    const std::vector<uint8_t> bytes{0, 1, 2, 255};
    // Neither "a" nor "a/b" exists yet, so the write has to create both folders as well as the
    // file.
    ASSERT_TRUE(engine::Files::writeAtomically(path, std::span<const uint8_t>(bytes)));
    EXPECT_EQ(engine::Files::readBytes(path), bytes);
    EXPECT_EQ(engine::Files::length(path), 4);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(folder / "a"), 0700u);

    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(engine::Files::writeAtomically(path, std::string_view("new")));
    EXPECT_EQ(engine::Files::readAll(path), std::string("new"));
    EXPECT_EQ(modeOf(path), 0644u);
}

TEST_F(FilesTest, MissingAndWrongPaths) {
    engine::Log::Capture log;
    EXPECT_EQ(engine::Files::readAll(folder / "missing"), std::nullopt);
    EXPECT_FALSE(log.contains("missing"));  // absence is an answer, not a fault
    EXPECT_EQ(engine::Files::length(folder / "missing"), -1);
    EXPECT_EQ(engine::Files::length(folder.path()), -1);
    EXPECT_FALSE(engine::Files::exists(folder / "missing"));
    // Removing what is not there counts as success, since the path is gone either way.
    EXPECT_TRUE(engine::Files::remove(folder / "missing"));

    // A path that is a folder, or that ends in a slash and so names no file, must be refused with
    // false.
    EXPECT_FALSE(engine::Files::writeAtomically(folder.path(), "x"));
    EXPECT_FALSE(engine::Files::writeAtomically(folder / "dir/", "x"));
    ASSERT_TRUE(engine::Files::writeAtomically(folder / "plain", "x"));
    EXPECT_FALSE(engine::Files::writeAtomically(folder / "plain/under", "x"));  // a file is no folder
    EXPECT_TRUE(log.contains("[Files] write of " + folder.path() + " failed"));
    EXPECT_TRUE(engine::Files::remove(folder / "plain"));
    EXPECT_FALSE(engine::Files::exists(folder / "plain"));
}

TEST_F(FilesTest, StaleTemporariesOfOneFileAreRemoved) {
    const std::string path = folder / "preferences.json";
    for (const char* name : {"preferences.json.tmp-12-0", "preferences.json.tmp-99-3", "preferences.json",
                             "preferences.json.corrupt-1767225600", "other.json.tmp-1-0"})
        ASSERT_TRUE(engine::Files::writeAtomically(folder / name, "x"));
    // Only names made of the full file name plus ".tmp-" may go. The store itself, its set-aside
    // copy and the temporary file of other.json must all survive.
    engine::Files::removeStaleTemporaries(path);
    EXPECT_FALSE(engine::Files::exists(folder / "preferences.json.tmp-12-0"));
    EXPECT_FALSE(engine::Files::exists(folder / "preferences.json.tmp-99-3"));
    EXPECT_TRUE(engine::Files::exists(path));
    EXPECT_TRUE(engine::Files::exists(folder / "preferences.json.corrupt-1767225600"));
    EXPECT_TRUE(engine::Files::exists(folder / "other.json.tmp-1-0"));
}

}  // namespace
