// The orchard reset: the typed word, the act over a learner at full size
// (one orchard's rows, fruit and choices go, everything else stays), a
// refused act that changes nothing and says so, the cloud copy that follows,
// and the rule that keeps the typed field above an on-screen keyboard.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <tuple>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/DBManager.h"
#include "app/core/DataBaseScript.h"
#include "app/core/Data_Backup.h"
#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/orchard/Half_Reset.h"
#include "app/orchard/KeyboardLift.h"
#include "app/orchard/OrchardResetController.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/storage/Preferences.h"
#include "tests/app/store/StoreFixture.h"
#include "tests/support/FullLearner.h"

namespace {

bool loadResetTerms() {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    return engine::Localization::loadFile(std::string(a ? a : "assets") + "/terms/orchard_reset.json");
}

struct Seen {
    std::vector<std::string> messages;
    std::vector<int> music, backgrounds, refreshed;
    int killed = 0, sheetsClosed = 0, reloads = 0, busy = 0;
};

struct ResetHub : HubService {
    std::shared_ptr<Seen> s;
    explicit ResetHub(std::shared_ptr<Seen> seen) : s(std::move(seen)) {}
    void showBulletScreen(const std::string& text) override { s->messages.push_back(text); }
    void closeBottomSheet(std::function<void()> then) override {
        ++s->sheetsClosed;
        if (then) then();
    }
    void changeSceneBackground(int orchard) override { s->backgrounds.push_back(orchard); }
    void reloadAfterRestore(bool closeWindows) override {
        EXPECT_FALSE(closeWindows) << "the dialog stays over the reload";
        ++s->reloads;
    }
    void busyFor(float seconds, std::function<void()> then) override {
        EXPECT_FLOAT_EQ(seconds, 0.5f);
        ++s->busy;
        if (then) then();
    }
};
struct ResetOrchardFake : OrchardService {
    std::shared_ptr<Seen> s;
    explicit ResetOrchardFake(std::shared_ptr<Seen> seen) : s(std::move(seen)) {}
    void killTimers() override { ++s->killed; }
    void loadPlots(int orchard) override { s->refreshed.push_back(orchard); }
};
struct ResetSound : SoundService {
    std::shared_ptr<Seen> s;
    explicit ResetSound(std::shared_ptr<Seen> seen) : s(std::move(seen)) {}
    void startMusic(int orchard) override { s->music.push_back(orchard); }
};

// What the store holds of one orchard.
struct OrchardRows {
    int plots = 0, learning = 0, pets = 0, fruit = 0;
    bool operator==(const OrchardRows&) const = default;
};

class OrchardResetTest : public store_test::StoreTest {
protected:
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();

    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        ASSERT_TRUE(loadResetTerms());
        engine->provide<HubService>(std::make_unique<ResetHub>(seen));
        engine->provide<OrchardService>(std::make_unique<ResetOrchardFake>(seen));
        engine->provide<SoundService>(std::make_unique<ResetSound>(seen));
        std::string error;
        const auto backup = Data_Backup::FromJson(fulllearner::record().dump(), error);
        ASSERT_TRUE(backup) << error;
        ASSERT_TRUE(DataBaseScript::RestoreData(*backup, error)) << error;
        DBManager::Reset();
        DBManager::InitDB();
        ASSERT_TRUE(DBManager::ReplaceGameValue(backup->gameData));
        GameManager::orchardSceneBG = "123012301230123";
        GameManager::orchardSceneBGM = "456045604560456";
        DataBaseScript::SaveUserValue("orchardSceneBG", GameManager::orchardSceneBG, false);
        DataBaseScript::SaveUserValue("orchardSceneBGM", GameManager::orchardSceneBGM, false);
        Data_Plot::orchard_id = 3;
    }
    void TearDown() override {
        Data_Plot::orchard_id = -1;
        GameManager::RealTime_Cache_Data.clear();
        DBManager::Reset();
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }

