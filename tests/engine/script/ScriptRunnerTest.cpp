/*
 * Plays short text scripts through ScriptRunner against a live UI tree and checks their effects,
 * the engine time they take and the wording of their failures. ScriptTest builds the scene, and
 * its run() plays a script to its end or to the first line that fails. The window opener, the
 * sound record and the actions are set by static calls and outlive a runner, so the tests that
 * install them clear them with nullptr. Path patterns are also tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/script/NodePath.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Shows how a script's time away reaches a component: as a pause, then a resume.
class PauseRecorder : public Component {
public:
    std::vector<std::string> calls;
    void onApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

class ScriptTest : public testing_support::EngineTest {
protected:
    Label* status = nullptr;
    Node* panel = nullptr;

    // Canvas/Panel/Go_Button sets Canvas/Panel/Status to "done"; Canvas/Hidden is inactive.
    void SetUp() override {
        // The size fixes the numbers used further down: the button, left at its default place in a
        // panel that fills the screen, has its centre at (200, 400).
        Screen::get().setSize(400, 800);
        Canvas* c = UiFactory::canvas("Canvas");
        panel = UiFactory::stretched(c->node(), "Panel");
        Button* go = UiFactory::button(panel, "Go_Button", "Go");
        status = UiFactory::label(panel, "Status", "waiting");
        // Status goes 200 above the button and Name 200 below it, so a tap on one does not land on
        // another and the notover check on Status can hold.
        RectTransform::of(status->node())->anchoredPosition = {0, 200};
        // The tags are deliberate: text= compares the text as shown, so scripts expect "done"
        // while the label's own text field still reads "<b>done</b>".
        go->onClick.add([this] { status->setText("<b>done</b>"); });
        UiFactory::node(c->node(), "Hidden")->setActive(false);
        InputField* f = UiFactory::inputField(panel, "Name", "");
        RectTransform::of(f->node())->anchoredPosition = {0, -200};
        frame();
    }
    // Each call makes a new runner but keeps the scene, so a later script sees what earlier ones
    // changed. False means the text did not load or a line failed. The failure string is written
    // only then; after a success it keeps whatever it held before.
    bool run(const std::string& text, std::string* failure = nullptr) {
        ScriptRunner s(*engine, *clock);
        if (!s.loadText(text, "t.script") || !s.run()) {
            if (failure) *failure = s.failure();
            return false;
        }
        return true;
    }
};

}  // namespace

TEST_F(ScriptTest, TapsAButtonAndChecksALabel) {
    // The comment line and the empty line must be passed over, and both wildcards must find the
    // same nodes as the full path.
    EXPECT_TRUE(run("# press it\n"
                    "expect Canvas/Panel/Status text=waiting\n"
                    "tap Canvas/*/Go_Button\n"
                    "\n"
                    "expect **/Status text=done\n"
                    "expect **/Go_Button active\n"
                    "expect Canvas/Hidden inactive\n"));
}

TEST_F(ScriptTest, TextsComparesEveryActiveMatchInAnyOrder) {
    Node* list = UiFactory::node(panel, "List");
    // The rows are made out of alphabetical order, while the script and the failure message list
    // them sorted.
    for (const char* t : {"pear", "apple", "fig"}) UiFactory::label(list, "Row", t);
    UiFactory::label(list, "Row", "hidden")->node()->setActive(false);
    EXPECT_TRUE(run("expect **/List/Row texts=apple|fig|pear\n"));
    std::string failure;
    // Leaving out fig fails, so texts= wants the whole set and not just some of it. The last
    // script shows the other side: an inactive row is not counted, so asking for its text fails as
    // well.
    EXPECT_FALSE(run("expect **/List/Row texts=apple|pear", &failure));
    EXPECT_NE(failure.find("the texts are \"apple|fig|pear\""), std::string::npos) << failure;
    EXPECT_FALSE(run("expect **/List/Row texts=apple|fig|pear|hidden", &failure));
}

