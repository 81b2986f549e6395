// The challenge panel and its three-option quiz on a manual clock: the count
// slider, the 3-2-1 countdown, the question timers (and their pause), stars,
// the result texts and list, the practice's not-sure, Next and report, the
// quit, the music switch and the word detail hand-off.
#include "ChallengeFixture.h"

#include <cstdlib>

#include "app/learning/SliderStepperScript.h"
#include "engine/ui/RecyclingList.h"

using challenge_test::ChallengeTest;

namespace {

// The fixture adds the term file and two small readers to the shared challenge fixture. In the
// tests below, the first argument of start picks the quiz (0 meaning, 1 spelling, 2 sentence
// blank), and the second is true for a challenge and false for a practice.
class ChallengePanel : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
        // The expected texts below are looked-up terms, so they depend on this file. Without the
        // environment variable the path is relative to the working directory. A failed ASSERT in
        // SetUp makes gtest skip the test body, so a missing file shows as one clear failure.
        ASSERT_TRUE(engine::Localization::loadFile(std::string(a ? a : "assets") + "/terms/challenge.json"));
    }
    int answered() const { return int(panel->questionPassedList.size()); }
    // Reads the table itself, which shows that a setting was saved and not just changed in memory.
    // A key with no row gives "?", which cannot be mistaken for a stored "0" or "1".
    std::string userValue(const std::string& key) {
        std::string v = "?";
        DataBaseScript::sqlLiteActionTrans("SELECT value FROM User WHERE key = ?", {key}, [&](SqlReader& r) {
            if (r.Read()) v = r.GetString(0);
        });
        return v;
    }
};

TEST_F(ChallengePanel, CountSliderAndTheCountdownBeforeTheFirstQuestion) {
    // Twelve words leave room for two steps down: 12 hides the plus button, 11 shows both, and 10
    // hides the minus button.
    open(ids(0, 12));
    EXPECT_TRUE(shown("SliderParent"));
    EXPECT_EQ(board->number, 12);
    EXPECT_EQ(text("ChallengeNumText"), "12題<size=59><color=#00000055> (全部)</color></size>");
    EXPECT_FALSE(shown("AddButton")) << "already the whole list";
    click("MinusButton");
    EXPECT_EQ(board->number, 11);
    EXPECT_EQ(text("ChallengeNumText"), "11題");
    EXPECT_TRUE(shown("AddButton"));
    click("MinusButton");
    EXPECT_FALSE(shown("MinusButton")) << "ten is the least";

    click("NextButton");
    struct Step {
        double at;
        const char* text;
    };
    double now = 0;
    // The steps hold times since the start, while run takes a duration, so `now` keeps the time
    // already spent: the calls are 0.1 s and then 1 s three times. Each look comes 0.1 s after a
    // change, clear of the boundary itself.
    for (const Step& s : {Step{0.1, "3"}, Step{1.1, "2"}, Step{2.1, "1"}, Step{3.1, "開始！"}}) {
        run(s.at - now);
        now = s.at;
        EXPECT_EQ(text("CountDownText"), s.text) << s.at;
        EXPECT_FALSE(shown("CloseButtonGO_top"));
        EXPECT_FALSE(shown("CloseButton_X"));
        EXPECT_EQ(quiz()->current_id, -1) << "no question before the countdown ends";
    }
    run(0.65);  // 3.75 s
    EXPECT_GE(quiz()->current_id, 0);
    EXPECT_EQ(quiz()->totalNum, 10);
    // The question on screen has already been taken off the queue: 10 drawn less 1 leaves 9.
    EXPECT_EQ(panel->questionKeyList.size(), 9u);
    run(0.5);
    EXPECT_TRUE(shown("CloseButton_X"));
    // The counter shows answered questions, not the position of the current one, so the first
    // question reads 0.
    EXPECT_EQ(text("QuestionNumText"), "0<size=70>/10</size>");
}

