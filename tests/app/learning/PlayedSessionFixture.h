#pragma once
// The wired app on a manual clock with a learner who plays study sessions
// through the screen: taps on the plot and its sheet, the right option read
// off each card (or a wrong one for the first words asked), the word list and
// the result page's end.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/core/Data_Plot.h"
#include "app/core/SqlReader.h"
#include "app/learning/CourseWindow.h"
#include "app/learning/QuestionSetScript.h"
#include "app/sound/SSSParentScript.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/PopupQueue.h"
#include "app/ui/UIController.h"
#include "engine/core/Node.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"
#include "tests/app/wiring/WiredAppFixture.h"

namespace learning_test {

class PlayedSessionTest : public wired_test::WiredAppFixture {
protected:
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->stepManual(1.0 / 60);
    }
    bool script(const std::string& text) {
        engine::ScriptRunner runner(*engine, *clock);
        if (!runner.loadText(text, "learner")) return false;
        const bool ok = runner.run();
        EXPECT_TRUE(ok) << runner.failure();
        return ok;
    }
    // The popups a session or a return queues (first sowing, check-in) go away.
    // A start only queues its own (a check-in whose fruit was not taken comes
    // back the same day) and opens them a frame later, so the queue counts too.
    void closeHalves() {
        const auto pending = [] {
            const PopupQueue& q = UIController::me->popupQueue();
            return UIController::me->halfGO_count() > 0 || !q.empty() || q.draining();
        };
        for (int i = 0; i < 12 && pending(); ++i) {
            step(60);
            engine::Node* top = UIController::me->topHalf();
            if (auto* h = top ? top->getComponent<HalfWindowScript>() : nullptr) h->CloseWindow();
            else UIController::me->destroyHalf();
            step(60);
        }
        step(120);  // the home interface comes back over the orchard before a plot takes a tap
    }
    // Steps until the card in front takes taps (it lifts the input block).
    void settle() {
        for (int i = 0; i < 240 && (UIController::me->isBlock() || !ready()); ++i) step();
    }
    bool ready() const {
        CourseWindow* w = CourseWindow::me.get();
        return w && (w->flow().state() != CourseFlow::State::Questioning ||
                     w->frontCard()->node()->activeInHierarchy());
    }
    CourseWindow* window() const { return CourseWindow::me.get(); }
    const Data_EnglishContent* wordWith(const std::string& text, bool meaning) {
        for (const auto& w : window()->flow().session()->questionAnswerList())
            if ((meaning ? w.choice() : w.word) == text) return &w;
        return nullptr;
    }
    static std::string shown(engine::Node* card, const std::string& path) {
        engine::Node* n = card->find(path);
        return n ? n->getComponent<engine::ui::Label>()->text : "";
    }
    // Reads the card in front and returns the row of the right answer, or -1
    // for a learn card.
    int rightRow(int& wordId) {
        QuestionSetScript* card = window()->frontCard();
        engine::Node* c = card->node();
        const Data_EnglishContent* w = nullptr;
        std::string expected;
        if (c->find("QuestionTypeA_Sentence_GO")->activeSelf()) {
            w = wordWith(shown(c, "QuestionTypeA_Sentence_GO/TypeA_Sentence_EnglishText"), false);
            wordId = w ? w->id : -1;
            return -1;
        }
        if (c->find("QuestionTypeBC_GO")->activeSelf()) {
            const std::string prompt = shown(c, "QuestionTypeBC_GO/TypeBC_EnglishText");
            if ((w = wordWith(prompt, false))) expected = w->choice();
            else if ((w = wordWith(prompt, true))) expected = w->word;
        } else if (c->find("QuestionTypeE_GO")->activeSelf()) {
            if ((w = wordWith(shown(c, "QuestionTypeE_GO/TypeE_EnglishText"), false))) expected = w->choice();
        } else if ((w = wordWith(shown(c, "QuestionTypeF_GO/TypeF_ChineseText"), true))) {
            // Listening among three recordings: the speaker bound to the word's sound.
            const char* names[3] = {"TypeF_SoundButtonA", "TypeF_SoundButtonB", "TypeF_SoundButtonC"};
            for (int row = 0; row < 3; ++row) {
                auto* s = c->find(std::string("QuestionTypeF_GO/") + names[row])->getComponent<SSSParentScript>();
                if (s->gate().binding() && s->gate().binding()->soundString == w->audio()) {
                    wordId = w->id;
                    return row;
                }
            }
        }
        EXPECT_NE(w, nullptr) << "the question on screen names no word of the plot";
        wordId = w ? w->id : -1;
        for (int row = 0; row < 3; ++row)
            if (shown(c, "Option_" + std::to_string(row) + "/Text") == expected) return row;
        ADD_FAILURE() << "no option reads \"" << expected << "\"";
        return 0;
    }
    std::string cardPath() const {
        return "**/course/**/Card_" + std::to_string(window()->flow().currentContainerIndex()) + "/";
    }
    // Answers every question; the first question of each of the first
    // `mistakes` words asked gets a wrong option. Returns the missed word ids.
    std::set<int32_t> answerAll(int mistakes) {
        std::set<int32_t> missed;
        settle();
        for (int guard = 0; window()->flow().state() == CourseFlow::State::Questioning; ++guard) {
            if (guard > 80) {
                ADD_FAILURE() << "the session never ends: " << window()->flow().session()->correct_question_number()
                              << " of " << window()->flow().session()->total_question_number() << ", blocked "
                              << UIController::me->isBlock() << ", card " << cardPath();
                break;
            }
            int wordId = -1;
            const int row = rightRow(wordId);
            const std::string card = cardPath();
            if (row < 0) {
                script("tap " + card + "Next_Button\n");
            } else if (int(missed.size()) < mistakes && !missed.count(wordId)) {
                missed.insert(wordId);
                script("tap " + card + "Option_" + std::to_string((row + 1) % 3) + "\nwait 0.3\ntap " + card +
                       "Next_Button\n");
            } else {
                script("tap " + card + "Option_" + std::to_string(row) + "\n");
            }
            step(2);
            settle();
        }
        return missed;
    }
    // `beforeEnd` runs just before the result page's End is tapped.
    void finishSession(const std::function<void()>& beforeEnd = {}) {
        settle();
        ASSERT_EQ(window()->flow().state(), CourseFlow::State::WordList);
        step(60);
        script("tap **/course/BottomTrans/NextButton\nwait 1\n");
        ASSERT_EQ(window()->flow().state(), CourseFlow::State::Result);
        script("wait 0.5\n");
        if (beforeEnd) beforeEnd();
        script("tap **/course/BottomTrans/EndButton\nwait 3\n");
        EXPECT_FALSE(window()->node()->activeSelf()) << "End closes the course window";
    }
    // Drawing every frame with the real fonts is slow under the sanitizers:
    // the display is open for each picture only.
    void shoot(const std::string& path) {
        ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "shots"}));
        engine::UiRenderer::install();
        step(2);
        EXPECT_TRUE(engine::Display::get().screenshot(path));
        engine::Display::get().close();
        engine::ui::FontMetrics::install(nullptr);
    }
    std::vector<int64_t> row(const std::string& sql, int columns) {
        std::vector<int64_t> out;
        DataBaseScript::sqlLiteActionTrans(sql, [&](SqlReader& r) {
            if (r.Read())
                for (int i = 0; i < columns; ++i) out.push_back(r.GetInt64(i));
        });
        return out;
    }
};

}  // namespace learning_test
