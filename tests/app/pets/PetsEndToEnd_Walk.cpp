// The turtles on the orchard in the real quillamo program, run by script
// (headless, silent sound keeping its record) over a prepared data folder
// that already holds turtle rows: a fed turtle walks off its cell over a few
// waits, a hungry one is dragged onto a free plot, lands there with its
// sound, and after a restart stands there again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppProcess.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/ReturningLearner.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;

constexpr const char* kReady =
    "waitfor **/LoadingStart inactive 60\n"
    "waitfor **/BlockGO inactive 10\n";

class PetsEndToEnd : public ::testing::Test {
protected:
    testing_support::AppTestFolder folder;

    void SetUp() override {
        folder.create("quillamo-pets-e2e");
        ASSERT_TRUE(testing_support::prepareReturningLearner(folder.data, folder.assets, kNow));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.data / "quillamo_user.db").string().c_str(), &db), SQLITE_OK);
        // The rock-paper-scissors turtle fed, the farmer hungry since yesterday.
        const std::string rows = "INSERT INTO PetDataRecord VALUES (3, 12, " + std::to_string(kNow) +
                                 ", 0, 0, '', 0), (5, 0, " + std::to_string(kNow - 90000) + ", 0, 0, '', 0);";
        EXPECT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Where they stood when the app last closed: (2, -1) and (5, -3), plots 22 and 65.
        std::ofstream(folder.data / "preferences.json")
            << R"({"data":"{\"Currency\":{\"seed\":50}}","TurtleCells":"3:2,-1;5:5,-3"})";
    }
    std::string logOf(const std::string& name) const {
        std::ifstream in(folder.dir / (name + ".log"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 6000 ? text.substr(text.size() - 6000) : text;
    }
    void run(const std::string& name, const std::string& script) {
        const std::filesystem::path file = folder.dir / (name + ".txt");
        std::ofstream(file) << kReady << script;
        const std::string nowhere = "http://127.0.0.1:9";
        const auto r = testing_support::runProgram(
            {QUILLAMO_PROGRAM, "--headless", "--no-draw", "--script", file.string(), "--data-dir", folder.data.string(),
             "--assets-dir", folder.assets.string(), "--unix-time", std::to_string(kNow), "--lang", "zh-TW"},
            {{"QUILLAMO_CLOUD_HOST", nowhere}, {"QUILLAMO_STATIC_HOST", nowhere}, {"QUILLAMO_SHEET_URL", nowhere}},
            (folder.dir / (name + ".log")).string(), 240);
        ASSERT_TRUE(r.started);
        ASSERT_FALSE(r.timedOut) << name << " hung:\n" << logOf(name);
        EXPECT_EQ(r.exitCode, 0) << name << " failed:\n" << logOf(name);
    }
    std::string keptCells() const {
        std::ifstream in(folder.data / "preferences.json");
        const auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains("TurtleCells") ? j["TurtleCells"].get<std::string>() : "";
    }
};

TEST_F(PetsEndToEnd, ATurtleWalksIsDroppedOnAFreeCellAndStandsThereAfterARestart) {
    run("walk",
        // Each on its kept cell; the fed one sets off within a few waits, the hungry one rests.
        "expect **/Turtles/Turtle_5 over=**/Field/Plot_65\n"
        "waitfor **/Turtles/Turtle_3 notover=**/Field/Plot_22 6\n"
        "wait 2\n"
        "wait 2\n"
        "expect **/Turtles/Turtle_5 over=**/Field/Plot_65\n"
        "expect sound turtle_drop silent\n"
        // Picked up and carried to plot 47 (7, -2), free: it lands there with its sound.
        "dragto **/Turtles/Turtle_5/Hit **/Field/Plot_47\n"
        "wait 1\n"
        "expect sound woosh3 played 1\n"
        "expect sound turtle_drop played 1\n"
        "expect **/Turtles/Turtle_5 over=**/Field/Plot_47\n"
        "wait 5\n"
        "expect **/Turtles/Turtle_5 over=**/Field/Plot_47\n");
    EXPECT_NE(keptCells().find("5:7,-2"), std::string::npos) << keptCells();
    run("again",
        "expect **/Turtles/Turtle_5 over=**/Field/Plot_47\n"
        "expect **/Turtles/Turtle_3 active\n"
        "wait 1\n"
        "expect **/Turtles/Turtle_5 over=**/Field/Plot_47\n");
}

}  // namespace
