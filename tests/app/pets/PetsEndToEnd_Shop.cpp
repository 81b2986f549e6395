// Buying a turtle in the real quillamo program, run by script over a
// prepared data folder with fruit: the shop's rows, the confirmation, the egg
// scene (input held while the doors and the camera move, every tap held for
// half a second), the egg tapped open, the fruit paid only as the egg fades,
// the newborn on the orchard, the row stored, and a restart that keeps it.
#include "tests/app/pets/PetsEndToEndFixture.h"

namespace {

TEST_F(PetsEndToEnd, ATurtleBoughtInTheShopHatchesFromTheEggAndStays) {
    // 500 fruit in the first orchard, which already keeps the idiom turtle.
    sql("INSERT INTO PetDataRecord VALUES (0, 12, " + std::to_string(kNow) + ", 0, 0, '', 0);");
    preferences(R"({"data":"{\"Currency\":{\"seed\":50,\"fruit\":[500]}}","TurtleCells":"0:4,-1"})");
    const std::string tapEgg = "tap **/EggScene/**/TriggerRect\n";
    run("buy",
        "wait 1\n"
        "expect **/Turtles/Turtle_0 active\n"
        "tap **/TurtleShop_Button\n"
        "waitfor **/turtleshop active 5\n"
        "wait 1\n"
        // Rock-paper-scissors (10) is within the fruit, slang (1000) is not, idiom is owned.
        "expect **/turtleshop/**/Item_0/BuyButton active\n"
        "expect **/turtleshop/**/Item_0/BuyButton/PriceText text=10\n"
        "expect **/turtleshop/**/Item_1/BuyButton inactive\n"
        "expect **/turtleshop/**/Item_1/BuyButtonGrey active\n"
        "expect **/turtleshop/**/Item_1/BuyButtonGrey/PriceText text=1,000\n"
        "expect **/turtleshop/**/Item_2/HaveButton active\n"
        "expect **/turtleshop/**/Item_2/BuyButton inactive\n"
        "expect **/turtleshop/TitleText text=果園1 烏龜商店\n"
        "tap **/turtleshop/**/Item_0/BuyButton\n"
        "waitfor **/suretoaction active 3\n"
        "wait 0.6\n"
        "expect **/suretoaction/**/Body text=確定要買猜拳龜嗎？\n"
        "tap **/suretoaction/**/Yes_Button\n"
        // Inside the scene's span (0.5 s to 3 s after it starts) input is held:
        // the turtles have stepped aside, and a tap on the egg does nothing.
        "wait 1.2\n"
        "expect **/EggScene active\n"
        "expect **/BlockGO active\n"
        "expect **/Turtles/Turtle_0 inactive\n" +
            tapEgg +
            "wait 0.3\n"
            "expect sound egg_crack01 silent\n"
            "expect **/Values/FruitText text=500\n"
            "waitfor **/BlockGO inactive 5\n"
            // A tap within the last tap's half second is swallowed too.
            + tapEgg + "wait 0.1\n" + tapEgg +
            "wait 0.6\n"
            "expect sound egg_crack01 played 1\n"
            "expect sound egg_crack02 silent\n" +
            tapEgg + "wait 0.6\nexpect sound egg_crack02 played 1\n" + tapEgg +
            "wait 0.6\nexpect sound egg_crack03 played 1\n"
            "expect **/Values/FruitText text=500\n" +
            tapEgg +
            "wait 0.3\n"
            "expect sound egg_crack04 played 1\n"
            // Paid when the egg has faded (0.9 s after the hatching tap), not before.
            "expect **/Values/FruitText text=500\n"
            "wait 0.8\n"
            "expect **/Values/FruitText text=490\n"
            "expect **/Turtles/Turtle_3 active\n"
            // Taps on the hatched egg count for nothing.
            + tapEgg +
            "waitfor **/BlockGO inactive 8\n"
            "expect sound egg_crack04 silent\n"
            "expect **/BulletScreen/Text text=恭喜你獲得猜拳龜\n"
            "expect **/EggScene inactive\n"
            "expect **/Turtles/Turtle_0 active\n"
            "expect **/Turtles/Turtle_3 active\n"
            "expect **/TurtleShop_Button active\n");
    EXPECT_EQ(folder.storedFruit(0), 490);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PetDataRecord WHERE db_id = 3"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PetDataRecord"), 2);
    // A restart keeps the newborn, and the shop shows it owned.
    run("again",
        "wait 1\n"
        "expect **/Turtles/Turtle_3 active\n"
        "expect **/Values/FruitText text=490\n"
        "tap **/TurtleShop_Button\n"
        "waitfor **/turtleshop active 5\n"
        "wait 1\n"
        "expect **/turtleshop/**/Item_0/HaveButton active\n"
        "expect **/turtleshop/**/Item_0/BuyButton inactive\n");
    EXPECT_EQ(folder.storedFruit(0), 490);
}

}  // namespace
