/*
 * Turns the command line into an AppOptions, or into an error text that names the offending
 * argument. parse() walks the arguments once, left to right, and stops at the first bad one; a
 * repeated option overwrites its earlier value. Each value is checked alone: whether options fit
 * together, and whether a scene or language exists, is left to AppRunner. Fields that no argument
 * touches keep the defaults from the header.
 */
#include "app/runner/AppOptions.h"

#include <charconv>

namespace quillamo {
namespace {

// Accepts a number only when it fills the whole string and lies within lo..hi, both included.
// "12x" stops early at the x, while an empty string or an overflow sets `ec`; in each case `out`
// keeps its old value.
bool toInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

// AppRunner prints this on stdout for --help and on stderr after an error. The limits and defaults
// quoted here are plain text, so a change in parse() or the header needs the same change here.
std::string AppOptions::usage() {
    return "Usage: quillamo [options]\n"
           "  --help              show this help and exit\n"
           "  --headless          run without a display, on a clock stepped 1/60 s a frame\n"
           "  --frames N          stop after N frames\n"
           "  --script FILE       replay a script of taps, waits and checks, then exit\n"
           "                      (0 when every line held, 1 otherwise)\n"
           "  --screenshot FILE   write the last frame as a PNG before exiting\n"
           "  --data-dir DIR      keep the learner's data in DIR\n"
           "  --assets-dir DIR    read the packaged assets from DIR\n"
           "  --scene NAME        start in the scene NAME (\"Demo\": the widget demo)\n"
           "  --lang CODE         interface language: zh-TW, zh, ja or ko\n"
           "  --unix-time S       headless runs: start the device clock at Unix second S\n"
           "  --no-draw           headless runs: draw nothing (no screenshots), for speed\n"
           "  --draw-shots-only   headless runs: draw only the frames a script photographs\n"
           "  --frame-ms N        headless scripts: N ms of game time a frame (default 16.7, up to 100)\n"
           "  --size WxH          layout size in units (default 414x896, a phone's)\n"
           "  --scale N           pixels drawn per unit, 1 to 4 (default: 2 on a high-density\n"
           "                      screen, else 1; 1 headless); screenshots are taken at it\n"
           "  --open-link URL     hand URL to the app running on the data folder and exit;\n"
           "                      without one running, start with it\n";
}

std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // An empty argument counts as missing. The error must be built before `i` moves on;
            // taking the value advances `i`, so the main loop does not read it again as an option.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line still ends in an
            // error instead of the help text.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // 0 is allowed and differs from leaving the option out: the default of -1 cannot be
            // typed, so it reliably means that no count was given.
            if (!toInt(v, 0, 100'000'000, o.frames)) {
                error = "--frames needs a whole number of frames, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets-dir") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.language)) return std::nullopt;
        } else if (a == "--unix-time") {
            if (!value(v)) return std::nullopt;
            long long t = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), t);
            // Parsed as long long because the upper limit does not fit a 32-bit int, which rules
            // out toInt(). Negative values are refused, which keeps -1 free to mean "now".
            if (ec != std::errc() || end != v.data() + v.size() || t < 0 || t > 32503680000LL) {
                error = "--unix-time needs whole seconds since 1970, not \"" + v + "\"";
                return std::nullopt;
            }
            o.unixTime = double(t);
        } else if (a == "--open-link") {
            if (!value(o.openLink)) return std::nullopt;
        } else if (a == "--no-draw") {
            o.noDraw = true;
        } else if (a == "--draw-shots-only") {
            o.drawShotsOnly = true;
        } else if (a == "--frame-ms") {
            if (!value(v)) return std::nullopt;
            int ms = 0;
            if (!toInt(v, 1, 100, ms)) {
                error = "--frame-ms needs whole milliseconds from 1 to 100, not \"" + v + "\"";
                return std::nullopt;
            }
            // Dividing by 1000.0 keeps the fraction: 50 ms gives 0.05, where integer division
            // would give 0.
            o.frameSeconds = ms / 1000.0;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            // "414x896" splits at the first x into 414 and 896. "414x" leaves an empty height and
            // "414x896x2" a height of "896x2", and toInt() refuses both. Width may already be
            // stored when height fails, which does no harm because `o` is then discarded.
            if (x == std::string::npos || !toInt(v.substr(0, x), 16, 8192, o.width) ||
                !toInt(v.substr(x + 1), 16, 8192, o.height)) {
                error = "--size needs WIDTHxHEIGHT in units, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--scale") {
            if (!value(v)) return std::nullopt;
            double k = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), k);
            // Written as a negated range so that "nan", which from_chars can parse, is refused
            // too: a NaN fails both comparisons, and `k < 1 || k > 4` would let it through.
            if (ec != std::errc() || end != v.data() + v.size() || !(k >= 1 && k <= 4)) {
                error = "--scale needs a number from 1 to 4, not \"" + v + "\"";
                return std::nullopt;
            }
            o.scale = float(k);
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace quillamo
