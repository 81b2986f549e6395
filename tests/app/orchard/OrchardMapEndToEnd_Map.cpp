// The orchard map in the real quillamo program, run by script over a prepared
// data folder with plots in three orchards: every entry's plot count equals
// what the user database holds (a green plot past its deadline counts as
// dry), the sample words are the chosen orchard's, and going to another
// orchard shows its plots and keeps it as the start orchard after a restart.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/orchard/OrchardMapRules.h"
#include "tests/app/orchard/OrchardMapEndToEndFixture.h"
#include "tests/support/AppProcess.h"
#include "tests/support/OfflineScriptRun.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/ReturningLearner.h"

namespace {

using orchard_map_e2e::OrchardMapEndToEnd;
using orchard_map_e2e::kNow;

TEST_F(OrchardMapEndToEnd, CountsSampleWordsAndGoingToAnotherOrchardThatIsKeptAfterARestart) {
    const auto counts = storedCounts();
    // The three orchards with rows, the deadline cases among them.
    ASSERT_EQ(counts.at(0), (std::array<int, 3>{1, 2, 2}));
    ASSERT_EQ(counts.at(1), (std::array<int, 3>{0, 1, 2}));
    ASSERT_EQ(counts.at(14), (std::array<int, 3>{1, 1, 0}));
    std::string map = "tap **/Map_Button\nwaitfor **/map/**/Item_14/Text_PlotNum active 5\n";
    for (int o : OrchardMapRules::kListOrder) {
        const auto it = counts.find(o);
        const int n = it == counts.end() ? 0 : it->second[0] + it->second[1] + it->second[2];
        map += "expect **/map/**/Item_" + std::to_string(o) + "/Text_PlotNum text=" + std::to_string(n) + "\n";
    }
    map +=
        "expect **/map/**/Item_0/HereButtonGO active\n"
        "expect **/map/**/Item_0/Go_Button inactive\n"
        "expect **/map/**/Item_1/Rect_Green active\n"
        "expect **/map/**/Item_1/Rect_Blue inactive\n"
        "expect **/map/**/Item_5/Rect_Yellow inactive\n"
        "expect **/map/**/Item_12/Text_Orchard text=學術英文\n"
        // The second orchard's sample words, read across in pairs.
        "wait 1\n"
        "tap **/map/**/Item_1/SampleWords_Button\n"
        "waitfor **/samplewords/**/TitleText text=果園2 - 單字試看 5\n"
        "expect **/samplewords/**/LeftText text=crowd \\nbalance \\nfalse \\nforest \\nnervous \\nopinion \\n\n"
        "expect **/samplewords/**/RightText text=purpose \\nreject \\nreply \\nsample \\nsolve \\nroof \\n\n"
        "wait 1\n"
        "tap **/samplewords/**/Button_Close\n"
        "wait 1\n"
        "tap **/map/**/Item_1/Go_Button\n"
        "wait 3\n"
        "expect **/OrchardBoard/OrchardName text=果園 2\n"
        "expect **/Field/Plot_1/Tile/Green active\n"
        "expect **/Field/Plot_2/Tile/Yellow active\n"
        "expect **/Field/Plot_3/Tile/Yellow active\n"
        "expect **/Field/Plot_0/Tile/Brown active\n"
        // Back on the map, the second orchard is the current one.
        "tap **/Map_Button\n"
        "waitfor **/map/**/Item_1/HereButtonGO active 5\n"
        "wait 1\n"
        "expect **/map/**/Item_0/Go_Button active\n";
    run("map", map);
    EXPECT_EQ(folder.storedUserValue("startOrchardID"), "1");
    run("again",
        "expect **/OrchardBoard/OrchardName text=果園 2\n"
        "expect **/Field/Plot_1/Tile/Green active\n"
        "expect **/Field/Plot_2/Tile/Yellow active\n"
        "expect **/Field/Plot_0/Tile/Brown active\n");
    EXPECT_EQ(folder.storedUserValue("startOrchardID"), "1");
}

}  // namespace
