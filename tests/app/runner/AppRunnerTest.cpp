/*
 * Runs the whole app in-process with command lines and scripts, and judges it by its exit code and
 * the files it leaves. The fixture gives each test a temporary folder with a cut-down asset tree,
 * and its run() adds those folders to the arguments. Scripts tap, wait, expect and take
 * screenshots, and a failed expectation turns into the exit code. The codes checked are 0 for a
 * good run, 1 for one that failed and 2 for arguments it cannot use. Two plain tests cover option
 * parsing and the choice of display scale without starting the app.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>

#include "app/demo/DemoScreen.h"
#include "app/runner/AppOptions.h"
#include "app/runner/AppRunner.h"
#include "engine/render/Display.h"
#include "engine/locale/Localization.h"

using quillamo::AppOptions;
using quillamo::AppRunner;
namespace fs = std::filesystem;

namespace {

// Without the variable the path is relative, so the tests must then be started from the folder
// that holds assets.
std::string assetsDir() {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    return a ? a : "assets";
}

class AppRunnerTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The scene has to be registered before a run can find it under the name given to --scene.
        DemoScreen::registerScene();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/quillamo-runner-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        // Only the demo's terms: the word tables are not needed and slow a sanitised run.
        fs::create_directories(dir / "assets" / "terms");
        fs::copy_file(fs::path(assetsDir()) / "terms" / "demo.json", dir / "assets" / "terms" / "demo.json");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Every script goes to the same path and replaces the one before, so a test that needs the old
    // text must read it first. The stream is a temporary that closes at the end of its statement,
    // so the file is complete before its path is returned.
    std::string writeScript(const std::string& text) {
        const fs::path p = dir / "run.script";
        std::ofstream(p) << text;
        return p.string();
    }
    int run(std::vector<std::string> args) {
        // Added after the test's own arguments, so each run stays within the temporary folder. The
        // data folder is not created here.
        args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--assets-dir", (dir / "assets").string()});
        return AppRunner(assetsDir()).run(args);
    }
};

// Darkest pixel of a region of a PNG, 0 black to 1 white.
float darkest(const std::string& png, SDL_Rect r) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    // -1 lies below the range of real results, so a picture that cannot be read fails a check for
    // "at least this light".
    if (!raw) return -1;
    // One fixed format makes the shifts below valid whatever the PNG held: red from bit 16, green
    // from bit 8, blue from bit 0.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    // Starts at white, so a region wholly outside the picture counts as 1.
    float best = 1;
    for (int y = r.y; y < r.y + r.h && y < s->h; ++y)
        for (int x = r.x; x < r.x + r.w && x < s->w; ++x) {
            // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a
            // pixel to give the row length.
            const Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            const float lum = (((p >> 16) & 255) * 0.3f + ((p >> 8) & 255) * 0.59f + (p & 255) * 0.11f) / 255;
            best = std::min(best, lum);
        }
    SDL_FreeSurface(s);
    return best;
}

}  // namespace

TEST(AppOptionsTest, ParsesTheCommandLine) {
    std::string error;
    auto o = AppOptions::parse({"--headless", "--frames", "120", "--script", "a.txt", "--screenshot", "b.png", "--data-dir", "d",
                                "--assets-dir", "e", "--scene", "Demo", "--lang", "ja", "--size", "300x600", "--unix-time", "1700000000",
                                "--open-link", "quillamo://open"},
                               error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->script, "a.txt");
    EXPECT_EQ(o->screenshot, "b.png");
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->assetsDir, "e");
    EXPECT_EQ(o->scene, "Demo");
    EXPECT_EQ(o->language, "ja");
    EXPECT_EQ(o->width, 300);
    EXPECT_EQ(o->height, 600);
    EXPECT_EQ(o->unixTime, 1700000000);
    EXPECT_EQ(o->openLink, "quillamo://open");

    // Each row breaks one rule: a missing value, a negative or non-numeric count, text after the
    // digits, a size without its second part or with a zero side, an empty path, an unknown
    // option.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--frames", "12x"}, {"--size", "300"},
        {"--size", "0x10"}, {"--script", ""}, {"--unix-time", "soon"}, {"--open-link"}, {"--what"},
    };
    for (const auto& args : bad) EXPECT_FALSE(AppOptions::parse(args, error)) << args[0];
    // o still holds the first command line, which did not mention --scale, so 0 stands for "not
    // chosen".
    EXPECT_EQ(o->scale, 0) << "the screen chooses unless asked";
    EXPECT_EQ(AppOptions::parse({"--scale", "2"}, error)->scale, 2);
    EXPECT_TRUE(AppOptions::parse({"--draw-shots-only"}, error)->drawShotsOnly);
    EXPECT_FALSE(o->drawShotsOnly);
    EXPECT_EQ(AppOptions::parse({"--scale", "1.5"}, error)->scale, 1.5f);
    // The limits are tested from outside: 0 is refused although it is the unset value, and so is
    // 5.
    for (const char* s : {"0", "5", "two", "-1"}) EXPECT_FALSE(AppOptions::parse({"--scale", s}, error)) << s;
}

TEST(DisplayScaleTest, TwoOnADenseScreenThatHoldsTheWindow) {
    struct Case {
        float dpi;
        int usable;
        float scale;
    };
    // 96 per inch is the desktop's one; 144 and up is dense. An unknown
    // density (0) or height (0) keeps to what is known.
    const Case cases[] = {{96, 1040, 1}, {0, 2000, 1}, {144, 2100, 2}, {220, 2100, 2}, {220, 1400, 1}, {220, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::Display::scaleForScreen(c.dpi, 896, c.usable), c.scale) << c.dpi << " " << c.usable;
    EXPECT_NE(AppOptions::usage().find("--data-dir DIR"), std::string::npos);
}

// The turtles' tap games as the demo shows them, each played through its
// rules by taps on its own button.
TEST_F(AppRunnerTest, TheDemosTapGamesPlayThroughTheirRules) {
    // Writes n pairs of lines, a tap on the game's button and a wait of gap seconds. "tapif" is
    // passed where the button may go away before all n taps are done, as a plain tap is meant for
    // a button that is there.
    auto taps = [](const std::string& game, int n, const char* gap, const char* tap = "tap") {
        std::string out;
        for (int i = 0; i < n; ++i) out += std::string(tap) + " **/" + game + "/Card/Tap_Button\nwait " + gap + "\n";
        return out;
    };
    // One script plays the four games in turn, and the first three are closed before the next
    // opens. Fruits count from 0, so after nine taps Fruit_8 shows and Fruit_9 does not. In the
    // bar game, ten taps half a second apart must leave the reward hidden, while up to 160 taps
    // 0.02 s apart must bring it up.
    const std::string script = writeScript(
        // Ten fruits, one a tap; the done button only after the last.
        "tap **/TapGames/Fruits_Button\nwait 0.5\n"
        "expect **/Turtle_Need_Each/Card/Close_Button inactive\n" + taps("Turtle_Need_Each", 9, "0.05") +
        "expect **/Turtle_Need_Each/Card/Fruit_8 active\n"
        "expect **/Turtle_Need_Each/Card/Fruit_9 inactive\n"
        "expect **/Turtle_Need_Each/Card/Close_Button inactive\n" + taps("Turtle_Need_Each", 1, "0.05") +
        "expect **/Turtle_Need_Each/Card/Fruit_9 active\n"
        "expect **/Turtle_Need_Each/Card/Close_Button active\n"
        "expect **/Turtle_Need_Each/Card/Tap_Button inactive\n"
        "tap **/Turtle_Need_Each/Card/Close_Button\nwait 0.2\n"
        "expect **/Turtle_Need_Each inactive\n"
        // The race: steady taps carry the turtle to the finish, then the tap button goes.
        "tap **/TapGames/Race_Button\nwait 0.6\n"
        "expect **/Turtle_Activity_Race/Card/Close_Button inactive\n" + taps("Turtle_Activity_Race", 10, "0.1") +
        "expect **/Turtle_Activity_Race/Card/Close_Button inactive\n" + taps("Turtle_Activity_Race", 150, "0.1", "tapif") +
        "expect **/Turtle_Activity_Race/Card/Close_Button active\n"
        "expect **/Turtle_Activity_Race/Card/Tap_Button inactive\n"
        "tap **/Turtle_Activity_Race/Card/Close_Button\nwait 0.2\n"
        "expect **/Turtle_Activity_Race inactive\n"
        // The bar: slow taps do not beat the drain, quick ones fill it and offer the reward.
        "tap **/TapGames/Fill_Button\nwait 0.6\n"
        "expect **/Turtle_Activity_Touch/Card/ExplainText active\n" + taps("Turtle_Activity_Touch", 10, "0.5") +
        "expect **/Turtle_Activity_Touch/Card/GetReward_Button inactive\n" + taps("Turtle_Activity_Touch", 160, "0.02", "tapif") +
        "expect **/Turtle_Activity_Touch/Card/GetReward_Button active\n"
        "tap **/Turtle_Activity_Touch/Card/GetReward_Button\nwait 1\n"
        "expect **/Turtle_Activity_Touch/Card/RewardView active\n"
        "tap **/Turtle_Activity_Touch/Card/Close_Button\nwait 0.3\n"
        "expect **/Turtle_Activity_Touch inactive\n"
        // The spin: its speed shows with two decimals.
        "tap **/TapGames/Spin_Button\nwait 0.6\n"
        "expect **/Turtle_Activity_Rotate/Card/SpeedText text=0.00\n" + taps("Turtle_Activity_Rotate", 1, "0.02") +
        "expect **/Turtle_Activity_Rotate/Card/SpeedText text=0.55\n");
    // A single exit code answers for every expectation in the script.
    EXPECT_EQ(run({"--headless", "--scene", "Demo", "--lang", "zh-TW", "--script", script}), 0);
}

