/*
 * Parses a line-based script into commands, then plays them in order against the engine by pushing
 * input and stepping frames of a fixed length. loadText checks the form of the arguments up front
 * and execute reads them back by position, so both must agree on each verb's layout. Input is
 * pushed first and a frame is played after it, so that the engine can take it in. The first
 * command that fails ends the run, with the reason kept in failure_ and logged. The window opener,
 * the sound record and the actions are statics shared by all runners.
 */
#include "engine/script/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/script/NodePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextSource.h"

namespace engine {
namespace {

constexpr const char* kTag = "Script";
// One frame is played per move, so a whole drag takes twelve frames: the press, ten moves and the
// release.
constexpr int kDragSteps = 10;
// Ten years of 366 days, 316,224,000 seconds; toSeconds refuses anything longer.
constexpr double kMaxSeconds = 24.0 * 3600.0 * 366.0 * 10.0;

// Text of nothing but blanks gives an empty string. '\r' counts as a blank, so scripts with
// Windows line ends parse the same.
std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// "drag List 0 -200" gives {"drag", "List 0 -200"}. The text must already be trimmed: a leading
// blank would make the first part empty.
std::pair<std::string, std::string> head(const std::string& s) {
    const size_t sp = s.find_first_of(" \t");
    if (sp == std::string::npos) return {s, {}};
    return {s.substr(0, sp), trim(s.substr(sp + 1))};
}

bool toSeconds(const std::string& s, double& out) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole string, so "1.5s" is refused, and so is an empty string.
    // from_chars accepts "inf" and "nan", hence the finite test. `out` is written only on success.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return false;
    out = v;
    return true;
}

// Like toSeconds but without the range, so negative offsets are allowed. from_chars takes no
// leading plus: "+5" is refused.
bool toFloat(const std::string& s, float& out) {
    double v = 0;
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

ScriptRunner::WindowOpener& opener() {
    // Built on first use, so it is ready however early the setter is called.
    static ScriptRunner::WindowOpener o;
    return o;
}

std::map<std::string, ScriptRunner::Action>& actions() {
    static std::map<std::string, ScriptRunner::Action> a;
    return a;
}

// Pieces alive in the particle effects at `n` and under it.
int particlesUnder(const Node* n) {
    // Whether a node is active is not asked, so pieces under inactive nodes count as well.
    if (!n) return 0;
    int count = 0;
    if (auto* fx = n->getComponent<fx::ParticleEmitter>()) count += fx->aliveCount();
    for (size_t i = 0; i < n->childCount(); ++i) count += particlesUnder(n->child(i));
    return count;
}

ScriptRunner::SoundRecord& soundRecord() {
    static ScriptRunner::SoundRecord r;
    return r;
}

// What a node shows: its own text, else the first text below it.
bool shownText(Node* n, std::string& out) {
    for (auto& c : n->components())
        if (auto* t = dynamic_cast<ui::TextSource*>(c.get()); t && c->alive()) {
            // The first live text source decides even when its text is empty; the children are
            // then not searched.
            out = t->shownText();
            return true;
        }
    // Depth first: one child's whole subtree is searched before the next child. Inactive children
    // are passed over, though `n` itself is not tested.
    for (size_t i = 0; i < n->childCount(); ++i)
        if (Node* ch = n->child(i); ch->activeInHierarchy() && shownText(ch, out)) return true;
    return false;
}

// Checks the form only. rfind(prefix, 0) == 0 means "starts with"; the size tests refuse "over="
// and "notover=" without a path. An empty text is allowed, and a bad number after "value=" is
// reported later by unmet.
bool isCondition(const std::string& cond) {
    return cond == "active" || cond == "inactive" || cond.rfind("text=", 0) == 0 || cond.rfind("texts=", 0) == 0 ||
           cond.rfind("has=", 0) == 0 || (cond.rfind("over=", 0) == 0 && cond.size() > 5) ||
           (cond.rfind("notover=", 0) == 0 && cond.size() > 8) || cond == "on" || cond == "off" ||
           cond.rfind("value=", 0) == 0;
}

// "over=PATH" / "notover=PATH": whether the centre of `n` lies within the
// first active match of PATH (something that moves, over a fixed place).
std::string unmetOver(Node* n, const std::string& place, bool wantOver) {
    Node* at = NodePath::findActive(place);
    // Unmet for "notover" too, so a misspelt place cannot pass as "not over it".
    if (!at) return "no active node matches " + place;
    auto* mine = ui::RectTransform::of(n);
    auto* theirs = ui::RectTransform::of(at);
    if (!mine || !theirs) return "not a UI node";
    const bool over = theirs->containsWorldPoint(mine->worldCenter());
    if (over == wantOver) return "";
    return n->path() + (over ? " is over " : " is not over ") + at->path();
}

// The first active match of `path` that shows `text`, or (`orParent`) whose
// parent does, or nullptr.
Node* activeShowing(const std::string& path, const std::string& text, bool orParent = false) {
    // The null test is for orParent, where `n` may be the parent of a root.
    auto shows = [&text](Node* n) {
        std::string t;
        return n && shownText(n, t) && t == text;
    };
    for (Node* n : NodePath::findAll(path))
        if (n->activeInHierarchy() && (shows(n) || (orParent && shows(n->parent())))) return n;
    return nullptr;
}

// "texts=A|B|C": the texts of every active match, in any order, are exactly
// these (a list's rows in sight).
std::string unmetTexts(const std::vector<Node*>& all, const std::string& want) {
    std::vector<std::string> expected, got;
    // Running while `at` <= size keeps a trailing empty piece: "A|" gives "A" and "", while an
    // empty `want` expects no texts at all.
    for (size_t at = 0; !want.empty() && at <= want.size();) {
        const size_t bar = std::min(want.find('|', at), want.size());
        expected.push_back(want.substr(at, bar - at));
        at = bar + 1;
    }
    for (Node* n : all) {
        std::string t;
        // Active matches that show no text are left out rather than counted as empty.
        if (n->activeInHierarchy() && shownText(n, t)) got.push_back(t);
    }
    // Sorting both sides ignores order but still counts duplicates: "A|A" does not equal a single
    // "A".
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    if (got == expected) return "";
    std::string shown;
    for (const auto& t : got) shown += (shown.empty() ? "" : "|") + t;
    return "the texts are \"" + shown + "\"";
}

// A text a script line can hold: "\\n" in it stands for a line break.
std::string lineBreaks(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by 'n' is replaced, and the extra ++i skips that 'n'. Any
        // other backslash stays as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Why `cond` does not hold for the nodes `path` names; "" when it does.
std::string unmet(const std::string& path, const std::string& cond) {
    // One search serves all the conditions: `all` tells a path that matches nothing from one whose
    // matches are inactive, and `active` is the first active match in tree order.
    const auto all = NodePath::findAll(path);
    Node* active = nullptr;
    for (Node* n : all)
        if (n->activeInHierarchy()) {
            active = n;
            break;
        }
    if (cond == "active") return active ? "" : all.empty() ? "no node matches" : "no match is active";
    // A path that matches nothing is a mistake in the script, not an inactive node.
    if (cond == "inactive") return all.empty() ? "no node matches" : active ? active->path() + " is active" : "";
    if (cond.rfind("texts=", 0) == 0) return unmetTexts(all, cond.substr(6));
    // Looks through all active matches, whereas "text=" below judges the first active one alone.
    if (cond.rfind("has=", 0) == 0)
        return activeShowing(path, cond.substr(4)) ? "" : "no active match shows \"" + cond.substr(4) + "\"";
    if (cond.rfind("over=", 0) == 0 || cond.rfind("notover=", 0) == 0) {
        if (!active) return all.empty() ? "no node matches" : "no match is active";
        // The first letter tells "over=" from "notover="; 5 and 8 are the lengths of those
        // prefixes.
        const bool over = cond[0] == 'o';
        return unmetOver(active, cond.substr(over ? 5 : 8), over);
    }
    if (cond == "on" || cond == "off") {
        if (!active) return all.empty() ? "no node matches" : "no match is active";
        auto* t = active->getComponent<ui::Toggle>();
        if (!t) return active->path() + " is no toggle";
        return t->isOn() == (cond == "on") ? "" : active->path() + " is " + (t->isOn() ? "on" : "off");
    }
    if (cond.rfind("value=", 0) == 0) {
        if (!active) return all.empty() ? "no node matches" : "no match is active";
        auto* sl = active->getComponent<ui::Slider>();
        if (!sl) return active->path() + " is no slider";
        float want = 0;
        const std::string w = cond.substr(6);
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), want);
        // The whole text must be a number, so "0.5x" is reported here instead of being read as
        // 0.5.
        if (ec != std::errc() || end != w.data() + w.size()) return "\"" + w + "\" is no number";
        // Within a hundredth: a drag lands on a pixel, not on the exact value.
        return std::fabs(sl->value() - want) <= 0.01f ? "" : active->path() + " is at " + std::to_string(sl->value());
    }
    // What is left is "text=", five characters long, because isCondition admitted the condition
    // and the other forms have returned. Line breaks are put in here because a script line cannot
    // hold one.
    const std::string want = lineBreaks(cond.substr(5));
    if (!active) return all.empty() ? "no node matches" : "no match is active";
    std::string got;
    if (!shownText(active, got)) return active->path() + " shows no text";
    if (got != want) return "the text is \"" + got + "\"";
    return "";
}

// "KEY", "KEY played", "KEY played N" or "KEY silent" of `expect sound`.
bool parseSound(const std::string& rest, std::vector<std::string>& args) {
    std::istringstream a(rest);
    std::string key, state, count, extra;
    a >> key >> state >> count >> extra;
    // `extra` catches a fourth word. A missing state reads as "played", so "click" alone means it
    // started at least once.
    if (key.empty() || !extra.empty()) return false;
    if (state.empty()) state = "played";
    if (state != "played" && state != "silent") return false;
    if (!count.empty()) {
        int n = -1;
        auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
        // A count goes with "played" only. "played 0" is accepted and holds in the same case as
        // "silent".
        if (state != "played" || ec != std::errc() || end != count.data() + count.size() || n < 0) return false;
    }
    // "click played 2" becomes {"sound", "click", "played", "2"}. An empty last entry tells
    // expectSound that no exact count was asked for.
    args = {"sound", key, state, count};
    return true;
}

}  // namespace