    static int count(const char* sql, int64_t from, int64_t to) {
        int n = -1;
        DataBaseScript::sqlLiteActionTrans(sql, {from, to}, [&](SqlReader& r) {
            if (r.Read()) n = r.GetInt32(0);
        });
        return n;
    }
    static OrchardRows rows(int o) {
        return {count("SELECT count(*) FROM PlotDataRecord WHERE db_id BETWEEN ? AND ?", o * 100, o * 100 + 99),
                count("SELECT count(*) FROM LearningRecord WHERE id BETWEEN ? AND ?", o * 1000, o * 1000 + 999),
                count("SELECT count(*) FROM PetDataRecord WHERE db_id BETWEEN ? AND ?", o * 100, o * 100 + 99),
                DBManager::GetFruit(o)};
    }
    static std::map<int, OrchardRows> everyOrchard() {
        std::map<int, OrchardRows> all;
        for (int o = 0; o < fulllearner::kOrchards; ++o) all[o] = rows(o);
        return all;
    }
    static std::string stored(const std::string& key) {
        std::string v;
        DataBaseScript::sqlLiteActionTrans("SELECT value FROM User WHERE key = ?", {key}, [&](SqlReader& r) {
            if (r.Read()) v = r.GetString(0);
        });
        return v;
    }
    static int statsRows() { return count("SELECT count(*) FROM StatsDataRecord WHERE rowid BETWEEN ? AND ?", 0, INT64_MAX); }
};

// The dialog's confirmation step over the full learner's second orchard:
// its counts, the field kept above an on-screen keyboard, a wrong word's red
// border, then the typed word's reset and the last step.
TEST_F(OrchardResetTest, TheConfirmStepShowsTheCountsKeepsAboveTheKeyboardAndResets) {
    ASSERT_TRUE(engine::Localization::setCurrentLanguage("zh-TW"));
    engine::Node* canvas = engine::ui::UiFactory::canvas("Dialogs", 20)->node();
    OrchardResetController::selected_orchard_id() = 1;
    Half_Reset::type() = Half_Reset::kConfirm;
    engine::Node* root = Half_Reset::build(canvas, "reset");
    root->setActive(true);
    engine->stepManual(1.0 / 60);
    auto* dialog = root->getComponent<Half_Reset>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->shownType, Half_Reset::kConfirm);
    EXPECT_EQ(dialog->DescriptionText->text,
              engine::Localization::format("Info/Reset_Description_2", ObjectInSceenInfo::GetOrchardText(1, true, false), "100",
                                           "0", "113"));
    EXPECT_NE(dialog->DescriptionText->text.find("113"), std::string::npos);
    EXPECT_TRUE(dialog->ResetConfirmationInputField->isFocused());

    auto bottomOfField = [&] {
        const auto c = dialog->ResetConfirmationInputBorder->rectTransform()->worldCorners();
        return (c[0].y + c[3].y) / 2;
    };
    const float rest = bottomOfField();
    const float scale = canvas->getComponent<engine::ui::Canvas>()->scaleFactor();
    // A keyboard over the field lifts it to 24 canvas units above its top.
    const float keyboard = rest + 300;
    engine::ui::Keyboard::get().setSimulatedHeight(keyboard);
    engine::ui::Keyboard::get().show();
    engine->stepManual(1.0 / 60);
    engine->stepManual(1.0 / 60);
    EXPECT_NEAR(bottomOfField(), keyboard + scale * KeyboardLift::KeyboardInputPadding, 1.0f);
    // A keyboard below the field leaves it where it rests.
    engine::ui::Keyboard::get().setSimulatedHeight(rest / 2);
    engine->stepManual(1.0 / 60);
    engine->stepManual(1.0 / 60);
    EXPECT_NEAR(bottomOfField(), rest, 1.0f);
    engine::ui::Keyboard::get().setSimulatedHeight(0);
    engine::ui::Keyboard::get().hide();

    dialog->ResetConfirmationInputField->setText("RESET!");
    dialog->Confirm();
    EXPECT_EQ(dialog->ResetConfirmationInputBorder->color, Half_Reset::kWrongColor);
    EXPECT_EQ(rows(1).plots, 100);
    dialog->ResetConfirmationInputField->setText(" reset");
    dialog->Confirm();
    EXPECT_EQ(rows(1), (OrchardRows{0, 0, 0, 0}));
    EXPECT_EQ(dialog->shownType, Half_Reset::kConfirm);
    for (int i = 0; i < 40; ++i) engine->stepManual(1.0 / 60);
    EXPECT_EQ(dialog->shownType, Half_Reset::kDone);
    EXPECT_EQ(dialog->TitleOnlyTitle->text, engine::Localization::format("Info/Reset_Title_2", ObjectInSceenInfo::GetOrchardText(1, true, true)));
    EXPECT_TRUE(dialog->Single_Button->node()->activeInHierarchy());
    engine::Node::destroyImmediate(canvas);
}