// A row by the text it shows: "has" finds it among the rows, "tapon" presses it.
TEST_F(ScriptTest, HasAndTaponFindTheRowThatShowsAText) {
    Node* list = UiFactory::node(panel, "List");
    std::string tapped;
    for (const char* t : {"pear", "apple", "fig"}) {
        Button* row = UiFactory::button(list, "Row", t, {200, 60});
        // The first letter sets the height: pear at 200, apple at 0, fig at -200. With rows 60
        // high they do not overlap, so a press lands on one row only.
        RectTransform::of(row->node())->anchoredPosition = {0, t[0] == 'p' ? 200.0f : t[0] == 'a' ? 0.0f : -200.0f};
        // t is captured by value because it changes with each turn of the loop; tapped is shared
        // so that the last press wins.
        row->onClick.add([&tapped, t] { tapped = t; });
    }
    UiFactory::label(list, "Row", "hidden")->node()->setActive(false);
    EXPECT_TRUE(run("expect **/List/Row has=fig\ntapon **/List/Row apple\n"));
    EXPECT_EQ(tapped, "apple");
    // A part of a row, by the text its row shows first.
    Node* row = UiFactory::node(list, "Line");
    RectTransform::of(row)->anchoredPosition = {0, -400};
    UiFactory::label(row, "Word", "plum");
    // The button itself shows "n."; tapon must reach it through "plum", which stands in the label
    // beside it under the same Line.
    Button* part = UiFactory::button(row, "Part", "n.", {200, 60});
    part->onClick.add([&tapped] { tapped = "plum's part"; });
    EXPECT_TRUE(run("tapon **/List/Line/Part plum\n"));
    EXPECT_EQ(tapped, "plum's part");
    std::string failure;
    EXPECT_FALSE(run("expect **/List/Row has=hidden", &failure));
    EXPECT_NE(failure.find("no active match shows \"hidden\""), std::string::npos) << failure;
    EXPECT_FALSE(run("tapon **/List/Row kiwi", &failure));
    EXPECT_NE(failure.find("no active match of **/List/Row shows \"kiwi\""), std::string::npos) << failure;
    // A missing text is an error in the line itself and is reported differently from a text that
    // no row shows.
    EXPECT_FALSE(run("tapon **/List/Row", &failure));
    EXPECT_NE(failure.find("malformed arguments"), std::string::npos) << failure;
}

// The table holds a script and a part of the message it must give. A full message reads as file,
// line number, the line as written, then the reason, as in "t.script:1: jump 3: unknown command".
TEST_F(ScriptTest, AFailedLineNamesItselfAndStopsTheRun) {
    struct Case {
        const char* script;
        const char* failure;  // a part of the message
    };
    // Two sorts of failure are told apart: a line that cannot be read, such as a waitfor without
    // its seconds, and a good line that the scene does not satisfy.
    const Case cases[] = {
        {"wait 0.1\nexpect **/Status text=done\ntap **/Go_Button", "t.script:2: expect **/Status text=done: the text is \"waiting\""},
        {"expect Canvas/Hidden active", "no match is active"},
        {"expect Canvas/Nothing inactive", "no node matches"},  // a typo is not an inactive node
        {"tap **/Missing", "no active node matches"},
        {"tap Canvas/Hidden", "no active node matches"},
        {"jump 3", "t.script:1: jump 3: unknown command \"jump\""},
        {"wait soon", "malformed arguments"},
        {"wait -1", "malformed arguments"},
        {"drag **/Go_Button 10", "malformed arguments"},
        {"key home", "malformed arguments"},
        {"expect **/Status shiny", "malformed arguments"},
        {"waitfor **/Status active", "malformed arguments"},
        {"waitfor **/Status shiny 2", "malformed arguments"},
        {"waitfor **/Status active soon", "malformed arguments"},
        {"waitfor Canvas/Hidden active 0.5", "t.script:1: waitfor Canvas/Hidden active 0.5: still after 0.5 s: no match is active"},
        {"open Settings", "no window hub"},
        {"screenshot x.png", "no display"},
        {"act dance", "this run has no action \"dance\""},
        {"act", "malformed arguments"},
        {"expect particles **/Panel", "malformed arguments"},
        {"expect particles **/Panel -1", "malformed arguments"},
        {"expect particles **/Nothing 0", "no node matches"},
        {"particles", "malformed arguments"},
    };
    // All cases share one scene, so the label check after the loop covers them together: a tap
    // that got through in any of them would have changed it.
    for (const Case& c : cases) {
        std::string failure;
        EXPECT_FALSE(run(c.script, &failure)) << c.script;
        EXPECT_NE(failure.find(c.failure), std::string::npos) << c.script << " -> " << failure;
    }
    // The tap after the failed expect never ran.
    EXPECT_EQ(status->text, "waiting");
}