void ScriptRunner::setWindowOpener(WindowOpener o) { opener() = std::move(o); }
void ScriptRunner::setSoundRecord(SoundRecord r) { soundRecord() = std::move(r); }
void ScriptRunner::setAction(const std::string& name, Action action) {
    // Setting an empty action removes the name, so a later `act` with it fails as unknown.
    if (action) actions()[name] = std::move(action);
    else actions().erase(name);
}
const ScriptRunner::WindowOpener& ScriptRunner::windowOpener() { return opener(); }

ScriptRunner::ScriptRunner(Engine& engine, ManualClock& clock) : engine_(engine), clock_(clock) {}

bool ScriptRunner::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failure_ = "cannot read the script " + path;
        Log::tagged(LogLevel::Error, kTag, failure_);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str(), path);
}

bool ScriptRunner::loadText(const std::string& text, const std::string& name) {
    name_ = name;
    commands_.clear();
    failure_.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and '#' lines are skipped, so the number in a failure message is
        // the line's place in the file.
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        Command c;
        c.line = lineNo;
        c.source = line;
        auto [verb, rest] = head(line);
        c.verb = verb;
        bool ok = true, known = true;
        if (verb == "wait" || verb == "away") {
            double s;
            // `s` serves the check alone. The text is stored and execute parses it again, which is
            // why it can ignore the result there.
            ok = toSeconds(rest, s);
            c.args = {rest};
        } else if (verb == "tap" || verb == "tapif" || verb == "open" || verb == "screenshot" || verb == "type" ||
                   verb == "act") {
            // `type` may come without text; the others need an argument. The rest of the line is
            // kept whole, so it may hold spaces.
            ok = !rest.empty() || verb == "type";
            c.args = {rest};
        } else if (verb == "tapon") {
            // The path ends at the first blank, so it cannot hold spaces, but the text after it
            // can.
            auto [p, text] = head(rest);
            ok = !p.empty() && !text.empty();
            c.args = {p, text};
        } else if (verb == "drag") {
            std::istringstream a(rest);
            std::string p, dx, dy, extra;
            a >> p >> dx >> dy >> extra;
            float f;
            ok = !p.empty() && toFloat(dx, f) && toFloat(dy, f) && extra.empty();
            c.args = {p, dx, dy};
        } else if (verb == "hold" || verb == "dragto") {
            auto [p, second] = head(rest);
            double sec;
            // Both verbs take exactly two words. The second is a time for `hold` and the path of
            // the target for `dragto`.
            ok = !p.empty() && !second.empty() && second.find_first_of(" \t") == std::string::npos &&
                 (verb == "dragto" || toSeconds(second, sec));
            c.args = {p, second};
        } else if (verb == "key") {
            ok = rest == "back";
            c.args = {rest};
        } else if (verb == "expect") {
            auto [p, cond] = head(rest);
            if (p == "sound") {
                ok = parseSound(cond, c.args);
            } else if (p == "particles") {
                auto [path, count] = head(cond);
                int n = -1;
                auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
                ok = !path.empty() && ec == std::errc() && end == count.data() + count.size() && n >= 0;
                c.args = {"particles", path, count};
            } else {
                ok = !p.empty() && isCondition(cond);
                c.args = {p, cond};
            }
        } else if (verb == "waitfor") {
            // The seconds come last, so a text to wait for may hold spaces.
            auto [p, more] = head(rest);
            const size_t sp = more.find_last_of(" \t");
            // "Title text=Game over 5" gives the path "Title", the condition "text=Game over" and
            // the seconds "5". Without a second blank the condition stays empty and isCondition
            // refuses the line.
            const std::string cond = sp == std::string::npos ? std::string() : trim(more.substr(0, sp));
            const std::string seconds = sp == std::string::npos ? more : more.substr(sp + 1);
            double sec;
            ok = !p.empty() && isCondition(cond) && toSeconds(seconds, sec);
            c.args = {p, cond, seconds};
        } else if (verb == "particles") {
            auto [file, label] = head(rest);
            ok = !file.empty();
            // The label starts each line that writeParticles puts out, so a missing one becomes
            // "-" to keep the columns in place.
            c.args = {file, label.empty() ? "-" : label};
        } else if (verb == "typefrom") {
            auto [file, seconds] = head(rest);
            double sec;
            ok = !file.empty() && toSeconds(seconds, sec);
            c.args = {file, seconds};
        } else {
            ok = known = false;
        }
        // Loading stops at the first bad line; `known` only picks the wording of the message.
        if (!ok) return fail(c, known ? "malformed arguments" : "unknown command \"" + verb + "\"");
        commands_.push_back(std::move(c));
    }
    return true;
}

