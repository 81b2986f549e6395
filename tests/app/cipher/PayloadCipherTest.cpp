/*
 * Checks the payload cipher from four sides: known and round-trip envelopes, refusal of damaged
 * ones, the choice of key, and agreement with the openssl command. An envelope is one line of
 * Base64 around padded DES-ECB blocks; a refused decryption gives nullopt and a refused encryption
 * an empty string. The key tests work in a temporary folder and put the environment variable back
 * afterwards. The openssl test runs the tool as a child process and is skipped when a probe run
 * fails.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/core/PayloadCipher.h"
#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"

extern char** environ;

namespace {

// The openssl argument lists below spell these same bytes in hex, so both must change together.
const std::string kKey = "FemtLazo";

// Pinned to a literal in both directions: a mistake shared by encrypt and decrypt would still pass
// a round trip.
TEST(PayloadCipher, KnownEnvelope) {
    EXPECT_EQ(PayloadCipher::encrypt("abc", kKey), "EEdMj+8gjkY=");
    EXPECT_EQ(PayloadCipher::decrypt("EEdMj+8gjkY=", kKey), "abc");
}

TEST(PayloadCipher, RoundTripsAndSizes) {
    struct Case {
        std::string plain;
        // 0 skips the length check.
        size_t base64Length;
    };
    // Padding adds 1 to 8 bytes, then Base64 turns every 3 bytes, or part of 3, into 4 characters.
    // So 7 bytes become 8 and then 12 characters, 8 become 16 and then 24, and the 38 bytes of
    // JSON become 40 and then 56.
    const Case cases[] = {
        {"", 12},                 // one whole block of padding
        {"1234567", 12},
        {"12345678", 24},         // a full block gains another
        {"123456789", 24},
        {"{\"email\":\"a@b.c\",\"otp\":\"\",\"flag\":\"ja\"}", 56},
        {"蘋果 りんご 사과 苹果", 0},
    };
    for (const auto& c : cases) {
        const auto env = PayloadCipher::encrypt(c.plain, kKey);
        if (c.base64Length) {
            EXPECT_EQ(env.size(), c.base64Length) << c.plain;
        }
        EXPECT_EQ(env.find('\n'), std::string::npos);
        EXPECT_EQ(PayloadCipher::decrypt(env, kKey), c.plain);
    }

    // The first entries are 10 bytes long, so the three-byte character falls at shifting places in
    // the 8-byte blocks. In the first entry it takes bytes 6 to 8 and straddles two blocks.
    std::string large;
    for (int i = 0; large.size() < 3 * 1024 * 1024; ++i) large += "word" + std::to_string(i) + " 字 ";
    const auto env = PayloadCipher::encrypt(large, kKey);
    EXPECT_EQ(env.find('\n'), std::string::npos);
    EXPECT_EQ(PayloadCipher::decrypt(env, kKey), large);
}

TEST(PayloadCipher, MalformedEnvelopesAreRefused) {
    // 14 bytes pad to 16, which is 24 Base64 characters; the cuts below leave 23 and 8 of them.
    const std::string good = PayloadCipher::encrypt("hello, orchard", kKey);
    const std::string withBadPadding = PayloadCipher::encrypt("1234567", "Other123").substr(0, 12);
    // Three kinds of malformed UTF-8: C3 needs a continuation byte but gets 28, C0 AF spells "/"
    // in two bytes where one is enough, and ED A0 80 encodes the surrogate U+D800.
    const std::string invalidUtf8 = PayloadCipher::encrypt(std::string("\xC3\x28\xFF", 3), kKey);
    const std::string overlong = PayloadCipher::encrypt(std::string("\xC0\xAF", 2), kKey);
    const std::string surrogate = PayloadCipher::encrypt(std::string("\xED\xA0\x80", 3), kKey);
    const std::string cases[] = {
        "",
        "<html><body>502 Bad Gateway</body></html>",
        good.substr(0, good.size() - 1),      // not whole Base64 quanta
        good.substr(0, 8),                    // 6 bytes: not a whole block
        "QUJD",                               // 3 bytes
        "AAAAAAAAAAA=",                       // 8 bytes that decipher to bad padding
        good.substr(0, 4) + "*" + good.substr(5),
        good.substr(0, 4) + " " + good.substr(5),
        "=" + good.substr(1),
        withBadPadding,                       // under another key the padding fails
        invalidUtf8,
        overlong,
        surrogate,
    };
    // Compared with nullopt, not with an empty string, because an empty text is a valid result of
    // decryption.
    for (const auto& c : cases) EXPECT_EQ(PayloadCipher::decrypt(c, kKey), std::nullopt) << c;
}

TEST(PayloadCipher, KeyOfWrongLengthIsRefused) {
    engine::Log::Capture cap;
    EXPECT_EQ(PayloadCipher::encrypt("x", "short"), "");
    EXPECT_TRUE(cap.contains("[PayloadCipher]"));
    EXPECT_FALSE(cap.contains("short"));
    // The first eight characters are the right key, so a cipher that cut the key to length would
    // decrypt this and fail the test.
    EXPECT_EQ(PayloadCipher::decrypt(PayloadCipher::encrypt("x", kKey), "FemtLazoo"), std::nullopt);
}

// Only the end is lenient: a space inside the envelope is refused above.
TEST(PayloadCipher, TrailingLineBreakOfAReplyIsTolerated) {
    EXPECT_EQ(PayloadCipher::decrypt(PayloadCipher::encrypt("ok", kKey) + "\r\n", kKey), "ok");
}

// --- the configured key -----------------------------------------------------

class ConfiguredKey : public ::testing::Test {
protected:
    std::filesystem::path dir;
    // nullopt records that the variable was unset, so that restoring removes it instead of leaving
    // it empty.
    std::optional<std::string> savedKey;

    static std::optional<std::string> get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1); else unsetenv(name);
    }
    void SetUp() override {
        // Saved before the assertion below can end SetUp early, since TearDown runs even then and
        // restores from it.
        savedKey = get("QUILLAMO_PAYLOAD_KEY");
        // A writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/quillamo-cipher-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        unsetenv("QUILLAMO_PAYLOAD_KEY");
        engine::AppPaths::configure(dir.string(), "");
    }
    void TearDown() override {
        restore("QUILLAMO_PAYLOAD_KEY", savedKey);
        engine::AppPaths::reset();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the key is read.
    void writeSettings(const std::string& text) { std::ofstream(dir / "settings.json") << text; }
};

TEST_F(ConfiguredKey, DefaultWhenNothingIsSet) {
    EXPECT_EQ(PayloadCipher::configuredKey(), "FemtLazo");
}

// Also relies on the key being looked up afresh on every call, as the answer changes within one
// process.
TEST_F(ConfiguredKey, EnvironmentBeatsSettingsFile) {
    writeSettings(R"({"payload_key":"Settings"})");
    EXPECT_EQ(PayloadCipher::configuredKey(), "Settings");
    setenv("QUILLAMO_PAYLOAD_KEY", "EnvKey12", 1);
    EXPECT_EQ(PayloadCipher::configuredKey(), "EnvKey12");
}

TEST_F(ConfiguredKey, BadKeysFallBackWithoutLoggingThem) {
    struct Case {
        const char* env;       // nullptr: unset
        const char* settings;  // nullptr: no file
        const char* expected;
    };
    // A bad value falls back one step at a time: in the second case the short environment key
    // yields to the settings file, not straight to the default.
    const Case cases[] = {
        {"TooLongKey", nullptr, "FemtLazo"},
        {"short", R"({"payload_key":"Settings"})", "Settings"},
        {"Caf\xC3\xA9xyz", nullptr, "FemtLazo"},   // 8 bytes but not ASCII
        {nullptr, R"({"payload_key":"seven77"})", "FemtLazo"},
        {nullptr, R"({"payload_key":12345678})", "FemtLazo"},
        {nullptr, R"({"payload_key": )", "FemtLazo"},   // broken JSON
        {nullptr, R"(["payload_key"])", "FemtLazo"},
        {nullptr, R"({"other":"x"})", "FemtLazo"},
    };
    engine::Log::Capture cap;
    for (const auto& c : cases) {
        if (c.env) setenv("QUILLAMO_PAYLOAD_KEY", c.env, 1); else unsetenv("QUILLAMO_PAYLOAD_KEY");
        // Clears the previous case's file, so that a null entry really means no file.
        std::filesystem::remove(dir / "settings.json");
        if (c.settings) writeSettings(c.settings);
        EXPECT_EQ(PayloadCipher::configuredKey(), c.expected) << (c.env ? c.env : "") << " / " << (c.settings ? c.settings : "");
    }
    EXPECT_TRUE(cap.contains("[PayloadCipher]"));
    for (const char* secret : {"TooLongKey", "seven77", "short"}) EXPECT_FALSE(cap.contains(secret)) << secret;
}

// --- interoperability with OpenSSL's DES-ECB ---------------------------------

// Runs openssl with a fixed argument list, feeding `input` on standard input.
// nullopt when it cannot run or exits with an error.
std::optional<std::string> runOpenssl(const char* const* argv, const std::string& input) {
    int in[2], out[2];
    if (pipe(in) != 0) return std::nullopt;
    if (pipe(out) != 0) { close(in[0]); close(in[1]); return std::nullopt; }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    // The child must not keep its copy of the write end, or it would never see the end of its
    // input.
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    pid_t pid;
    const int rc = posix_spawnp(&pid, "openssl", &fa, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    // While this process held the write end, the read loop below would never reach end of file.
    close(out[1]);
    if (rc != 0) { close(in[1]); close(out[0]); return std::nullopt; }
    // Inputs here are small, well under a pipe's buffer, so write then read.
    (void)!write(in[1], input.data(), input.size());
    // Ends the child's input, which lets openssl pad and write the last block.
    close(in[1]);
    std::string result;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    // Reaps the child and fetches its exit code; output from a failed run is discarded.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

// Key "FemtLazo" in hex.
const char* const kEncArgs[] = {"openssl", "enc", "-des-ecb", "-provider", "legacy", "-provider", "default",
                                "-K", "46656d744c617a6f", "-nosalt", "-base64", "-A", nullptr};
// The null entry ends the list, as the spawn call requires.
const char* const kDecArgs[] = {"openssl", "enc", "-d", "-des-ecb", "-provider", "legacy", "-provider", "default",
                                "-K", "46656d744c617a6f", "-nosalt", "-base64", "-A", nullptr};

TEST(PayloadCipherInterop, MatchesOpensslBothWays) {
    // A missing program and a missing legacy provider both end here as a skip, not a failure.
    if (!runOpenssl(kEncArgs, "probe")) GTEST_SKIP() << "openssl with the legacy provider is not available";
    const std::string plains[] = {"", "1234567", "12345678", "{\"data_key\":\"K7M2Q9XH4T\"}",
                                  "苹果 りんご 사과 蘋果 — ✓"};
    for (const auto& p : plains) {
        const auto theirs = runOpenssl(kEncArgs, p);
        ASSERT_TRUE(theirs) << p;
        // ECB has no IV and the salt is off, so equal text and key give equal envelopes that can
        // be compared directly.
        EXPECT_EQ(PayloadCipher::encrypt(p, kKey), *theirs) << p;
        EXPECT_EQ(PayloadCipher::decrypt(*theirs, kKey), p);
        EXPECT_EQ(runOpenssl(kDecArgs, PayloadCipher::encrypt(p, kKey)), p);
    }
}

}  // namespace