TEST_F(ScriptTest, WaitsAwayTimeTypingBackAndTheWindowHub) {
    auto* rec = panel->addComponent<PauseRecorder>();
    const double t0 = engine->time().time;
    const double unix0 = clock->unixSecondsPrecise();
    std::vector<std::string> opened;
    // Returning false for "Broken" stands for a window that will not open, which the script must
    // report as a failure.
    ScriptRunner::setWindowOpener([&](const std::string& key) {
        opened.push_back(key);
        return key != "Broken";
    });
    // The tap comes before type because it gives the field the focus. type takes the rest of its
    // line, space included, and the back key afterwards must leave the typed text alone.
    ASSERT_TRUE(run("wait 1.5\naway 3600\ntap **/Name\ntype 單字 ok\nkey back\nopen Settings\n"
                    "expect **/Name text=單字 ok"));

    const double played = engine->time().time - t0;
    EXPECT_NEAR(played, 1.5 + 6.0 / 60, 1e-6);  // away, tap (2), type, key and open take a frame each
    // The hour away moves the wall clock but not the engine's time: played is about 1.6 s, while
    // the clock has gone on by about 3601.6 s.
    EXPECT_NEAR(clock->unixSecondsPrecise() - unix0, 3600 + played, 1e-3);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"Settings"}));
    std::string failure;
    EXPECT_FALSE(run("open Broken", &failure));
    EXPECT_NE(failure.find("could not open Broken"), std::string::npos);
    // The opener refers to the local list, so it must be gone before the list is.
    ScriptRunner::setWindowOpener(nullptr);
}

TEST_F(ScriptTest, DragMovesThePointerByTheOffset) {
    std::vector<Vec2> seen;
    // Notes where the pointer is in the frame of its release, which is where the drag ended.
    struct Probe : Component {
        std::vector<Vec2>* seen;
        void update() override {
            auto& in = Engine::current().service<engine::Input>();
            if (in.pointerUpThisFrame()) seen->push_back(in.pointerPosition());
        }
    };
    panel->addComponent<Probe>()->seen = &seen;
    ASSERT_TRUE(run("drag Canvas/Panel/Go_Button 30 -40"));
    ASSERT_EQ(seen.size(), 1u);
    // The drag starts at the button's centre (200, 400). With y up, an offset of -40 goes down the
    // screen, to (230, 360).
    EXPECT_EQ(seen[0], Vec2(200 + 30, 400 - 40));
}