TEST_F(ChallengePanel, AMeaningQuestionTimesOutOnTheStepAfterItsBarIsEmpty) {
    open(ids(0, 10));
    EXPECT_FALSE(shown("SliderParent")) << "ten words are asked whole";
    start(0, true);
    const int first = quiz()->current_id;
    // A meaning question lasts 5 s. At 4.9 s about 0.02 of the bar is left and nothing is counted;
    // at 5.2 s the question is out. The gap between the two looks leaves room for the extra timer
    // step.
    run(4.9);
    EXPECT_EQ(quiz()->currentNum, 0);
    EXPECT_EQ(quiz()->starNum, 3);
    EXPECT_LT(quiz()->timeBarScale(), 0.05f);
    run(0.3);
    EXPECT_EQ(quiz()->currentNum, 1);
    EXPECT_EQ(quiz()->starNum, 2);
    // Stars go from the highest index down, so the first loss hides number 2.
    EXPECT_FALSE(shown("StarsGO_2"));
    ASSERT_EQ(answered(), 1);
    EXPECT_EQ(panel->questionPassedList[0]->id, first);
    // Running out of time counts as a wrong answer although no option was pressed.
    EXPECT_TRUE(panel->questionPassedList[0]->is_incorrect);
    EXPECT_TRUE(shown("CorrectSign")) << "the right option is marked";
    EXPECT_EQ(board->holds, 1) << "input waits while the word is said";
    run(1.2);
    // The hold is a count, so it must come back to exactly 0; one hold left over would keep the
    // input blocked on the next question.
    EXPECT_EQ(board->holds, 0);
    EXPECT_NE(quiz()->current_id, first);
    EXPECT_FALSE(shown("CorrectSign"));
}

TEST_F(ChallengePanel, APausedQuestionCannotTimeOutAndItsBarWaitsWithIt) {
    open(ids(0, 10));
    start(0, true);
    run(2);
    // The board just records the request, so the test makes the pause and resume calls itself, in
    // place of the dialog.
    click("CloseButton_X");
    EXPECT_EQ(board->quits, std::vector<int>{1});
    panel->PauseOrResumeChallenge(true);  // the quit dialog opens
    const float bar = quiz()->timeBarScale();
    // Twenty seconds is four times the whole question time, so a timer that kept running would
    // certainly have fired.
    run(20);
    EXPECT_EQ(quiz()->currentNum, 0);
    EXPECT_FLOAT_EQ(quiz()->timeBarScale(), bar);
    panel->PauseOrResumeChallenge(false);  // ... and stays
    // Time played adds up across the pause: 2 + 2.8 = 4.8 s is still inside the 5 s, and 0.4 s
    // more makes 5.2 s.
    run(2.8);
    EXPECT_EQ(quiz()->currentNum, 0);
    run(0.4);
    EXPECT_EQ(quiz()->currentNum, 1) << "the rest of its time, then out";
}

TEST_F(ChallengePanel, ASentenceBlankGetsThreeSecondsAWordAndAtLeastFifteen) {
    for (int round = 0; round < 2; ++round) {
        open(ids(0, 10));
        start(2, true);
        const int id = quiz()->current_id;
        const int tenths = id % 2 == 0 ? 150 : 210;  // 5 words, 7 words
        EXPECT_EQ(quiz()->timeVal, tenths) << id;
        EXPECT_EQ(text("BlankText"), id % 2 == 0 ? "I like <color=#67D5DE>______</color> a lot"
                                                 : "We all said <color=#67D5DE>______</color> to them today");
        EXPECT_EQ(text("CorrectButtonText"), "w" + std::to_string(id));
        const std::string wrong = text("WrongButton1Text") + text("WrongButton2Text");
        // The words under test are named "w" and their id, so an option text without a "w" is not
        // one of them. Joining both options lets one search cover the two.
        EXPECT_EQ(wrong.find("w"), std::string::npos) << wrong;
        // Looks 0.2 s before and 0.2 s after the limit, such as 14.8 s and 15.2 s for a 15 s
        // question.
        run(tenths / 10.0 - 0.2);
        EXPECT_EQ(quiz()->currentNum, 0);
        run(0.4);
        EXPECT_EQ(quiz()->currentNum, 1);
        // The next round opens a new panel, so the old tree goes first and root is cleared to keep
        // it from pointing at a destroyed node.
        engine::Node::destroyImmediate(root);
        root = nullptr;
    }
}

