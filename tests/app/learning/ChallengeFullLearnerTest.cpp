// A sentence-blank challenge over the learned tab of a learner at full size:
// every one of the 15,000 words learnt, the packaged content with its
// SentenceBlank table. The count is the whole tab, every question the draw
// makes has its record and options, and the run plays and ends as a small one.
#include "ChallengeFixture.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/FullLearner.h"

using challenge_test::ChallengeTest;

namespace {

class ChallengeFullLearner : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
        const std::string assets = a ? a : "assets";
        ASSERT_TRUE(engine::Localization::loadFile(assets + "/terms/challenge.json"));
        DataBaseScript::CloseConnections();
        std::filesystem::copy_file(assets + "/quillamo_content.db", DataBaseScript::ContentdbPath,
                                   std::filesystem::copy_options::overwrite_existing);
        // The learner's 15,000 learning rows, as its backup record holds them.
        exec("DELETE FROM LearningRecord");
        exec(fulllearner::learningRowsInsert());
    }
};

TEST_F(ChallengeFullLearner, ASentenceBlankChallengeOverTheWholeLearnedTab) {
    DataBaseScript::WordMap total;
    std::vector<Data_EnglishContent> all;
    std::array<std::vector<Data_EnglishContent>, 3> tabs;
    DataBaseScript::SelectMyWordContent(total, all, tabs);
    ASSERT_EQ(tabs[2].size(), size_t(fulllearner::kWords));
    board->list.clear();
    for (const auto& w : tabs[2]) board->list.push_back(std::make_shared<Data_EnglishContent>(w));
    auto* canvas = engine::ui::UiFactory::canvas("Big");
    root = WindowChallengeScript::build(canvas->node());
    root->setActive(true);
    panel = WindowChallengeScript::me;
    run(0.5);
    EXPECT_EQ(board->number, fulllearner::kWords);
    EXPECT_EQ(text("ChallengeNumText"), "15,000題<size=59><color=#00000055> (全部)</color></size>");

    start(2, true);
    const int asked = quiz()->totalNum;
    EXPECT_GT(asked, fulllearner::kWords * 99 / 100) << "nearly every word has a sentence blank to ask";
    EXPECT_LE(asked, fulllearner::kWords);
    EXPECT_EQ(int(panel->questionKeyList.size()), asked - 1);
    for (int id : panel->questionKeyList) {
        ASSERT_NE(panel->record(id), nullptr) << id;
        const auto texts = panel->errorTexts(id);
        ASSERT_FALSE(texts[0].empty() || texts[1].empty()) << id;
    }
    EXPECT_EQ(text("QuestionNumText"), "0<size=70>/" + Utilities::FormatQuantity(asked) + "</size>");
    for (int i = 0; i < 3; ++i) answer("WrongButton1");
    run(2);
    EXPECT_EQ(text("ResultTitleText"), "<color=#f32e50ff>挑戰失敗</color>");
    EXPECT_EQ(panel->questionPassedList.size(), 3u);
    click("CloseButtonGO");
    run(0.5);
    for (const auto& w : board->list) ASSERT_FALSE(w->is_incorrect) << w->id;
}

}  // namespace
