// Every packaged terms file loaded as the app does: a term defined by two
// files (or twice in one) makes one of its texts lose silently.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

namespace {

namespace fs = std::filesystem;
using engine::Localization;

fs::path termsDir() {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    return fs::path(a ? a : "assets") / "terms";
}

TEST(PackagedTerms, EveryTermIsDefinedOnceAcrossAllFiles) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(termsDir()))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << termsDir();

    engine::Log::setEchoToStderr(false);
    // Each file alone, so every clash is named with both of its files.
    std::map<std::string, std::string> owner;
    std::vector<std::string> clashes;
    for (const fs::path& f : files) {
        Localization::clear();
        engine::Log::Capture cap;
        EXPECT_TRUE(Localization::loadFile(f.string())) << f;
        for (const std::string& line : cap.lines())
            if (line.find("again") != std::string::npos) clashes.push_back(line);
        const std::string name = f.filename().string();
        for (size_t s = 0; s < Localization::sourceCount(); ++s)
            for (const auto& term : Localization::source(s).terms()) {
                auto [at, added] = owner.emplace(term.name, name);
                if (!added) clashes.push_back("\"" + term.name + "\" in " + at->second + " and " + name);
            }
    }
    Localization::clear();
    engine::Log::setEchoToStderr(true);

    std::string report;
    for (size_t i = 0; i < clashes.size() && i < 40; ++i) report += clashes[i] + "\n";
    EXPECT_TRUE(clashes.empty()) << clashes.size() << " term(s) defined more than once:\n" << report;
}

}  // namespace