TEST_F(ChallengePanel, ThreeMistakesEndTheChallengeWithOnlyTheAnsweredWordsListed) {
    open(ids(0, 12));
    start(0, true);
    for (int i = 0; i < 3; ++i) answer("WrongButton1");
    run(2);
    EXPECT_EQ(text("ResultTitleText"), "<color=#f32e50ff>挑戰失敗</color>");
    EXPECT_EQ(text("ResultScoreText"), "答對：0 題");
    EXPECT_FALSE(shown("StarsParentGO"));
    EXPECT_EQ(answered(), 3);
    // The list holds the three answered words, not the ten or more that were still to come when
    // the last star went.
    EXPECT_EQ(find("WordList")->getComponent<engine::ui::RecyclingList>()->count(), 3);
    EXPECT_FALSE(shown("NoAnswerGO"));
    EXPECT_EQ(board->holds, 0);
}

TEST_F(ChallengePanel, AWonChallengeKeepsItsStarsListsTheMissFirstAndClosingClearsTheFlags) {
    open(ids(0, 10));
    start(0, true);
    answer("CorrectButton");
    // The id has to be read before answering, because answering moves the quiz on to another word.
    const int missed = quiz()->current_id;
    answer("WrongButton2");
    for (int i = 0; i < 8; ++i) answer("CorrectButton");
    run(2.5);
    EXPECT_EQ(text("ResultTitleText"), "<color=#00bfdbff>挑戰成功</color>");
    EXPECT_EQ(text("ResultScoreText"), "答對：9 題");
    EXPECT_TRUE(shown("StarsGO_0"));
    EXPECT_TRUE(shown("StarsGO_1"));
    EXPECT_FALSE(shown("StarsGO_2"));
    ASSERT_EQ(answered(), 10);
    // The miss was the second answer but stands first, since wrong words are placed ahead of right
    // ones.
    EXPECT_EQ(panel->questionPassedList[0]->id, missed);
    EXPECT_FALSE(shown("Img_WordListCover")) << "the list shows once the title has moved up";

    click("CloseButtonGO");
    EXPECT_EQ(board->holds, 1);
    run(0.5);
    EXPECT_EQ(board->holds, 0);
    // The flags sit on the word records, which outlive the run. One left set would mark the word
    // as missed in the next run before it was asked.
    for (const auto& w : board->list) EXPECT_FALSE(w->is_incorrect || w->is_unsure || w->is_peek) << w->id;
    EXPECT_TRUE(shown("StartScreenTrans"));
    EXPECT_FALSE(shown("ResultTrans"));
    EXPECT_TRUE(shown("NextButton"));
    EXPECT_TRUE(shown("CloseButtonGO_top"));
    EXPECT_EQ(board->number, 10) << "the count stays for the next run";
}