bool ScriptRunner::expectSound(const Command& c) {
    const std::string& key = c.args[1];
    if (!soundRecord()) return fail(c, "this run keeps no record of what played");
    // Each key has its own mark, the id up to which its starts have been counted. try_emplace sets
    // it to soundStart_ on first use and leaves it alone afterwards.
    uint64_t& from = soundsFrom_.try_emplace(key, soundStart_).first->second;
    int times = 0;
    uint64_t last = from;
    for (const PlayRecord& r : soundRecord()())
        if (r.id > from && r.clip == key) {
            ++times;
            last = r.id;
        }
    // Moves the mark past what was counted, even if the check below fails, so the next expectation
    // for this key sees only newer starts. With the mark at 3 and starts 5 and 8, this counts 2
    // and moves the mark to 8; "silent" right after would hold.
    from = std::max(from, last);
    const std::string got = key + " started " + std::to_string(times) + (times == 1 ? " time" : " times");
    if (c.args[2] == "silent") return times == 0 ? true : fail(c, got);
    // stoi cannot throw here, as parseSound has already read the count as an int.
    if (!c.args[3].empty()) return times == std::stoi(c.args[3]) ? true : fail(c, got);
    return times > 0 ? true : fail(c, key + " did not start");
}

// Returns false so that callers can write `return fail(...)`. The message reads like "menu.txt:4:
// tap Play: no active node matches Play".
bool ScriptRunner::fail(const Command& c, const std::string& why) {
    failure_ = name_ + ":" + std::to_string(c.line) + ": " + c.source + ": " + why;
    Log::tagged(LogLevel::Error, kTag, failure_);
    return false;
}

