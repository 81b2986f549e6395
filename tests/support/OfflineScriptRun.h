#pragma once
// One offline run of the real quillamo program by script, headless and
// without drawing, on a test's data folder: no cloud or static host answers.
// Every line of the script must hold; a failure shows the end of the run's log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/AppProcess.h"
#include "tests/support/AppTestFolder.h"

namespace testing_support {

// The last `most` characters of the log of the run `name` in `folder`.
inline std::string runLogTail(const AppTestFolder& folder, const std::string& name, size_t most = 5000) {
    std::ifstream in(folder.dir / (name + ".log"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > most ? text.substr(text.size() - most) : text;
}

// Runs `program` with `script` (kept as `name`.txt beside its log) at Unix
// second `now` in `language`; `env` is added to the offline hosts (and may name one of them).
inline void runOfflineScript(const std::string& program, const AppTestFolder& folder, const std::string& name,
                             const std::string& script, int64_t now, const std::string& language,
                             std::map<std::string, std::string> env = {}) {
    const std::filesystem::path file = folder.dir / (name + ".txt");
    std::ofstream(file) << script;
    const std::string nowhere = "http://127.0.0.1:9";
    // A host the caller serves on loopback (a music pack) stays; the others answer nothing.
    for (const char* host : {"QUILLAMO_CLOUD_HOST", "QUILLAMO_STATIC_HOST", "QUILLAMO_SHEET_URL"}) env.try_emplace(host, nowhere);
    const auto r = runProgram({program, "--headless", "--no-draw", "--script", file.string(), "--data-dir",
                               folder.data.string(), "--assets-dir", folder.assets.string(), "--unix-time",
                               std::to_string(now), "--lang", language},
                              env, (folder.dir / (name + ".log")).string(), 240);
    ASSERT_TRUE(r.started);
    ASSERT_FALSE(r.timedOut) << name << " hung:\n" << runLogTail(folder, name);
    EXPECT_EQ(r.exitCode, 0) << name << " failed:\n" << runLogTail(folder, name);
}

}  // namespace testing_support