TEST_F(AppRunnerTest, ScriptedDemoRunTapsChecksAndPhotographs) {
    const std::string shot = (dir / "demo.png").string();
    const std::string script = writeScript(
        "expect **/Status text=點一下按鈕試試看\n"
        "tap **/Plant_Button\n"
        "expect DemoCanvas/Safe/Status text=你按了「種植」\n"
        "drag **/List 0 400\n"
        "wait 1\n"
        "screenshot " + shot + "\n");
    EXPECT_EQ(run({"--headless", "--scene", "Demo", "--lang", "zh-TW", "--script", script}), 0);
    EXPECT_EQ(engine::Localization::launchLanguage(), "") << "a run's language ends with it";
    // The title is drawn in dark ink at the top of the light screen.
    EXPECT_GE(darkest(shot, {0, 0, 414, 10}), 0.8f);
    // This region takes in the title, while the strip checked before it lies above the title and
    // must hold background only.
    EXPECT_LT(darkest(shot, {100, 20, 214, 50}), 0.4f);
    // Drawing only what it photographs, the same run takes the same picture.
    const std::string again = (dir / "demo-again.png").string();
    // The first script is read back now, because writing the second one replaces the same file.
    std::string text;
    {
        std::ifstream in(script);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Cuts the text at its last command, the screenshot, and adds one with a new path, so all
    // steps before the picture stay identical.
    const std::string script2 = writeScript(text.substr(0, text.rfind("screenshot ")) + "screenshot " + again + "\n");
    EXPECT_EQ(run({"--headless", "--draw-shots-only", "--scene", "Demo", "--lang", "zh-TW", "--script", script2}), 0);
    std::ifstream a(shot, std::ios::binary), b(again, std::ios::binary);
    // Compares the files byte by byte. Giving both ends makes a file that is merely shorter count
    // as different too.
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                           std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()))
        << "the pictures differ";

    // A false expectation and a script that cannot be found both end in 1, not in the 2 of bad
    // arguments.
    EXPECT_EQ(run({"--headless", "--scene", "Demo", "--script", writeScript("expect **/Status text=nope\n")}), 1);
    EXPECT_EQ(run({"--headless", "--script", (dir / "missing.script").string()}), 1);
}

