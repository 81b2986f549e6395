/*
 * Checks how a music catalogue is read and how downloaded content is compared with it. Small
 * helpers assemble catalogue JSON around whatever entries a test wants, valid or broken, and
 * parse() either returns a catalogue or fills in an error. Addresses are held against a list of
 * permitted hosts, and bytes or files against an expected size and SHA-256. The last test runs the
 * Python builder and feeds its output through the same parser and file check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/audio/RemoteCatalogue.h"

using engine::RemoteCatalogue;

namespace {

// One ordinary host, which needs https, and the loopback address, where plain http is accepted
// too.
const std::vector<std::string> kHosts = {"cdn.example.org", "127.0.0.1"};
// Well formed as 64 hex digits but not the hash of any content here, so it also serves as the
// wrong hash in the download checks.
const std::string kHash(64, 'a');

// The entries are pasted in unchecked, which lets a test pass a broken or incomplete one.
std::string catalogue(const std::string& entries) { return R"({"format":1,"label":"music","entries":[)" + entries + "]}"; }
std::string entry(const std::string& name, const std::string& url, int size = 10, const std::string& hash = kHash) {
    return R"({"name":")" + name + R"(","url":")" + url + R"(","size":)" + std::to_string(size) + R"(,"sha256":")" +
           hash + R"("})";
}

TEST(RemoteCatalogue, ParsesEntriesWithSizeAndHash) {
    std::string error;
    auto cat = RemoteCatalogue::parse(
        catalogue(entry("bgm01", "https://cdn.example.org/a/bgm01.ogg", 100) + "," +
                  entry("bgm02", "http://127.0.0.1:8723/a/bgm02.ogg", 50, std::string(64, 'F'))),
        kHosts, error);
    ASSERT_TRUE(cat) << error;
    EXPECT_EQ(cat->label(), "music");
    // The sum of the entry sizes, 100 + 50.
    EXPECT_EQ(cat->totalSize(), 150);
    ASSERT_TRUE(cat->find("bgm02"));
    // The hash was given in capitals and is stored in lower case, the form sha256Hex produces, so
    // later comparisons can be exact.
    EXPECT_EQ(cat->find("bgm02")->sha256, std::string(64, 'f'));
    EXPECT_FALSE(cat->find("bgm03"));
}

TEST(RemoteCatalogue, AddressRule) {
    // The host must match as a whole, ignoring case and port. A permitted name used as the
    // beginning of a longer host name does not count.
    const std::pair<const char*, bool> cases[] = {
        {"https://cdn.example.org/x.ogg", true},
        {"https://CDN.example.org/x.ogg", true},
        {"http://127.0.0.1:9/x.ogg", true},
        {"http://cdn.example.org/x.ogg", false},     // plain http off loopback
        {"https://evil.example.com/x.ogg", false},   // not a configured host
        {"https://cdn.example.org.evil.com/x", false},
        {"ftp://cdn.example.org/x.ogg", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
    };
    for (auto [url, ok] : cases) EXPECT_EQ(RemoteCatalogue::addressAllowed(url, kHosts), ok) << url;
    // An empty host list permits nothing, not even https.
    EXPECT_FALSE(RemoteCatalogue::addressAllowed("https://cdn.example.org/x", {}));
}

TEST(RemoteCatalogue, OneBadEntryRefusesTheWhole) {
    // Each text is paired with part of the reason expected. In the cases with two entries the
    // first is valid, which shows that no partial catalogue is returned. The names tried include a
    // path step, a leading dot and a repeat. The last reason shows the address without its scheme
    // or query, so a key in the query does not end up in the message.
    const std::pair<std::string, const char*> cases[] = {
        {"{", "not JSON"},
        {R"({"format":2,"entries":[]})", "unknown catalogue format"},
        {R"({"format":1})", "no entries"},
        {catalogue(R"({"name":"bgm01"})"), "lacks"},
        {catalogue(entry("../bgm01", "https://cdn.example.org/x")), "bad or repeated entry name"},
        {catalogue(entry(".hidden", "https://cdn.example.org/x")), "bad or repeated entry name"},
        {catalogue(entry("a", "https://cdn.example.org/x") + "," + entry("a", "https://cdn.example.org/y")),
         "bad or repeated entry name"},
        {catalogue(entry("a", "https://cdn.example.org/x", 0)), "bad size or hash"},
        {catalogue(entry("a", "https://cdn.example.org/x", 5, "abc")), "bad size or hash"},
        {catalogue(entry("a", "https://cdn.example.org/x") + "," + entry("b", "http://cdn.example.org/y?k=secret")),
         "entry b: address not allowed (cdn.example.org/y)"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(RemoteCatalogue::parse(text, kHosts, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(RemoteCatalogue, DownloadCheckOnSizeAndHash) {
    const std::vector<uint8_t> bytes = {'a', 'b', 'c'};
    // The published SHA-256 test value for the three bytes "abc".
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(RemoteCatalogue::sha256Hex(bytes), abc);
    std::string error;
    EXPECT_TRUE(RemoteCatalogue::verifyBytes(bytes, 3, abc, error));
    // A size of -1 stands for unknown and skips the size comparison.
    EXPECT_TRUE(RemoteCatalogue::verifyBytes(bytes, -1, "", error));
    // The hash is right here, so the size alone causes the refusal.
    EXPECT_FALSE(RemoteCatalogue::verifyBytes(bytes, 4, abc, error));
    EXPECT_EQ(error, "size 3 where 4 was expected");
    EXPECT_FALSE(RemoteCatalogue::verifyBytes(bytes, 3, kHash, error));
    EXPECT_EQ(error, "SHA-256 does not match");

    // The process id keeps test runs going on at the same time out of each other's files.
    const auto path = std::filesystem::temp_directory_path() / ("qcat-" + std::to_string(::getpid()));
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // verifyFile reads it.
    std::ofstream(path, std::ios::binary) << "abc";
    EXPECT_TRUE(RemoteCatalogue::verifyFile(path.string(), 3, abc, error));
    EXPECT_FALSE(RemoteCatalogue::verifyFile(path.string(), 3, kHash, error));
    EXPECT_FALSE(RemoteCatalogue::verifyFile(path.string(), 2, "", error));
    std::filesystem::remove(path);
    // A file that is not there fails the check like one with wrong content.
    EXPECT_FALSE(RemoteCatalogue::verifyFile(path.string(), 3, abc, error));
}

}  // namespace

namespace {

// The builder's music catalogue, read the way the app reads it.
TEST(RemoteCatalogue, ReadsWhatTheBuilderWrites) {
    const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
    // The builder is a Python script found next to the assets folder, so the test needs both.
    if (!assets || std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 or repository";
    const auto root = std::filesystem::path(assets).parent_path();
    const auto out = std::filesystem::temp_directory_path() / ("qcat-out-" + std::to_string(::getpid()));
    // The paths are quoted for the shell in case they contain spaces. Normal output is discarded,
    // while error messages still reach the test log.
    const std::string cmd = "python3 '" + (root / "tools/voicepacks/build.py").string() + "' catalogue --out '" +
                            out.string() + "' --base-url http://127.0.0.1:8723 >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto dir = out / "v2.7/addressables/Android";
    std::ifstream in(dir / "music_catalog.json");
    // Stream buffer iterators copy the file as it is, without skipping white space.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // The base address given to the builder is plain http, which passes because its host is
    // loopback and is listed.
    auto cat = RemoteCatalogue::parse(text, {"127.0.0.1"}, error);
    ASSERT_TRUE(cat) << error;
    ASSERT_EQ(cat->entries().size(), 9u);
    const auto* e = cat->find("bgm05");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->url, "http://127.0.0.1:8723/v2.7/addressables/Android/bgm05.ogg");
    // Compares the track on disk with the size and hash the builder wrote, so catalogue and files
    // must come from the same build.
    EXPECT_TRUE(RemoteCatalogue::verifyFile((dir / "bgm05.ogg").string(), e->size, e->sha256, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(out / "V28.json"));
    std::filesystem::remove_all(out);
}

}  // namespace
