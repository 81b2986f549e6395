#pragma once
#include <optional>
#include <string>
#include <vector>

namespace quillamo {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: until the window closes (or one frame headless)
    std::string script;
    std::string screenshot;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::string language;
    double unixTime = -1;  // headless device clock start; -1: now
    // Game time a headless script's frame steps; longer frames run a long
    // script in fewer of them (tests that kill the program mid-run).
    double frameSeconds = 1.0 / 60.0;
    // A headless run that draws nothing: text is measured without fonts.
    bool noDraw = false;
    // A headless run that draws only its screenshots (a long script that
    // photographs a few moments).
    bool drawShotsOnly = false;
    // The layout size in units (a phone's), and the pixels drawn per unit:
    // 0 follows the screen (2 on a high-density one), 1 off screen.
    int width = 414;
    int height = 896;
    float scale = 0;
    bool help = false;
    // A link to hand to the app running on this data folder; without one
    // running, this run starts with it.
    std::string openLink;

    // The options, or nullopt with `error` set for a bad command line.
    static std::optional<AppOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};

}  // namespace quillamo