TEST_F(ChallengePanel, PracticeNotSureNextAndAReportThankedOnlyWhenTheCloudKeptIt) {
    open(ids(0, 10));
    start(2, false);
    EXPECT_FALSE(shown("ProgressStarParentGO"));
    EXPECT_TRUE(shown("NotSureButton"));
    // As a challenge this sentence question would have run out after 15 or 21 s.
    run(30);
    EXPECT_EQ(quiz()->currentNum, 0) << "no clock in a practice";

    const int first = quiz()->current_id;
    click("NotSureButton");
    EXPECT_EQ(quiz()->currentNum, 1);
    EXPECT_TRUE(shown("CorrectSign"));
    EXPECT_TRUE(shown("ReportButtonGO"));
    EXPECT_TRUE(shown("CorrectInfoButton"));
    EXPECT_FALSE(shown("NotSureButton"));
    click("ReportButtonGO");
    EXPECT_EQ(board->actions, std::vector<int>{0});
    panel->ReportQuestion();  // the dialog's confirm
    ASSERT_EQ(board->reports.size(), 1u);
    const auto& r = board->reports[0];
    EXPECT_EQ(r.word, "w" + std::to_string(first));
    // The report carries plain text: the colour tags are taken out but the underscores of the
    // blank stay.
    EXPECT_EQ(r.question.find("<color"), std::string::npos);
    EXPECT_NE(r.question.find("______"), std::string::npos);
    // A search backwards from position 0 is a starts-with test. The line break ends the first
    // option, so "w1" cannot pass for "w12".
    EXPECT_EQ(r.options.rfind("w" + std::to_string(first) + "\n", 0), 0u) << "the right option first";
    EXPECT_EQ(r.selected, "") << "not sure chose nothing";
    EXPECT_FALSE(shown("ReportButtonGO"));
    EXPECT_FALSE(shown("ReportDoneGO")) << "no thanks before the cloud answers";
    // The test plays the cloud's answer by calling the kept callback: false brings the button back
    // for another try, true shows the thanks.
    board->reportDone(false);
    EXPECT_FALSE(shown("ReportDoneGO"));
    EXPECT_TRUE(shown("ReportFailGO"));
    EXPECT_TRUE(shown("ReportButtonGO")) << "it may be sent again";
    panel->ReportQuestion();
    ASSERT_EQ(board->reports.size(), 2u);
    board->reportDone(true);
    EXPECT_TRUE(shown("ReportDoneGO"));
    EXPECT_FALSE(shown("ReportFailGO"));

    click("NextButton");
    run(0.5);
    EXPECT_NE(quiz()->current_id, first);
    const int second = quiz()->current_id;
    click("WrongButton2");
    EXPECT_TRUE(shown("CorrectSign"));
    EXPECT_TRUE(shown("WrongButton2Sign"));
    // The question is already answered, so this press must not count as a right answer; the score
    // of 0/2 below confirms it.
    click("CorrectButton");  // answered: works as Next
    run(0.5);
    EXPECT_NE(quiz()->current_id, second);

    panel->QuitChallenge();
    run(2);
    EXPECT_EQ(text("ResultTitleText"), "<color=#f32e50ff>練習中斷</color>");
    // Not sure and wrong both count as answered and not right. The third question, on screen when
    // the run was quit, is left out of the 2.
    EXPECT_EQ(text("ResultScoreText"), "答對：0/2 (0%)");
    ASSERT_EQ(answered(), 2);
    EXPECT_EQ(panel->questionPassedList[0]->id, first);
    EXPECT_EQ(panel->questionPassedList[1]->id, second);
}

TEST_F(ChallengePanel, WordsThatCannotBeAskedAreSkippedSoAShortRunAsksWhatThereIs) {
    struct Case {
        const char* what;
        int type;
        std::vector<int> words;
        int asked;
    };
    // Words 500-503 have content rows but no meaning; 300-303 no sentence blank.
    const Case cases[] = {
        {"meaning", 0, {0, 1, 2, 3, 4, 5, 6, 7, 500, 501, 502, 503}, 8},
        {"sentence blank", 2, {0, 1, 2, 3, 4, 5, 6, 300, 301, 302, 303}, 7},
        {"nothing to ask", 0, {500, 501}, 0},
    };
    for (const auto& c : cases) {
        open(c.words);
        start(c.type, true);
        // The total is what could be drawn, not what was listed: 12 words less 4 without a meaning
        // is 8, and 11 less 4 without a blank is 7.
        EXPECT_EQ(quiz()->totalNum, c.asked) << c.what;
        for (int id : panel->questionKeyList) EXPECT_NE(panel->record(id), nullptr) << c.what;
        if (c.asked == 0) {
            run(2);
            EXPECT_EQ(text("ResultTitleText"), "<color=#00bfdbff>挑戰成功</color>") << "a finished run, three stars";
            EXPECT_FALSE(shown("WordList"));
        }
        engine::Node::destroyImmediate(root);
        root = nullptr;
    }
}

