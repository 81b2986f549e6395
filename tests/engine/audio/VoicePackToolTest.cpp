/*
 * Runs the real pack builder as a child process on short word lists, then checks its exit code,
 * its output and the pack it leaves. Each test goes through build(), which writes the list, runs
 * the tool and keeps its messages in out.txt for output() to read. All files live in one folder
 * per process, removed after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VoicePack.h"

using namespace engine;

namespace {

// Small packs for fixture words, made by the real builder (espeak-ng and sox),
// then played the way the app plays a word.
class VoicePackToolTest : public audio_test::AudioTest {
protected:
    void SetUp() override {
        const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
        if (!assets || std::system("command -v python3 espeak-ng sox >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "needs python3, espeak-ng and sox (scripts/setup.sh)";
        tool = (std::filesystem::path(assets).parent_path() / "tools/voicepacks/build.py").string();
        dir = std::filesystem::temp_directory_path() / ("qvp-tool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // TearDown runs even when SetUp skips the test, and then dir is still empty because the
        // skip returns before it is set.
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    int build(const std::string& lang, const std::string& lines, const std::string& pack) {
        const auto list = dir / (lang + ".tsv");
        // The temporary stream closes at the end of this statement, so the list is fully on disk
        // before the tool starts.
        std::ofstream(list) << lines;
        const std::string cmd = "python3 '" + tool + "' list --lang " + lang + " --list '" + list.string() + "' --pack '" +
                                (dir / pack).string() + "' --cache '" + (dir / "cache").string() + "' -j 3 > '" +
                                (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        // system() returns a wait status and not the exit code itself. A run ended by a signal
        // gives -1, which no exit code from 0 to 255 can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() {
        std::ifstream in(dir / "out.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string tool;
    std::filesystem::path dir;
};

TEST_F(VoicePackToolTest, BuildsAWordPackTheAppPlays) {
    ASSERT_EQ(build("uk", "1001\tapple\n1002\torchard\n1003\tturtle\n", "word_uk"), 0) << output();
    const std::string path = (dir / "word_uk").string();
    ASSERT_TRUE(VoicePack::verifyFile(path));
    auto pack = VoicePack::openFile(path);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->names(), (std::vector<std::string>{"1001", "1002", "1003"}));
    auto clip = pack->loadClip("1002");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.2);
    EXPECT_LT(clip->length(), 3.0);

    AudioSource voice("voice", "Voice");
    voice.setClip(clip);
    auto h = voice.play();
    // Two frames of 1/60 s past the clip's length leave room for the source to notice the end.
    runFor(clip->length() + 2.0 / 60);
    EXPECT_TRUE(h->completed());
    EXPECT_EQ(audio->played().back().clip, "1002");
}

TEST_F(VoicePackToolTest, LeavesOutAPackItsVoiceCannotRead) {
    // espeak-ng's Japanese voice reads kana, not kanji.
    EXPECT_EQ(build("jp", "1\tねこ\n2\t猫\n", "word_jp"), 1);
    // One unreadable text out of two costs the whole pack: the tool exits with 1 and no file
    // appears.
    EXPECT_NE(output().find("word_jp left out: ja cannot read 1 of 2 texts"), std::string::npos) << output();
    EXPECT_FALSE(std::filesystem::exists(dir / "word_jp"));
    // Mandarin from pinyin, given as it is.
    EXPECT_EQ(build("cn", "1\tni3 hao3\n", "word_cn"), 0) << output();
    EXPECT_TRUE(VoicePack::verifyFile((dir / "word_cn").string()));
}

}  // namespace
