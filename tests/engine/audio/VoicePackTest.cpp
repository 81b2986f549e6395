/*
 * Builds small voice packs in memory and on disk, then checks that a whole pack gives its clips by
 * name and a broken one is refused with a reason. Most cases start from goodPack(), and the
 * corruption cases patch a fresh copy at fixed offsets that fit only its three entries. A fault in
 * the table stops a pack from opening, while damage inside a clip shows when the pack is verified
 * or that clip is loaded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"
#include "engine/audio/VoicePack.h"
#include "engine/audio/VoicePackWriter.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The length in seconds is frames / 22050, so 882 frames give 0.04 s and 2205 give 0.1 s; the
// length checks below rest on this rate.
std::vector<uint8_t> clipBytes(int frames) { return audio_test::wavBytes(std::vector<int16_t>(frames, 500), 22050); }

// The names take 4 + 4 + 5 = 13 bytes and 14999 goes in last. The corruption offsets and the
// damaged clip test depend on both, so changes here must be carried over there.
std::vector<uint8_t> goodPack() {
    VoicePackWriter w;
    EXPECT_TRUE(w.add("1001", clipBytes(441)));
    EXPECT_TRUE(w.add("1002", clipBytes(882)));
    EXPECT_TRUE(w.add("14999", clipBytes(100)));
    return w.build();
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void put64(std::vector<uint8_t>& b, size_t at, uint64_t v) { std::memcpy(b.data() + at, &v, 8); }

TEST(VoicePack, GoodPackGivesItsClipsByName) {
    auto pack = VoicePack::openMemory(goodPack(), "test");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->size(), 3u);
    EXPECT_TRUE(pack->contains("1002"));
    EXPECT_FALSE(pack->contains("1003"));
    auto clip = pack->loadClip("1002");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length(), 0.04);
    EXPECT_EQ(pack->loadClip("1002"), clip);  // kept until unload
    EXPECT_FALSE(pack->loadClip("1003"));
    pack->unload();
    EXPECT_FALSE(pack->loadClip("1001"));
    EXPECT_DOUBLE_EQ(clip->length(), 0.04);  // a clip in use stays valid
}

TEST(VoicePack, WriterRefusesBadAndRepeatedNames) {
    VoicePackWriter w;
    EXPECT_TRUE(w.add("hi", clipBytes(10)));
    EXPECT_FALSE(w.add("hi", clipBytes(10)));
    EXPECT_FALSE(w.add("", clipBytes(10)));
    EXPECT_FALSE(w.add("../x", clipBytes(10)));
    EXPECT_FALSE(w.add(std::string(65, '1'), clipBytes(10)));
    auto pack = VoicePack::openMemory(VoicePackWriter().build(), "empty");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->size(), 0u);
}

TEST(VoicePack, EveryTruncationIsRefusedWhole) {
    const auto bytes = goodPack();
    engine::Log::Capture cap;
    // The loop stops before the full size because the full size is valid. The last cut drops a
    // single byte, and even that must be refused at opening.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
        EXPECT_FALSE(VoicePack::openMemory(part, "cut")) << "cut at " << cut;
    }
    EXPECT_TRUE(cap.contains("[VoicePack] cut refused: "));
}

// apply is a plain function pointer, so the lambdas in the table can't capture anything. reason is
// only a part of the message, so wording around it may change freely.
struct Corruption {
    const char* what;
    void (*apply)(std::vector<uint8_t>&);
    const char* reason;
};

// Offsets in a pack of three entries: header 16, table 3 × 24, names 13.
const Corruption kCorruptions[] = {
    {"magic", [](auto& b) { b[0] = 'X'; }, "not a voice pack"},
    {"version", [](auto& b) { b[4] = 9; }, "format version 9"},
    {"huge count", [](auto& b) { put32(b, 8, 0xFFFFFFFF); }, "claims 4294967295 entries"},
    {"count past the end", [](auto& b) { put32(b, 8, 100000); }, "table runs past the end"},
    {"name area past the end", [](auto& b) { put32(b, 12, 0x7FFFFFFF); }, "table runs past the end"},
    {"name outside its area", [](auto& b) { put32(b, 16, 1000); }, "name outside the name area"},
    {"offset past the end", [](auto& b) { put64(b, 16 + 8, 1u << 30); }, "data outside the pack"},
    {"offset wrapping around", [](auto& b) { put64(b, 16 + 8, ~0ull - 2); }, "data outside the pack"},
    {"offset into the table", [](auto& b) { put64(b, 16 + 8, 4); }, "data outside the pack"},
    {"length past the end", [](auto& b) { put32(b, 16 + 16, 0xFFFFFFF0); }, "data outside the pack"},
    {"reserved field", [](auto& b) { b[16 + 6] = 1; }, "reserved field set"},
    {"name with a slash", [](auto& b) { b[16 + 3 * 24] = '/'; }, "bad name"},
    {"repeated name", [](auto& b) { std::memcpy(b.data() + 16 + 3 * 24 + 4, "1001", 4); }, "appears twice"},
};

// The first entry starts at byte 16, with its name offset there, its data offset at +8 and its
// length at +16. The wrapping case stores 2^64 - 3 as the data offset: adding a length of 3 or
// more passes zero and gives a small end, which a plain end check would accept. The repeated name
// is written at 16 + 72 + 4 = 92, turning the second name, 1002, into 1001.
class CorruptedPack : public ::testing::TestWithParam<Corruption> {};

TEST_P(CorruptedPack, IsRefusedWithItsReason) {
    auto bytes = goodPack();
    GetParam().apply(bytes);
    engine::Log::Capture cap;
    EXPECT_FALSE(VoicePack::openMemory(bytes, "bad"));
    EXPECT_TRUE(cap.contains(GetParam().reason)) << (cap.lines().empty() ? "" : cap.lines().back());
    // openMemory gives its reason in the log and verifyMemory gives it in a string, so each fault
    // is checked through both.
    std::string why;
    EXPECT_FALSE(VoicePack::verifyMemory(bytes, &why));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptedPack, ::testing::ValuesIn(kCorruptions),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(VoicePack, DamagedClipBytesFailTheChecksum) {
    auto bytes = goodPack();
    bytes[bytes.size() - 10] ^= 0x55;  // inside the last clip
    std::string why;
    EXPECT_FALSE(VoicePack::verifyMemory(bytes, &why));
    EXPECT_EQ(why, "clip 14999 is damaged");
    // The table is sound, so the pack opens; the damaged clip alone is refused.
    auto pack = VoicePack::openMemory(bytes, "p");
    ASSERT_TRUE(pack);
    engine::Log::Capture cap;
    EXPECT_FALSE(pack->loadClip("14999"));
    EXPECT_TRUE(cap.contains("[VoicePack] p: clip 14999 is damaged"));
    EXPECT_TRUE(pack->loadClip("1001"));
}

TEST(VoicePack, DownloadIsInstalledOnlyWhenWhole) {
    const auto dir = std::filesystem::temp_directory_path() / ("qvpk-dl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "sentence_3_jp").string();
    auto good = goodPack();
    std::string why;
    ASSERT_TRUE(VoicePack::installDownload(good, path, &why)) << why;
    // A cut download leaves the installed pack as it was.
    std::vector<uint8_t> cut(good.begin(), good.end() - 5);
    EXPECT_FALSE(VoicePack::installDownload(cut, path, &why));
    EXPECT_EQ(why.rfind("damaged: ", 0), 0u) << why;
    EXPECT_TRUE(VoicePack::verifyFile(path));
    EXPECT_EQ(std::filesystem::file_size(path), good.size());
    // A folder that cannot be written to is a failure, not a success.
    EXPECT_FALSE(VoicePack::installDownload(good, "/proc/no/such/place/word_uk", &why));
    // /proc takes no new directories, even from root, so this path fails whichever user runs the
    // test.
    EXPECT_EQ(why.rfind("not stored: ", 0), 0u) << why;
    std::filesystem::remove_all(dir);
}

TEST(VoicePack, FilePackReadsClipsFromDisk) {
    const auto dir = std::filesystem::temp_directory_path() / ("qvpk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "word_uk").string();
    VoicePackWriter w;
    ASSERT_TRUE(w.add("123", clipBytes(2205)));
    ASSERT_TRUE(w.writeFile(path));
    EXPECT_TRUE(VoicePack::verifyFile(path));
    {
        // The inner block drops the pack and its clip before the file is cut below, so the later
        // checks open it afresh.
        auto pack = VoicePack::openFile(path);
        ASSERT_TRUE(pack);
        auto clip = pack->loadClip("123");
        ASSERT_TRUE(clip);
        EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    }
    // A half-written file (a download cut off) is refused whole.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100);
    engine::Log::Capture cap;
    std::string why;
    EXPECT_FALSE(VoicePack::verifyFile(path, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(VoicePack::openFile(path));
    EXPECT_TRUE(cap.contains("data outside the pack"));
    EXPECT_FALSE(VoicePack::openFile((dir / "missing").string()));
    EXPECT_TRUE(cap.contains("cannot open the file"));
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The tools write packs in Python; the app must read exactly what they write.
TEST(VoicePack, ReadsWhatThePythonToolWrites) {
    const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
    if (!assets || std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 or repository";
    // parent_path() drops the last path element, so the variable must name the assets folder
    // without a trailing slash for this to reach its parent.
    const auto tool = std::filesystem::path(assets).parent_path() / "tools/voicepacks/voicepack.py";
    const auto out = std::filesystem::temp_directory_path() / ("qvpk-py-" + std::to_string(::getpid()));
    const std::string cmd = "python3 '" + tool.string() + "' seed '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(VoicePack::verifyFile(out.string()));
    auto pack = VoicePack::openFile(out.string());
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->names(), (std::vector<std::string>{"1001", "hi"}));
    auto clip = pack->loadClip("1001");
    ASSERT_TRUE(clip);
    // 200 frames last about 9.07 ms. One frame is about 45 µs, far above the tolerance, so a
    // single frame too many or too few fails.
    EXPECT_NEAR(clip->length(), 200.0 / 22050, 1e-9);
    std::filesystem::remove(out);
}

}  // namespace