// The other methods step the engine through here, so afterFrame is called for each frame a script
// plays.
void ScriptRunner::frame() {
    engine_.stepManual(frameSeconds);
    if (afterFrame) afterFrame();
}

void ScriptRunner::frames(double seconds) {
    // Rounds to the nearest whole frame: with frames of 0.02 s, 0.109 s plays 5. Under half a
    // frame plays none. A quit ends the loop early, and run reports it at the next command.
    const long n = std::lround(seconds / frameSeconds);
    for (long i = 0; i < n && !engine_.isQuitting(); ++i) frame();
}

bool ScriptRunner::run() {
    failure_.clear();
    // Sounds count from here: what the start played before the script is not its.
    soundsFrom_.clear();
    // The highest id already recorded becomes the starting mark for all keys.
    soundStart_ = 0;
    if (soundRecord())
        for (const PlayRecord& r : soundRecord()()) soundStart_ = std::max(soundStart_, r.id);
    for (const Command& c : commands_) {
        // Tested before each command, so an app that quits during the last one does not fail the
        // run here.
        if (engine_.isQuitting()) return fail(c, "the app quit before this line");
        if (!execute(c)) return false;
    }
    return true;
}

bool ScriptRunner::writeParticles(const Command& c) {
    // Opened for appending, so several `particles` lines can collect in one file.
    std::ofstream out(c.args[0], std::ios::app);
    if (!out) return fail(c, "cannot write " + c.args[0]);
    // Every effect with pieces alive, in tree order: how many, in how many
    // slots, and where each piece is (to the hundredth of a unit).
    for (Node* n : NodePath::findAll("**")) {
        auto* fx = n->getComponent<fx::ParticleEmitter>();
        if (!fx || fx->aliveCount() == 0) continue;
        // A line reads like "before Root/Fx alive=2 slots=64 1.00,2.50 3.25,0.00", with one pair
        // for each living piece.
        out << c.args[1] << ' ' << n->path() << " alive=" << fx->aliveCount() << " slots=" << fx->slotCount();
        char xy[48];
        for (int i = 0; i < fx->aliveCount(); ++i) {
            const auto& p = fx->particles()[i];
            std::snprintf(xy, sizeof xy, " %.2f,%.2f", static_cast<double>(p.position.x), static_cast<double>(p.position.y));
            out << xy;
        }
        out << '\n';
    }
    // Written even when no effect is alive, so each dump has an end mark and an empty one still
    // shows.
    out << c.args[1] << " end\n";
    return out.good() ? true : fail(c, "cannot write " + c.args[0]);
}