// A press held in place, a drag onto another node, and whether a node stands over another.
TEST_F(ScriptTest, HoldDragToAndOver) {
    // Times are kept beside positions, so the length of a press can be measured as well as its
    // place.
    struct Probe : Component {
        std::vector<std::pair<double, Vec2>> downs, ups;
        void update() override {
            auto& in = Engine::current().service<engine::Input>();
            const double t = Engine::current().time().time;
            if (in.pointerDownThisFrame()) downs.push_back({t, in.pointerPosition()});
            if (in.pointerUpThisFrame()) ups.push_back({t, in.pointerPosition()});
        }
    };
    auto* probe = panel->addComponent<Probe>();
    ASSERT_TRUE(run("hold Canvas/Panel/Go_Button 0.75"));
    ASSERT_EQ(probe->ups.size(), 1u);
    // At 60 frames a second 0.75 s is 45 frames, and the release takes one more.
    EXPECT_NEAR(probe->ups[0].first - probe->downs[0].first, 0.75 + 1.0 / 60, 1e-6);
    EXPECT_EQ(probe->ups[0].second, probe->downs[0].second);
    EXPECT_EQ(status->text, "<b>done</b>");  // held still on a button: a click
    ASSERT_TRUE(run("dragto Canvas/Panel/Go_Button Canvas/Panel/Status"));
    // The same probe goes on recording across scripts, so the drag's release is the second entry.
    ASSERT_EQ(probe->ups.size(), 2u);
    EXPECT_EQ(probe->ups[1].second, RectTransform::of(status->node())->worldCenter());
    // The panel fills the screen and so lies under the button, while Status stands 200 higher,
    // clear of it.
    ASSERT_TRUE(run("expect Canvas/Panel/Go_Button over=Canvas/Panel\nexpect Canvas/Panel/Go_Button notover=**/Status"));
    struct Case {
        const char* script;
        const char* failure;
    };
    // over and notover each fail where the other would pass, and a missing target is an error
    // rather than a plain "not over".
    for (const Case& c : {Case{"expect **/Go_Button over=**/Status", "is not over"},
                          Case{"expect **/Go_Button notover=Canvas/Panel", "is over"},
                          Case{"expect **/Go_Button over=**/Nothing", "no active node matches"},
                          Case{"expect **/Go_Button over=", "malformed arguments"},
                          Case{"hold **/Go_Button", "malformed arguments"},
                          Case{"hold **/Go_Button soon", "malformed arguments"},
                          Case{"dragto **/Go_Button", "malformed arguments"},
                          Case{"dragto **/Go_Button **/Nothing", "no active UI node matches"},
                          Case{"hold Canvas/Hidden 1", "no active node matches"}}) {
        std::string failure;
        EXPECT_FALSE(run(c.script, &failure)) << c.script;
        EXPECT_NE(failure.find(c.failure), std::string::npos) << c.script << " -> " << failure;
    }
}