TEST_F(ChallengePanel, QuittingBeforeTheFirstAnswerShowsTheNoAnswerNote) {
    open(ids(0, 10));
    start(0, true);
    run(0.5);  // the X shows once the questions have slid in
    click("CloseButton_X");
    panel->PauseOrResumeChallenge(true);
    // The quit comes while the quiz is still paused, as it would from an open dialog, and the
    // result must appear all the same.
    panel->QuitChallenge();
    run(2);
    EXPECT_EQ(text("ResultTitleText"), "<color=#f32e50ff>挑戰中斷</color>");
    EXPECT_FALSE(shown("StarsParentGO"));
    EXPECT_TRUE(shown("NoAnswerGO"));
    EXPECT_FALSE(shown("WordList"));
    EXPECT_FALSE(shown("CloseButton_X"));
}

TEST_F(ChallengePanel, TheSpellingPageRunsTheSpellingQuiz) {
    open(ids(0, 10));
    start(1, true);
    EXPECT_TRUE(shown("Challenge_TypeC"));
    EXPECT_FALSE(shown("challenge_TypeA_Script"));
    EXPECT_EQ(panel->activeQuiz(), panel->spelling());
    EXPECT_EQ(panel->questionKeyList.size(), 9u) << "ten words, the first on screen";
    panel->QuitChallenge();
    run(2);
    EXPECT_EQ(text("ResultTitleText"), "<color=#f32e50ff>挑戰中斷</color>");
}

TEST_F(ChallengePanel, TheMusicSwitchIsSavedAndTheTopCloseTellsTheWordBook) {
    open(ids(0, 10));
    ASSERT_TRUE(shown("MusicToggle"));
    click("MusicToggle");
    // Memory and table are checked after each press, since either could change without the other.
    // The second press also leaves the setting on for later tests.
    EXPECT_FALSE(GameManager::challengeMusic);
    EXPECT_EQ(userValue("challengeMusic"), "0");
    click("MusicToggle");
    EXPECT_TRUE(GameManager::challengeMusic);
    EXPECT_EQ(userValue("challengeMusic"), "1");
    click("CloseButtonGO_top");
    EXPECT_EQ(board->closed, 1);
    EXPECT_EQ(board->closeRights, 1);
}

TEST_F(ChallengePanel, WordDetailFromAnOptionAndFromAResultRow) {
    open(ids(0, 10));
    start(0, false);
    const int asked = quiz()->current_id;
    // Answering first is what brings up the info buttons beside the options.
    click("NotSureButton");
    click("WrongButton1InfoButton");
    ASSERT_EQ(board->details.size(), 1u);
    EXPECT_EQ(board->details[0].fromType, WindowChallengeScript::kFromTypeA);
    ASSERT_EQ(board->details[0].words.size(), 1u);
    EXPECT_EQ(board->details[0].words[0]->id, panel->errorIds(asked)[0]);
    // A plot is a block of ten ids, so dividing by ten compares plots: 3 and 7 both give 0.
    EXPECT_EQ(board->details[0].words[0]->id / 10, asked / 10) << "a word of the same plot";
    board->detailClose();
    panel->QuitChallenge();
    run(2);
    panel->ForDetailWindow(true, asked);
    ASSERT_EQ(board->details.size(), 2u);
    EXPECT_EQ(board->details[1].fromType, WindowChallengeScript::kFromResult);
    EXPECT_EQ(board->details[1].startId, asked);
    // The detail window gets the whole answered list in its shown order, with startId naming the
    // word to begin at.
    EXPECT_EQ(board->details[1].words, panel->questionPassedList);
    board->detailClose();
}

}  // namespace
