// The turtles on the orchard in the real quillamo program, run by script
// (headless, silent sound keeping its record) over a prepared data folder
// that already holds turtle rows: a fed turtle walks off its cell over a few
// waits, a hungry one is dragged onto a free plot, lands there with its
// sound, and after a restart stands there again.
#include "tests/app/pets/PetsEndToEndFixture.h"

namespace {

TEST_F(PetsEndToEnd, ATurtleWalksIsDroppedOnAFreeCellAndStandsThereAfterARestart) {
    // The rock-paper-scissors turtle fed, the farmer hungry since yesterday.
    sql("INSERT INTO PetDataRecord VALUES (3, 12, " + std::to_string(kNow) + ", 0, 0, '', 0), (5, 0, " +
        std::to_string(kNow - 90000) + ", 0, 0, '', 0);");
    // Where they stood when the app last closed: (2, -1) and (5, -3), plots 22 and 65.
    preferences(R"({"data":"{\"Currency\":{\"seed\":50}}","TurtleCells":"3:2,-1;5:5,-3"})");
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