TEST(OrchardResetWord, IsTrimmedAndReadInAnyCase) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"RESET", true},   {" reset ", true}, {"Reset\t", true}, {"\u3000reset\n", true},
                 {"RESETS", false}, {"", false},       {"RE SET", false}, {"   ", false}};
    for (const auto& c : cases) EXPECT_EQ(OrchardResetController::IsConfirmation(c.typed), c.accepted) << '"' << c.typed << '"';
}

// A learner with every word learnt, fifteen sown orchards and twelve turtles
// in the first: one orchard goes back to nothing, every other record stays.
TEST_F(OrchardResetTest, OneOrchardOfAFullLearnerGoesTheRestStays) {
    const auto before = everyOrchard();
    ASSERT_EQ(before.at(0), (OrchardRows{100, 1000, 12, 100}));
    const int seeds = DBManager::GetSeed();
    const int days = statsRows();
    ASSERT_EQ(days, fulllearner::kDays);
    // A level orchard (with all the turtles), an exam orchard whose words
    // share level words, and the idioms.
    for (int o : {0, 11, 14}) {
        SCOPED_TRACE(o);
        const auto was = everyOrchard();
        const std::string bg = GameManager::orchardSceneBG, bgm = GameManager::orchardSceneBGM;
        ASSERT_TRUE(OrchardResetController::ResetOrchard(o));
        EXPECT_EQ(rows(o), (OrchardRows{0, 0, 0, 0}));
        for (const auto& [other, r] : was)
            if (other != o) {
                EXPECT_EQ(rows(other), r) << "orchard " << other;
            }
        std::string wantBg = bg, wantBgm = bgm;
        wantBg[static_cast<size_t>(o)] = wantBgm[static_cast<size_t>(o)] = '0';
        EXPECT_EQ(GameManager::orchardSceneBG, wantBg);
        EXPECT_EQ(GameManager::orchardSceneBGM, wantBgm);
        EXPECT_EQ(stored("orchardSceneBG"), wantBg);
        EXPECT_EQ(stored("orchardSceneBGM"), wantBgm);
        EXPECT_EQ(DBManager::GetSeed(), seeds);
        EXPECT_EQ(statsRows(), days);
    }
    // The exam words keep their own rows after their level counterparts went.
    EXPECT_EQ(rows(10).learning, 1000);
    EXPECT_EQ(rows(12).learning, 1000);
    // None of them was on screen: only the busy cover showed.
    EXPECT_EQ(seen->busy, 3);
    EXPECT_EQ(seen->killed + seen->reloads + seen->sheetsClosed, 0);
    EXPECT_TRUE(seen->messages.empty());
}