bool ScriptRunner::execute(const Command& c) {
    Input& input = engine_.service<Input>();
    const std::string& v = c.verb;
    if (v == "wait") {
        double s = 0;
        toSeconds(c.args[0], s);
        frames(s);
        return true;
    }
    if (v == "away") {
        double s = 0;
        toSeconds(c.args[0], s);
        // The device clock jumps while the engine is paused, and one frame follows the return.
        // "away 3600" thus costs a single frame, where "wait 3600" plays the whole hour.
        engine_.setPaused(true);
        clock_.advanceDeviceClock(s);
        engine_.setPaused(false);
        frame();
        return true;
    }
    if (v == "tap" || v == "tapif" || v == "drag" || v == "tapon") {
        // `tapon` chooses among the matches by the text that they or their parent show; the other
        // verbs take the first active match.
        Node* n = v == "tapon" ? activeShowing(c.args[0], c.args[1], true) : NodePath::findActive(c.args[0]);
        // A missing target is no failure for `tapif`, so this must come before the null tests
        // below. A frame is still played.
        if (!n && v == "tapif") {
            frame();
            return true;
        }
        if (!n && v == "tapon") return fail(c, "no active match of " + c.args[0] + " shows \"" + c.args[1] + "\"");
        if (!n) return fail(c, "no active node matches " + c.args[0]);
        auto* rt = ui::RectTransform::of(n);
        if (!rt) return fail(c, n->path() + " is not a UI node");
        // Read once, before the press: if the node moves afterwards, the pointer does not follow
        // it.
        const Vec2 at = rt->worldCenter();
        input.pushPointer(PointerPhase::Down, at);
        // The press gets a frame of its own, so press and release never arrive in the same one.
        frame();
        Vec2 end = at;
        if (v == "drag") {
            float dx = 0, dy = 0;
            toFloat(c.args[1], dx);
            toFloat(c.args[2], dy);
            for (int i = 1; i <= kDragSteps; ++i) {
                // Measured from the press point, not from the last move, so errors do not add up:
                // a dx of 100 goes 10, 20 and so on to exactly 100.
                end = at + Vec2{dx, dy} * (float(i) / kDragSteps);
                input.pushPointer(PointerPhase::Move, end);
                frame();
            }
        }
        // `end` is where the last move went, or the press point when there was no drag.
        input.pushPointer(PointerPhase::Up, end);
        frame();
        return true;
    }
    if (v == "hold" || v == "dragto") {
        Node* n = NodePath::findActive(c.args[0]);
        if (!n) return fail(c, "no active node matches " + c.args[0]);
        auto* rt = ui::RectTransform::of(n);
        if (!rt) return fail(c, n->path() + " is not a UI node");
        const Vec2 at = rt->worldCenter();
        Vec2 end = at;
        if (v == "dragto") {
            Node* to = NodePath::findActive(c.args[1]);
            if (!to || !ui::RectTransform::of(to)) return fail(c, "no active UI node matches " + c.args[1]);
            // The target's centre is fixed before the press; a target that shifts during the drag
            // is not followed.
            end = ui::RectTransform::of(to)->worldCenter();
        }
        input.pushPointer(PointerPhase::Down, at);
        frame();
        if (v == "hold") {
            double s = 0;
            toSeconds(c.args[1], s);
            frames(s);
        } else {
            for (int i = 1; i <= kDragSteps; ++i) {
                input.pushPointer(PointerPhase::Move, at + (end - at) * (float(i) / kDragSteps));
                frame();
            }
        }
        input.pushPointer(PointerPhase::Up, end);
        frame();
        return true;
    }
    if (v == "type") {
        input.pushText(c.args[0]);
        frame();
        return true;
    }
    if (v == "typefrom") {
        double s = 0;
        toSeconds(c.args[1], s);
        const long n = std::lround(s / frameSeconds);
        // n frames give n + 1 looks at the file, one before the first frame and one after the
        // last. With 0 seconds it is looked at once.
        for (long i = 0; i <= n; ++i) {
            // Opened afresh on each try, so a file that appears or is filled during the wait is
            // picked up. Only its first line is used, and a blank one counts as not ready.
            std::ifstream in(c.args[0]);
            std::string line;
            if (std::getline(in, line) && !trim(line).empty()) {
                input.pushText(trim(line));
                frame();
                return true;
            }
            if (engine_.isQuitting()) return fail(c, "the app quit while waiting");
            if (i < n) frame();
        }
        return fail(c, "nothing to type in " + c.args[0] + " after " + c.args[1] + " s");
    }
    if (v == "key") {
        input.pushKey(Key::Back);
        frame();
        return true;
    }
    if (v == "open") {
        if (!opener()) return fail(c, "there is no window hub to open " + c.args[0]);
        if (!opener()(c.args[0])) return fail(c, "the window hub could not open " + c.args[0]);
        frame();
        return true;
    }
    if (v == "screenshot") {
        // No frame is played for a screenshot, so it follows directly on the state the previous
        // command left.
        if (!screenshot) return fail(c, "this run has no display to photograph");
        if (!screenshot(c.args[0])) return fail(c, "the screenshot could not be written");
        return true;
    }
    // The sound and particle forms must be handled before the general `expect` below, which would
    // take "sound" or "particles" for a node path.
    if (v == "expect" && c.args[0] == "sound") return expectSound(c);
    if (v == "expect" && c.args[0] == "particles") {
        const std::vector<Node*> found = NodePath::findAll(c.args[1]);
        if (found.empty()) return fail(c, "no node matches " + c.args[1]);
        // Counts under the first match in tree order, whether or not it is active; further matches
        // are ignored.
        const int alive = particlesUnder(found.front());
        if (std::to_string(alive) != c.args[2])
            return fail(c, std::to_string(alive) + " pieces alive under " + found.front()->path() + ", not " + c.args[2]);
        return true;
    }
    if (v == "act") {
        auto it = actions().find(c.args[0]);
        if (it == actions().end()) return fail(c, "this run has no action \"" + c.args[0] + "\"");
        // An action returns false when it cannot run, which fails the line before any frame is
        // played.
        if (!it->second()) return fail(c, "the action " + c.args[0] + " could not run now");
        frame();
        return true;
    }
    if (v == "particles") return writeParticles(c);
    if (v == "expect") {
        // Judged once on the present state, without playing a frame; `waitfor` is the form that
        // gives it time.
        const std::string why = unmet(c.args[0], c.args[1]);
        return why.empty() ? true : fail(c, why);
    }
    if (v == "waitfor") {
        double s = 0;
        toSeconds(c.args[2], s);
        const long n = std::lround(s / frameSeconds);
        // Tested before any frame, so a condition that already holds costs nothing and is logged
        // as 0 frames. After that it is tested once per frame, and `why` keeps the latest reason
        // for the failure message.
        std::string why = unmet(c.args[0], c.args[1]);
        long i = 0;
        for (; i < n && !why.empty(); ++i) {
            if (engine_.isQuitting()) return fail(c, "the app quit while waiting");
            frame();
            why = unmet(c.args[0], c.args[1]);
        }
        if (!why.empty()) return fail(c, "still after " + c.args[2] + " s: " + why);
        // How long it took, so a script's limit can be set with room to spare.
        Log::tagged(LogLevel::Info, kTag, name_ + ":" + std::to_string(c.line) + ": held after " + std::to_string(i) + " frames");
        return true;
    }
    // loadText refuses unknown verbs, so this is reached only by a verb that is accepted there but
    // has no branch here.
    return fail(c, "unknown command");
}

}  // namespace engine