TEST_F(AppRunnerTest, HeadlessFramesWriteAScreenshotAndBadArgumentsExitTwo) {
    // The folder "sub" does not exist yet, so the run has to create it for the picture.
    const std::string shot = (dir / "sub" / "empty.png").string();
    EXPECT_EQ(run({"--headless", "--frames", "3", "--screenshot", shot}), 0);
    EXPECT_TRUE(fs::exists(shot));
    // A leftover temporary file would mean that the picture was not moved to its final name.
    EXPECT_FALSE(fs::exists(shot + ".tmp"));
    // The run's log lines are kept in the data folder too.
    std::ifstream log(dir / "data" / "quillamo.log");
    // The extra parentheses keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[App] exiting with code 0"), std::string::npos);
    EXPECT_EQ(run({"--headless", "--scene", "NoSuchScene"}), 2);
    EXPECT_EQ(run({"--headless", "--lang", "fr"}), 2);
    EXPECT_EQ(run({"--bogus"}), 2);
    // A screenshot that cannot be written is a failed run, not a quiet success.
    std::ofstream(dir / "file") << "x";
    // "file" was just made as a plain file, so no folder of that name can be created for the
    // picture to go in.
    EXPECT_EQ(run({"--headless", "--frames", "1", "--screenshot", (dir / "file" / "x.png").string()}), 1);
}