TEST_F(OrchardResetTest, TheOrchardOnScreenStopsItsTimersFirstThenReloadsPlain) {
    ASSERT_TRUE(OrchardResetController::ResetOrchard(3));
    EXPECT_EQ(rows(3), (OrchardRows{0, 0, 0, 0}));
    EXPECT_EQ(seen->killed, 1);
    EXPECT_EQ(seen->sheetsClosed, 1);
    EXPECT_EQ(seen->backgrounds, std::vector<int>{3});
    EXPECT_EQ(seen->music, std::vector<int>{3});
    EXPECT_EQ(GameManager::orchardSceneBG[3], '0');
    EXPECT_EQ(GameManager::orchardSceneBGM[3], '0');
    EXPECT_EQ(seen->reloads, 1);
    EXPECT_EQ(seen->busy, 0);
}

// The store refuses the act half-way (the turtles' rows will not go): the
// plots and words already deleted come back, the fruit in memory too, the
// choices stay and the learner is told; the orchard takes its timers up again.
TEST_F(OrchardResetTest, ARefusedActChangesNothingAndSaysSo) {
    ASSERT_GE(DataBaseScript::sqlLiteActionTransNonQuery(
                  "CREATE TRIGGER keep_pets BEFORE DELETE ON PetDataRecord BEGIN SELECT RAISE(ABORT, 'disk full'); END;"),
              0);
    Data_Plot::orchard_id = 0;
    const auto before = everyOrchard();
    const std::string bg = GameManager::orchardSceneBG, bgm = GameManager::orchardSceneBGM;
    login();
    EXPECT_FALSE(OrchardResetController::ResetOrchard(0));
    EXPECT_EQ(everyOrchard(), before);
    EXPECT_EQ(DBManager::GetFruit(0), before.at(0).fruit);
    EXPECT_EQ(GameManager::orchardSceneBG, bg);
    EXPECT_EQ(GameManager::orchardSceneBGM, bgm);
    EXPECT_EQ(stored("orchardSceneBG"), bg);
    EXPECT_EQ(stored("orchardSceneBGM"), bgm);
    ASSERT_EQ(seen->messages.size(), 1u);
    EXPECT_EQ(seen->messages[0], engine::Localization::get("Info/Reset_Failed"));
    EXPECT_FALSE(seen->messages[0].empty());
    EXPECT_EQ(seen->refreshed, std::vector<int>{0});
    EXPECT_EQ(seen->reloads + seen->busy, 0);
    EXPECT_TRUE(seen->music.empty());
    // Nothing for the cloud either.
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
    EXPECT_FALSE(GameManager::RT_Data_Backup.HasData());
}

