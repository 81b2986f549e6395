/*
 * Checks that engine::Preferences keeps texts and integers across closing and reopening, and that
 * a failed write, a killed process or a damaged file does not cost the user the old data. The
 * usual path is open, set, save, close and open again, so the values compared at the end come from
 * disk and not from memory. The store is one per process and is closed after each test. Names of
 * set-aside files carry the time of a ManualClock, which lets the tests predict them exactly.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Members are initialised in the order they are declared, so folder must stand before file,
    // and clock before engine.
    std::string file = folder / "preferences.json";
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1767225600);
    engine::Engine engine{clock};

    void SetUp() override { engine::Log::setEchoToStderr(false); }
    void TearDown() override {
        // The hook is process-wide like the store, so it is cleared here to keep it from firing in
        // a later test.
        engine::Files::setBeforeRenameHook({});
        engine::Preferences::close();
        engine::Log::setEchoToStderr(true);
    }

    // Directory order is unspecified, so the names are sorted. "preferences.json" then comes
    // before any longer name that begins with it.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PreferencesTest, TextAndIntegersSurviveReopening) {
    const std::string unicode = "單字 単語 단어 é ß 🐢 \"quoted\"\n\ttabbed";
    ASSERT_TRUE(engine::Preferences::open(file));
    engine::Preferences::setString("text", unicode);
    engine::Preferences::setString("empty", "");
    // The two extremes show that integers do not pass through a double on the way:
    // 9223372036854775807 would round to 9223372036854775808 there.
    engine::Preferences::setInt("max", std::numeric_limits<int64_t>::max());
    engine::Preferences::setInt("min", std::numeric_limits<int64_t>::min());
    engine::Preferences::setInt("zero", 0);
    ASSERT_TRUE(engine::Preferences::save());
    engine::Preferences::close();

    ASSERT_TRUE(engine::Preferences::open(file));
    EXPECT_EQ(engine::Preferences::getString("text"), unicode);
    EXPECT_TRUE(engine::Preferences::hasKey("empty"));
    // A stored empty text is a value, so the default must not replace it. The same holds for the
    // stored zero below.
    EXPECT_EQ(engine::Preferences::getString("empty", "default"), "");
    EXPECT_EQ(engine::Preferences::getInt("max"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(engine::Preferences::getInt("min"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(engine::Preferences::getInt("zero", 7), 0);
    EXPECT_FALSE(engine::Preferences::dirty());
}

TEST_F(PreferencesTest, BadUtf8IsStoredReplacedAndSaid) {
    ASSERT_TRUE(engine::Preferences::open(file));
    engine::Preferences::setString("k", "ok\xFF");
    // The capture starts after setString, so the message it finds comes from save. The byte 0xFF
    // cannot occur in UTF-8 and is read back as U+FFFD.
    engine::Log::Capture log;
    ASSERT_TRUE(engine::Preferences::save());
    EXPECT_TRUE(log.contains("not valid UTF-8"));
    engine::Preferences::close();
    ASSERT_TRUE(engine::Preferences::open(file));
    EXPECT_EQ(engine::Preferences::getString("k"), "ok\uFFFD");
}

TEST_F(PreferencesTest, AKeyHoldsOneKindAndDefaultsFillTheRest) {
    ASSERT_TRUE(engine::Preferences::open(file));
    EXPECT_EQ(engine::Preferences::getString("absent", "fallback"), "fallback");
    EXPECT_EQ(engine::Preferences::getInt("absent", 42), 42);

    engine::Preferences::setString("k", "12");
    EXPECT_EQ(engine::Preferences::getInt("k", -1), -1);  // a text is not read as a number
    // Setting the other kind replaces the text under the same key; the two do not live side by
    // side.
    engine::Preferences::setInt("k", 12);
    EXPECT_EQ(engine::Preferences::getString("k", "none"), "none");
    EXPECT_EQ(engine::Preferences::getInt("k"), 12);

    engine::Preferences::deleteKey("k");
    EXPECT_FALSE(engine::Preferences::hasKey("k"));
    engine::Preferences::setString("a", "1");
    engine::Preferences::setString("b", "2");
    engine::Preferences::deleteAll();
    EXPECT_TRUE(engine::Preferences::keys().empty());
    ASSERT_TRUE(engine::Preferences::save());
    engine::Preferences::close();
    ASSERT_TRUE(engine::Preferences::open(file));
    EXPECT_TRUE(engine::Preferences::keys().empty());
}

TEST_F(PreferencesTest, AKillBetweenWriteAndRenameKeepsTheOldValues) {
    ASSERT_TRUE(engine::Preferences::open(file));
    engine::Preferences::setString("SECRET_GUID", "old-guid");
    engine::Preferences::setInt("DB_VERSION", 1);
    ASSERT_TRUE(engine::Preferences::save());

    // The child works on its own copy of the store in memory, so the new values it sets never
    // reach the parent. Only the files are shared.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The hook runs once the temporary file is written and before it is renamed over the
        // store. SIGKILL cannot be caught, so no clean-up code runs in the child.
        engine::Files::setBeforeRenameHook([](const std::string&) { ::raise(SIGKILL); });
        engine::Preferences::setString("SECRET_GUID", "new-guid");
        engine::Preferences::setInt("DB_VERSION", 2);
        engine::Preferences::save();
        ::_exit(0);  // not reached: the hook kills the writer first
    }
    int status = 0;
    // Waiting for the child to end settles the folder before it is listed. The signal check then
    // proves that the hook was reached, as a normal exit would mean it never ran.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The child got as far as a complete temporary file beside the store.
    const auto before = filesInFolder();
    // Sorted, the store is before[0] and the leftover temporary file is before[1].
    ASSERT_EQ(before.size(), 2u);
    EXPECT_GT(engine::Files::length(folder / before[1]), 0);

    // Reopening reads the old values from disk and also clears the leftover, so one file remains.
    engine::Preferences::close();
    ASSERT_TRUE(engine::Preferences::open(file));
    EXPECT_EQ(engine::Preferences::getString("SECRET_GUID"), "old-guid");
    EXPECT_EQ(engine::Preferences::getInt("DB_VERSION"), 1);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, ACorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        const char* contents;
    };
    const Case cases[] = {
        {"broken JSON", "{\"SECRET_GUID\": \"s3cr3t\", "},
        {"not an object", "[\"s3cr3t\"]"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new second for each case gives each damaged file its own name: the first ends in
        // 1767225601, the second in 1767225602. Otherwise a later case would meet the file of an
        // earlier one.
        clock->advance(1);
        const std::string aside = file + ".corrupt-" + std::to_string(clock->unixSeconds());
        ASSERT_TRUE(engine::Files::writeAtomically(file, c.contents));
        engine::Log::Capture log;
        // False reports the damage, but the store is still open on this path: the set, save and
        // reopen below all work.
        EXPECT_FALSE(engine::Preferences::open(file));
        EXPECT_TRUE(log.contains("[Preferences] store " + file + " is corrupt"));
        EXPECT_FALSE(log.contains("s3cr3t"));
        EXPECT_TRUE(engine::Preferences::keys().empty());
        EXPECT_EQ(engine::Files::readAll(aside), std::string(c.contents));
        // The damaged file was moved, not copied, so nothing is left under the store's own name.
        EXPECT_FALSE(engine::Files::exists(file));

        engine::Preferences::setString("fresh", "start");
        EXPECT_TRUE(engine::Preferences::save());
        engine::Preferences::close();
        ASSERT_TRUE(engine::Preferences::open(file));
        EXPECT_EQ(engine::Preferences::getString("fresh"), "start");
        engine::Preferences::close();
    }
}

// A value of a type the store cannot hold costs only itself: the other
// values load, the value is named in the log (never shown) and the file as it
// was read is kept beside the store, since the next save leaves it out.
TEST_F(PreferencesTest, AValueOfAnotherTypeIsSkippedAndTheRestLoads) {
    struct Case {
        const char* name;
        const char* value;
        const char* type;
    };
    // 18446744073709551615 is 2^64 - 1, above the int64 limit of 9223372036854775807. It is
    // skipped, not cut down to fit.
    const Case cases[] = {
        {"a decimal value", "1.5", "number"},
        {"a nested value", "{\"a\": \"s3cr3t\"}", "object"},
        {"a true value", "true", "boolean"},
        {"an integer past int64", "18446744073709551615", "number"},
        {"a null", "null", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock->advance(1);
        // The odd value sits between two good ones, so reading DB_VERSION afterwards shows that
        // loading went on past it.
        const std::string contents =
            std::string("{\"SECRET_GUID\": \"s3cr3t\", \"n\": ") + c.value + ", \"DB_VERSION\": 1}";
        ASSERT_TRUE(engine::Files::writeAtomically(file, contents));
        engine::Log::Capture log;
        EXPECT_TRUE(engine::Preferences::open(file));
        EXPECT_EQ(engine::Preferences::getString("SECRET_GUID"), "s3cr3t");
        EXPECT_EQ(engine::Preferences::getInt("DB_VERSION"), 1);
        EXPECT_FALSE(engine::Preferences::hasKey("n"));
        EXPECT_TRUE(log.contains(std::string("key \"n\" holds a ") + c.type));
        EXPECT_FALSE(log.contains("s3cr3t"));
        const std::string kept = file + ".skipped-" + std::to_string(clock->unixSeconds());
        EXPECT_EQ(engine::Files::readAll(kept), contents);
        engine::Preferences::close();
    }
}

// The clock stands still here, so both files want the same name. The first keeps it and the second
// gets "-1" added, so neither overwrites the other.
TEST_F(PreferencesTest, TwoCorruptFilesInOneSecondAreBothKept) {
    ASSERT_TRUE(engine::Files::writeAtomically(file, "first{"));
    engine::Preferences::open(file);
    ASSERT_TRUE(engine::Files::writeAtomically(file, "second{"));
    engine::Preferences::open(file);
    const std::string aside = file + ".corrupt-" + std::to_string(clock->unixSeconds());
    EXPECT_EQ(engine::Files::readAll(aside), std::string("first{"));
    EXPECT_EQ(engine::Files::readAll(aside + "-1"), std::string("second{"));
}

// A write that cannot finish reports false and leaves the old file; the new
// values stay in memory for the next save.
class PreferencesFailedWrite : public PreferencesTest {
protected:
    // Leaves the store open with "old" on disk and a longer value waiting in memory, so the next
    // save has something to write and something to lose.
    void SetUp() override {
        PreferencesTest::SetUp();
        ASSERT_TRUE(engine::Preferences::open(file));
        engine::Preferences::setString("name", "old");
        ASSERT_TRUE(engine::Preferences::save());
        oldBytes = *engine::Files::readAll(file);
        engine::Preferences::setString("name", "a much longer new value than the old one");
    }
    // Takes the result of save as an argument, so that the caller can first undo the condition
    // that made the write fail.
    void expectOldFileKept(bool saved) {
        EXPECT_FALSE(saved);
        EXPECT_TRUE(engine::Preferences::dirty());
        EXPECT_EQ(engine::Files::readAll(file), oldBytes);
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"preferences.json"});
    }
    std::string oldBytes;
};

TEST_F(PreferencesFailedWrite, DiskFullLeavesTheOldFile) {
    // A file size limit fails the write the way a full disk does, even for root.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write return an error instead.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // The new value alone has 40 characters, so the file cannot fit in 16 bytes. Only the soft
    // limit is lowered, which any user may raise again up to the hard one.
    tiny.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    engine::Log::Capture log;
    const bool saved = engine::Preferences::save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    expectOldFileKept(saved);
    EXPECT_TRUE(log.contains("[Files] write of " + file + " failed"));
    EXPECT_TRUE(engine::Preferences::save());  // room again: the kept changes go out
}

// Mode 0500 has no write bit, so no temporary file can be created in the folder, whatever the mode
// of the store itself.
TEST_F(PreferencesFailedWrite, ReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ::chmod(folder.path().c_str(), 0500);
    engine::Log::Capture log;
    const bool saved = engine::Preferences::save();
    ::chmod(folder.path().c_str(), 0700);
    expectOldFileKept(saved);
    EXPECT_TRUE(log.contains("[Preferences] could not write"));
}

TEST_F(PreferencesTest, ValuesSetBeforeOpeningAreKeptOverTheFile) {
    ASSERT_TRUE(engine::Preferences::open(file));
    engine::Preferences::setInt("n", 1);
    engine::Preferences::setString("other", "kept");
    engine::Preferences::close();

    // The store is closed, so this value waits in memory. Opening then merges: n stays 2 over the
    // file's 1, while "other" comes from the file.
    engine::Preferences::setInt("n", 2);
    EXPECT_FALSE(engine::Preferences::save());  // no file yet: not reported as saved
    ASSERT_TRUE(engine::Preferences::open(file));
    EXPECT_EQ(engine::Preferences::getInt("n"), 2);
    EXPECT_EQ(engine::Preferences::getString("other"), "kept");
    EXPECT_TRUE(engine::Preferences::save());
}

}  // namespace

#include "engine/core/Node.h"
#include "engine/storage/PreferencesSaver.h"

namespace {

// Each stage first sets n to a new value, which makes the store dirty again. A clean store
// afterwards can then only come from the save of that stage.
TEST_F(PreferencesTest, TheSaverWritesOnPauseOnQuitAndWhenItGoes) {
    ASSERT_TRUE(engine::Preferences::open(file));
    engine::Node* node = engine::Node::create("Preferences");
    node->addComponent<engine::PreferencesSaver>();
    engine.stepManual();

    engine::Preferences::setInt("n", 1);
    engine.setPaused(true);
    EXPECT_FALSE(engine::Preferences::dirty());
    engine.setPaused(false);

    engine::Preferences::setInt("n", 2);
    // The request is followed by one step, and the store is checked after that step.
    engine.requestQuit();
    engine.stepManual();
    EXPECT_FALSE(engine::Preferences::dirty());

    engine::Preferences::setInt("n", 3);
    engine::Node::destroyImmediate(node);
    EXPECT_FALSE(engine::Preferences::dirty());
    // Reading from disk confirms that destroying the node wrote the last value, 3.
    engine::Preferences::close();
    ASSERT_TRUE(engine::Preferences::open(file));
    EXPECT_EQ(engine::Preferences::getInt("n"), 3);
}

}  // namespace