TEST(NodePathTest, MatchesOneAndAnyLevels) {
    using V = std::vector<std::string_view>;
    struct Case {
        const char* pattern;
        V names;
        bool match;
    };
    const Case cases[] = {
        {"A/B", {"A", "B"}, true},
        {"A/B", {"A", "B", "C"}, false},
        {"A/*", {"A", "X"}, true},
        {"A/*", {"A", "X", "Y"}, false},
        {"**/C", {"A", "B", "C"}, true},
        {"**/C", {"C"}, true},
        {"A/**/C", {"A", "C"}, true},
        {"A/**", {"A", "B", "C"}, true},
        {"A/**/D", {"A", "B", "C"}, false},
        {"*/B/**/D", {"A", "B", "C", "D"}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(NodePath::matches(c.pattern, c.names), c.match) << c.pattern;
}

TEST_F(ScriptTest, WaitForStepsUntilTheConditionHoldsAndNoLonger) {
    // After 0.5 s the status reads "all set" and the hidden node shows.
    struct Later : Component {
        Label* status;
        double at = 0;
        void update() override {
            // at is a moment in engine time, not a delay. Once it has passed, the same two changes
            // are made again in each frame, which does no harm.
            if (Engine::current().time().time < at) return;
            status->setText("all set");
            // Hidden sits beside the panel under the canvas, so the search starts at the parent;
            // find() has to return inactive nodes too.
            Node* hidden = node()->parent()->find("Hidden");
            if (hidden) hidden->setActive(true);
        }
    };
    auto* later = panel->addComponent<Later>();
    later->status = status;
    later->at = engine->time().time + 0.5;
    double t0 = engine->time().time;
    ASSERT_TRUE(run("waitfor **/Go_Button active 3"));  // holds already: no frame
    EXPECT_EQ(engine->time().time, t0);
    // The last word is the limit and what stands before it the condition, so the expected text may
    // hold a space: "all set", then 3. Both changes come in the same frame, so the second wait has
    // nothing left to wait for.
    ASSERT_TRUE(run("waitfor **/Status text=all set 3\nwaitfor Canvas/Hidden active 1"));
    const double played = engine->time().time - t0;
    EXPECT_GE(played, 0.5 - 1e-9);
    EXPECT_LE(played, 0.5 + 2.0 / 60) << "stops as soon as it holds";
    std::string failure;
    t0 = engine->time().time;
    EXPECT_FALSE(run("waitfor Canvas/Hidden inactive 1", &failure));
    // A condition that does not come true uses up its whole limit, here 1 s.
    EXPECT_NEAR(engine->time().time - t0, 1.0, 1e-6);
    EXPECT_NE(failure.find("Canvas/Hidden is active"), std::string::npos) << failure;
}

namespace {
// Writes a line into a file at its tenth frame, as a mail arriving during a run.
class LateWriter : public Component {
public:
    std::string path;
    int frames = 0;
    void update() override {
        // Written once, when the count is exactly 10. The spaces and the second line are there to
        // be dropped: only "482913" may be typed. The temporary stream closes at the end of the
        // statement, so the line is complete before the script looks again.
        if (++frames == 10) std::ofstream(path) << "  482913 \nsecond line\n";
    }
};
}  // namespace

TEST_F(ScriptTest, TypeFromWaitsForTheFileAndTypesItsFirstLine) {
    // mkdtemp writes the folder's real name over the X's, so this must be an array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/quillamo-typefrom-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string file = std::string(tmpl) + "/code.txt";
    auto* writer = panel->addComponent<LateWriter>();
    writer->path = file;
    const double t0 = engine->time().time;
    ASSERT_TRUE(run("tap **/Name\ntypefrom " + file + " 5\nexpect **/Name text=482913"));
    // The tenth frame comes after about 10 / 60 = 0.17 s, far short of the 5 s limit.
    EXPECT_LT(engine->time().time - t0, 1.0) << "typed once the line arrived, not after the limit";

    std::string failure;
    const double t1 = engine->time().time;
    EXPECT_FALSE(run("typefrom " + std::string(tmpl) + "/none.txt 0.5", &failure));
    EXPECT_NE(failure.find("nothing to type"), std::string::npos) << failure;
    // With no file at all the command waits out its limit before it fails.
    EXPECT_NEAR(engine->time().time - t1, 0.5, 1e-6);
    EXPECT_FALSE(run("typefrom " + file, &failure)) << "the seconds are required";
    std::filesystem::remove_all(tmpl);
}

// Each check of a key counts the starts since the previous check of that key.
TEST_F(ScriptTest, ExpectSoundCountsStartsSinceTheLastCheckOfItsKey) {
    auto& audio = engine->service<AudioSystem>();
    ASSERT_TRUE(audio.silent());
    std::string why;
    EXPECT_FALSE(run("expect sound woosh3 silent\n", &why)) << "no record installed";
    EXPECT_NE(why.find("keeps no record"), std::string::npos) << why;
    // The record is a function and not a copy of the list, so a check can see clips started
    // earlier in the same script.
    ScriptRunner::setSoundRecord([&audio] { return audio.played(); });
    AudioSource se("SE", "Master");
    auto clip = std::make_shared<AudioClip>("woosh3", 44100, 1, std::vector<float>(4410, 0.1f));
    auto other = std::make_shared<AudioClip>("click_2", 44100, 1, std::vector<float>(4410, 0.1f));
    se.playOneShot(clip);  // before the script: not the script's
    Button* go = RectTransform::of(panel)->node()->find("Go_Button")->getComponent<Button>();
    // Added beside the listener from SetUp; one tap now starts the clip twice.
    go->onClick.add([&] {
        se.playOneShot(clip);
        se.playOneShot(clip);
    });
    Log::Capture log;
    // The tap's two starts are used up by the "played 2" check, so the "silent" check right after
    // it holds.
    EXPECT_TRUE(run("expect sound woosh3 silent\n"
                    "tap Canvas/Panel/Go_Button\n"
                    "expect sound woosh3 played 2\n"
                    "expect sound woosh3 silent\n"
                    "expect sound click_2 silent\n"));
    // The capture began after the first playOneShot, so its line is not among the two.
    EXPECT_EQ(log.count("[Audio] played woosh3 on SE"), 2u) << "one debug line per clip played";
    // A start of another clip must not satisfy the bare check, which asks for at least one start
    // of the key it names.
    se.playOneShot(other);
    EXPECT_FALSE(run("expect sound woosh3\n", &why));
    EXPECT_NE(why.find("woosh3 did not start"), std::string::npos) << why;
    // A number after "played" is exact: two starts do not pass for one.
    EXPECT_FALSE(run("tap Canvas/Panel/Go_Button\nexpect sound woosh3 played 1\n", &why));
    EXPECT_NE(why.find("woosh3 started 2 times"), std::string::npos) << why;
    for (const char* bad : {"expect sound\n", "expect sound woosh3 loud\n", "expect sound woosh3 silent 2\n",
                            "expect sound woosh3 played -1\n", "expect sound woosh3 played 1 x\n"})
        EXPECT_FALSE(run(bad, &why)) << bad;
    ScriptRunner::setSoundRecord(nullptr);
}

// A script runs what the app offers it, counts the pieces of the particle
// effects under a node, and writes them down the same way on every run.
TEST_F(ScriptTest, ActionsAndParticleCountsAndDumps) {
    int acted = 0;
    // Succeeds on the first call and refuses on the second, so one action covers both results of
    // "act".
    ScriptRunner::setAction("cheer", [&] { return ++acted < 2; });
    auto* fx = UiFactory::node(panel, "Sparks")->addComponent<fx::ParticleEmitter>();
    fx->settings.capacity = 20;
    fx->settings.burst = 12;
    // Equal limits give every piece the same life of 0.5 s: all 12 are alive at 0.2 s and none at
    // 0.6 s.
    fx->settings.lifetimeMin = fx->settings.lifetimeMax = 0.5f;
    fx->settings.speedMax = 100;
    const std::string dump = (std::filesystem::temp_directory_path() / "quillamo-script-particles.txt").string();
    std::vector<std::string> written;
    for (int round = 0; round < 2; ++round) {
        // Dumps are added to the end of the file, as the two in this script show, so the earlier
        // round's file has to go first.
        std::filesystem::remove(dump);
        // Both rounds pass the same argument, and the files they write must then be equal.
        fx->play(7);
        std::string failure;
        EXPECT_TRUE(run("expect particles Canvas 12\nwait 0.2\nparticles " + dump + " at-0.2\nwait 0.4\n"
                        "expect particles **/Panel 0\nparticles " + dump + " at-0.6\n",
                        &failure))
            << failure;
        std::ifstream in(dump);
        written.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(written[0], written[1]);
    // rfind from position 0 tests only the start of the text. slots=20 is the capacity and
    // alive=12 the burst.
    EXPECT_EQ(written[0].rfind("at-0.2 Canvas/Panel/Sparks alive=12 slots=20 ", 0), 0u) << written[0];
    // The second dump is its "end" line alone, since an emitter with no live pieces is not listed.
    EXPECT_NE(written[0].find("\nat-0.2 end\nat-0.6 end\n"), std::string::npos) << written[0];
    std::string failure;
    EXPECT_TRUE(run("act cheer", &failure)) << failure;
    EXPECT_FALSE(run("act cheer", &failure));
    EXPECT_NE(failure.find("could not run now"), std::string::npos) << failure;
    EXPECT_EQ(acted, 2);
    // Setting nullptr takes the action away, so the same line that ran before now fails.
    ScriptRunner::setAction("cheer", nullptr);
    EXPECT_FALSE(run("act cheer", &failure));
    std::filesystem::remove(dump);
}