// A logged-in learner's change buffer holds rows of the reset orchard and of
// another: the reset orchard's leave it, and the next upload is the whole
// store, which no longer has them.
TEST_F(OrchardResetTest, TheChangeBufferLosesTheOrchardAndTheNextUploadIsAFullCopy) {
    login();
    Data_Backup& buffer = GameManager::RT_Data_Backup;
    for (int64_t plot : {500, 599, 600}) buffer.PutRow({plot, plot % 100, 1, 2, 0, 0, 0, 0, 0}, Data_Backup::Plot);
    for (int64_t word : {5000, 5999, 6000}) buffer.PutRow({word, 0, 1, 2, 3, 4}, Data_Backup::Learning);
    for (const char* pet : {"503", "603"}) buffer.PutPetRow({pet, "1", "2", "3", "4", "", "5"});
    ASSERT_TRUE(OrchardResetController::ResetOrchard(5));
    EXPECT_EQ(buffer.PlotDataRecord, (std::vector<int64_t>{600, 0, 1, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(buffer.LearningRecord, (std::vector<int64_t>{6000, 0, 1, 2, 3, 4}));
    EXPECT_EQ(buffer.PetDataRecord, (std::vector<std::string>{"603", "1", "2", "3", "4", "", "5"}));
    // The choices the act stored go with the changes too.
    const int bg = buffer.GetIndexOfRecord(Data_Backup::UserTable, "orchardSceneBG");
    ASSERT_GE(bg, 0);
    EXPECT_EQ(buffer.User[static_cast<size_t>(bg) + 1], GameManager::orchardSceneBG);
    ASSERT_FALSE(GameManager::RealTime_Cache_Data.empty());
    EXPECT_EQ(GameManager::RealTime_Data.flag, 0);
    std::string error;
    const auto copy = Data_Backup::FromJson(GameManager::RealTime_Data.backup_data, error);
    ASSERT_TRUE(copy) << error;
    EXPECT_EQ(copy->GetIndexOfRecord(Data_Backup::Plot, "500"), -1);
    EXPECT_GE(copy->GetIndexOfRecord(Data_Backup::Plot, "600"), 0);
    EXPECT_EQ(copy->GetIndexOfRecord(Data_Backup::Learning, "5000"), -1);
    EXPECT_EQ(copy->LearningRecord.size(), size_t{(fulllearner::kWords - 1000) * Data_Backup::kLearningWidth});
}

TEST_F(OrchardResetTest, LoggedOutNothingIsPreparedForTheCloud) {
    ASSERT_TRUE(OrchardResetController::ResetOrchard(5));
    EXPECT_TRUE(GameManager::RealTime_Cache_Data.empty());
    EXPECT_FALSE(GameManager::RT_Data_Backup.HasData());
}

// Every text the dialog shows, in the four languages, with its placeholders.
TEST(OrchardResetTerms, EveryShownTextInFourLanguages) {
    ASSERT_TRUE(loadResetTerms());
    const std::pair<const char*, int> terms[] = {
        {"Info/Reset_Title_0", 1},   {"Info/Reset_Title_1", 0},         {"Info/Reset_Title_2", 1},
        {"Info/Reset_Confirm", 1},   {"Info/Reset_Description_2", 4},   {"Info/Btn_Sure_0", 0},
        {"Info/Btn_Sure_1", 0},      {"Button/BackToGame", 0},          {"Info/Reset_Failed", 0}};
    for (const auto& [term, placeholders] : terms)
        for (const char* code : {"zh-TW", "zh", "ja", "ko"}) {
            const std::string text = engine::Localization::get(term, code);
            EXPECT_FALSE(text.empty()) << term << " " << code;
            for (int i = 0; i < placeholders; ++i) {
                const std::string mark = std::string("{") + char('0' + i) + '}';
                EXPECT_NE(text.find(mark), std::string::npos) << term << " " << code;
            }
        }
}

TEST(OrchardResetKeyboard, TheFieldStaysAPaddingAboveTheKeyboard) {
    // Field bottom, keyboard height, canvas scale -> the y it is lifted to.
    const struct {
        float bottom, keyboard, scale;
        std::optional<float> lifted;
    } cases[] = {
        {300, 0, 1, std::nullopt},     // no keyboard: the field is clear
        {300, -50, 1, std::nullopt},   // a negative height is none
        {300, 600, 1, 624.0f},         // under the keyboard: lifted to 24 above it
        {300, 600, 2, 648.0f},         // the padding scales with the canvas
        {700, 600, 1, std::nullopt},   // above it already
        {624, 600, 1, std::nullopt},   // exactly at the padding
        {623, 600, 1, 624.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardLift::TargetY(c.bottom, c.keyboard, c.scale), c.lifted)
            << c.bottom << " " << c.keyboard << " " << c.scale;
    EXPECT_TRUE(KeyboardLift::Applies(true, 600, false, true));
    for (const auto& [confirming, keyboard, closing, usable] :
         {std::tuple{false, 600.0f, false, true}, {true, 0.0f, false, true}, {true, 600.0f, true, true},
          {true, 600.0f, false, false}})
        EXPECT_FALSE(KeyboardLift::Applies(confirming, keyboard, closing, usable));
}

}  // namespace
