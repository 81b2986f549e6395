#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/PlayRecord.h"

namespace engine {

class Engine;
class ManualClock;

// Replays a script, one command a line ("#" starts a comment):
//   wait S                 S seconds of game time, in frames of 1/60 s
//   away S                 pause, move the device clock S seconds, resume
//   tap PATH               press and release at the centre of a node
//   tapif PATH             the same when a node matches; otherwise one frame
//                          passes and the script goes on (answers whose
//                          outcome the script cannot know)
//   tapon PATH TEXT        tap the first active match that shows TEXT (its own
//                          text, else the first text below it), or whose
//                          parent does: a part of a list's row found by the
//                          word the row shows
//   drag PATH DX DY        press at its centre, move by DX, DY pixels (y up), release
//   dragto PATH TARGET     press at its centre, move to the centre of the
//                          first active match of TARGET, release there
//   hold PATH S            press at its centre, hold S seconds of game time, release
//   type TEXT              type into the focused field
//   typefrom FILE S        type the first line of FILE into the focused
//                          field once it holds one (text that arrives from
//                          outside during the run, such as a mailed code);
//                          the line fails after S seconds of game time
//   key back               the back key
//   open KEY               ask the window hub to open a window
//   expect PATH active|inactive|text=TEXT|texts=T1|T2|...|has=TEXT|over=PLACE|notover=PLACE|on|off|value=V
//                          (on, off: a toggle's state; value: a slider's, within 0.01)
//                          (texts: every active match's text, in any order;
//                          has: some active match shows TEXT; over: the first
//                          active match's centre lies within the first active
//                          match of PLACE, notover: it does not)
//   expect sound KEY [played [N]|silent]
//                          the clip KEY (an effect's key) started at least
//                          once (played), exactly N times, or not at all
//                          (silent) since the script's previous `expect
//                          sound KEY`, or since the script began; read from
//                          the audio system's record, which the silent
//                          backend of a headless run keeps too
//   waitfor PATH active|inactive|text=TEXT S
//                          frames until it holds (at once when it does); the
//                          line fails when it still does not after S seconds
//                          of game time
//   act NAME               run an action the app offers scripts (see setAction)
//   expect particles PATH N
//                          the particle effects at the first node matching
//                          PATH and under it have N pieces alive in all
//   particles FILE [LABEL] append to FILE a line per particle effect with
//                          pieces alive (LABEL, its path, the pieces alive,
//                          its slots and each piece's position), then
//                          "LABEL end": two runs of one script give the same file
//   screenshot FILE
// PATH names nodes as NodePath does; taps and drags act on the first active match.
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string source;  // the line as written
        std::string verb;
        std::vector<std::string> args;
    };
    using WindowOpener = std::function<bool(const std::string& key)>;

    // The window hub installs its opener here; until then `open` fails the run.
    static void setWindowOpener(WindowOpener opener);
    static const WindowOpener& windowOpener();
    // What played, oldest first (the audio system's record, which the app
    // installs); until then `expect sound` fails the run.
    using SoundRecord = std::function<std::vector<PlayRecord>()>;
    static void setSoundRecord(SoundRecord record);
    // An action a script may run by name (`act NAME`); false when it cannot
    // run now. An empty action removes the name.
    using Action = std::function<bool()>;
    static void setAction(const std::string& name, Action action);

    ScriptRunner(Engine& engine, ManualClock& clock);
    // Draws and writes the current frame; a run without one fails `screenshot`.
    std::function<bool(const std::string& path)> screenshot;
    // Called after each frame the script steps (a window pumps its events here).
    std::function<void()> afterFrame;
    double frameSeconds = 1.0 / 60.0;

    bool loadFile(const std::string& path);
    // Parses the whole script first, so a mistyped line fails before anything runs.
    bool loadText(const std::string& text, const std::string& name);
    // Runs every command; true when each held. failure() names the line otherwise.
    bool run();
    const std::string& failure() const { return failure_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    bool fail(const Command& c, const std::string& why);
    bool execute(const Command& c);
    bool expectSound(const Command& c);
    bool writeParticles(const Command& c);
    void frame();
    void frames(double seconds);

    Engine& engine_;
    ManualClock& clock_;
    std::string name_;
    std::vector<Command> commands_;
    std::string failure_;
    // The last play record each `expect sound` key has seen, and where the run began.
    std::map<std::string, uint64_t> soundsFrom_;
    uint64_t soundStart_ = 0;
};

}  // namespace engine
