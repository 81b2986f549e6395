/*
 * Checks which folder engine::AppPaths chooses for stored data, for packaged assets and for
 * temporary files. The tests set environment variables through ScopedEnv or pass explicit folders
 * to configure, ask for a path and compare it with the expected one. AppPaths is called without an
 * object, so its settings are shared by the whole process: the fixture resets them around each
 * test, and a test that wants a new choice after configure or temporary resets them itself.
 */
#include "engine/storage/AppPaths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    // The name pointer is kept, not copied, so it must outlive the object; string literals do. The
    // old value is copied, because setenv may overwrite what getenv returned. A null value unsets
    // the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means the variable was absent before, so it is unset again instead of
    // being left as an empty text.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class AppPathsTest : public ::testing::Test {
protected:
    TempFolder folder;
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::AppPaths::reset();
    }
    void TearDown() override {
        engine::AppPaths::reset();
        engine::Log::setEchoToStderr(true);
    }
};

TEST_F(AppPathsTest, AppStorageComesFromTheFlagThenXdgThenHome) {
    ScopedEnv home("HOME", (folder / "home").c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").c_str());
        EXPECT_EQ(engine::AppPaths::appStorage(), folder / "xdg/quillamo");
        // The explicit folder wins although XDG_DATA_HOME is still set. It is used as given, with
        // no "quillamo" added, and the closing slash is dropped: "data/" comes back as "data".
        engine::AppPaths::configure(folder / "data/", "");
        EXPECT_EQ(engine::AppPaths::appStorage(), folder / "data");
        EXPECT_TRUE(engine::Files::exists(folder / "data"));
        engine::AppPaths::reset();
    }
    {
        ScopedEnv relative("XDG_DATA_HOME", "relative/dir");  // ignored, as the base directory rules say
        EXPECT_EQ(engine::AppPaths::appStorage(), folder / "home/.local/share/quillamo");
    }
    ScopedEnv none("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(engine::AppPaths::appStorage(), folder / "home/.local/share/quillamo");
    EXPECT_TRUE(engine::Files::exists(folder / "home/.local/share/quillamo"));
}

TEST_F(AppPathsTest, PackagedAssetsComeFromTheFlagThenTheEnvironmentThenTheBuiltIn) {
    engine::AppPaths::setBuiltInAssets("/opt/quillamo/assets");
    {
        ScopedEnv none("QUILLAMO_ASSETS_DIR", nullptr);
        EXPECT_EQ(engine::AppPaths::packagedAssets(), "/opt/quillamo/assets");
    }
    ScopedEnv env("QUILLAMO_ASSETS_DIR", "/srv/assets");
    EXPECT_EQ(engine::AppPaths::packagedAssets(), "/srv/assets");
    engine::AppPaths::configure("", folder / "assets");
    EXPECT_EQ(engine::AppPaths::packagedAssets(), folder / "assets");
}

TEST_F(AppPathsTest, TemporaryIsPrivateEvenWhenItsNameIsTaken) {
    ScopedEnv tmp("TMPDIR", folder.path().c_str());
    const std::string wanted = folder / ("quillamo-" + std::to_string(::getuid()));
    struct stat st {};

    EXPECT_EQ(engine::AppPaths::temporary(), wanted);
    ASSERT_EQ(::lstat(wanted.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Someone planted a link under our name: it is not followed.
    engine::AppPaths::reset();
    ::rmdir(wanted.c_str());
    ASSERT_EQ(::mkdir((folder / "elsewhere").c_str(), 0777), 0);
    ASSERT_EQ(::symlink((folder / "elsewhere").c_str(), wanted.c_str()), 0);
    engine::Log::Capture log;
    const std::string chosen = engine::AppPaths::temporary();
    EXPECT_NE(chosen, wanted);
    // rfind with position 0 matches only at the start, so this asks for the wanted name, a dash
    // and some suffix.
    EXPECT_EQ(chosen.rfind(wanted + "-", 0), 0u);
    // lstat does not follow links, so the check below proves that the chosen path is itself a
    // directory.
    ASSERT_EQ(::lstat(chosen.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(log.contains("is not a private folder of this user"));
}

}  // namespace
