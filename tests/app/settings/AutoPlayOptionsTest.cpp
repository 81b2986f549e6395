/*
 * Checks the ten auto-play switches on their way between the user store, the values in memory and
 * the settings half that edits them. Starting up loads the stored rows into memory, the half works
 * on its own cached copy, and only Save writes that copy to memory and store. A position means the
 * same switch throughout: in Values, in the key list, in the toggles and in the cached changes.
 */
#include <gtest/gtest.h>

#include "app/core/GameManager.h"
#include "app/settings/AutoPlayOptions.h"
#include "app/settings/Half_Setting_AutoPlay.h"
#include "app/sound/SoundService.h"
#include "app/store/StoreFixture.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"

namespace {

using Values = AutoPlayOptions::Values;
// Spelled out here and not taken from AutoPlayOptions::all(), so a renamed or moved key makes the
// tests fail. The order is the order of Values and also that of the saved rows.
const char* const kKeys[] = {"playEn",     "playLoc",      "playEnSentence", "playLocSentence",  "playEnSlow",
                             "playLocFirst", "playEnTwice", "playAllTwice",   "playIntervalLong", "playLoop"};

// Counts only the click sound, through a pointer to the fixture's counter, because the engine
// takes ownership of the service itself.
struct Clicks : SoundService {
    int* count;
    explicit Clicks(int* c) : count(c) {}
    void playEffect(const std::string& key, float, float) override {
        if (key == "click_2") ++*count;
    }
};

class AutoPlayOptionsTest : public store_test::StoreTest {
protected:
    int clicks = 0;
    void SetUp() override {
        // The base must be set up first, since the next line needs its engine.
        StoreTest::SetUp();
        engine->provide<SoundService>(std::make_unique<Clicks>(&clicks));
        DataBaseScript::InitializeVariables();
    }
    std::vector<std::string> storedKeys() {
        std::vector<std::string> keys;
        // rfind with position 0 matches at the start only, which makes it a prefix test. The keys
        // keep the order of the rows.
        for (const auto& [k, v] : userRows())
            if (k.rfind("play", 0) == 0) keys.push_back(k);
        return keys;
    }
    // The half as the hub shows it: built, then activated.
    Half_Setting_AutoPlay* open() {
        auto* canvas = engine::ui::UiFactory::canvas("Canvas");
        engine::Node* root = Half_Setting_AutoPlay::build(canvas->node());
        root->setActive(true);
        // One frame is stepped after activation, before the test gets hold of the component.
        engine->stepManual(1.0 / 60.0);
        return root->getComponent<Half_Setting_AutoPlay>();
    }
};

TEST_F(AutoPlayOptionsTest, ALearnerWhoNeverChangedThemHasOnlyTheEnglishWord) {
    EXPECT_EQ(AutoPlayOptions::current(), (Values{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_TRUE(storedKeys().empty());
    // Stored values load by their names, "1" on and anything else off.
    for (int i = 0; i < 10; ++i)
        DataBaseScript::sqlLiteActionTransNonQuery("INSERT INTO User VALUES (?, ?)", {kKeys[i], i % 3 == 0 ? "1" : i == 1 ? "yes" : "0"});
    // The rows were written straight to the store, so they count only after this load. Positions
    // 0, 3, 6 and 9 hold "1" and come out on, while "yes" at position 1 comes out off.
    DataBaseScript::InitializeVariables();
    EXPECT_EQ(AutoPlayOptions::current(), (Values{true, false, false, true, false, false, true, false, false, true}));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(AutoPlayOptions::all()[size_t(i)].key, std::string(kKeys[i]));
}

TEST_F(AutoPlayOptionsTest, SaveWritesAllTenInOrderAndTheyLoadBack) {
    login();
    const Values chosen{false, true, true, false, true, true, false, true, false, true};
    AutoPlayOptions::save(chosen);
    EXPECT_EQ(storedKeys(), std::vector<std::string>(std::begin(kKeys), std::end(kKeys)));
    EXPECT_EQ(userValue("playLoc"), "1");
    EXPECT_EQ(userValue("playEn"), "0");
    EXPECT_EQ(GameManager::RT_Data_Backup.User.size(), 20u) << "mirrored for upload: ten keys and values";
    // Clears the values in memory, so that the check after the load can only pass with what the
    // store gave back.
    AutoPlayOptions::apply(Values{});
    DataBaseScript::InitializeVariables();
    EXPECT_EQ(AutoPlayOptions::current(), chosen);
}

TEST_F(AutoPlayOptionsTest, TheHalfKeepsOnePlaySwitchOnAndStoresOnlyOnSave) {
    Half_Setting_AutoPlay* half = open();
    ASSERT_NE(half, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(half->toggles[size_t(i)]->isOn(), i == 0) << kKeys[i];
    EXPECT_EQ(clicks, 0) << "setting the toggles records nothing";
    ASSERT_EQ(half->labels.size(), 10u);
    EXPECT_EQ(half->labels[0]->color.a, 225 / 255.0f);

    // The only play switch snaps back on.
    half->toggles[0]->setIsOn(false);
    EXPECT_TRUE(half->toggles[0]->isOn());
    EXPECT_TRUE(half->CachedChanges[0]);
    // Translation on, then English off: one play switch is still on.
    half->toggles[1]->setIsOn(true);
    // Works now because toggle 1 was switched on first. In the other order this one would snap
    // back, as it did above.
    half->toggles[0]->setIsOn(false);
    half->toggles[9]->setIsOn(true);
    EXPECT_FALSE(half->toggles[0]->isOn());
    // The cached copy has followed every toggle, including the loop switch at position 9, while
    // the stored settings have not moved.
    EXPECT_EQ(half->CachedChanges, (Values{false, true, false, false, false, false, false, false, false, true}));
    EXPECT_TRUE(GameManager::playEn) << "nothing stored before Save";
    EXPECT_TRUE(storedKeys().empty());

    // Closed without Save: the next opening shows the stored values.
    half->window->CloseWindow(true);
    engine->stepManual(1.0 / 60.0);
    half = open();
    EXPECT_TRUE(half->toggles[0]->isOn());
    EXPECT_FALSE(half->toggles[1]->isOn());
    EXPECT_TRUE(storedKeys().empty());

    half->toggles[3]->setIsOn(true);
    // Taken right before Save, so earlier clicks do not matter and exactly one is expected from
    // the button.
    const int before = clicks;
    half->btn_Save->onClick.invoke();
    EXPECT_EQ(clicks, before + 1);
    EXPECT_EQ(AutoPlayOptions::current(), (Values{true, false, false, true, false, false, false, false, false, false}));
    EXPECT_EQ(storedKeys().size(), 10u);
    EXPECT_EQ(userValue("playLocSentence"), "1");
    EXPECT_FALSE(half->window->closing());
    // 18 frames of 1/60 s make 0.3 s, three frames more than the 0.25 s the closing waits for.
    for (int f = 0; f < 18; ++f) engine->stepManual(1.0 / 60.0);
    EXPECT_TRUE(half->window->closing()) << "closes 0.25 s after Save";
}

TEST_F(AutoPlayOptionsTest, SaveWritesAllTenEvenWhenNothingChanged) {
    Half_Setting_AutoPlay* half = open();
    // Called without touching a toggle or the button: the defaults themselves must be written out,
    // where an unsaved store has no such rows.
    half->Save();
    EXPECT_EQ(storedKeys().size(), 10u);
    EXPECT_EQ(userValue("playEn"), "1");
    EXPECT_EQ(userValue("playLoop"), "0");
}

}  // namespace
