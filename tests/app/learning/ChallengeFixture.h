/*
 * Puts the challenge panel under a test's hand: open fills the word list and builds the panel,
 * start picks a question type and mode, answer clicks an option, and text and shown read the
 * outcome back from the node tree. SetUp gives the engine three fake services that share one Board
 * with the test, so what the panel asks of its surroundings ends up there as counts, lists and
 * kept callbacks. Time moves on in run, by frames of a sixtieth of a second. The lookups start at
 * root, so open must come first, or the test must set root and panel itself.
 */
#pragma once
// The challenge panel on its own, on a manual clock: a content store of
// orchard 0 whose words 0-199 have meanings and sentence blanks, the word
// book's hand-over as a list of shared records, and fakes of the hub (input
// holds, the quit and report dialogs, the panel's close), the cloud (the
// question report and its answer) and the word detail.
#include <functional>
#include <map>
#include <memory>

#include "LearningFixture.h"
#include "app/core/GameManager.h"
#include "app/core/Utilities.h"
#include "app/learning/Challenge_TypeA.h"
#include "app/learning/WindowChallengeScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/SnapPager.h"

namespace challenge_test {

// Shared through BoardRef by the test and the fakes, so it stays valid whichever of them goes
// first.
struct Board {
    WordRefs list;
    // number stays -1 until the panel reports a count, which tells a count of 0 from none at all.
    int number = -1, closed = 0, holds = 0, closeRights = 0;
    std::vector<int> quits, actions;
    struct Detail {
        WordRefs words;
        int32_t startId;
        int fromType;
    };
    std::vector<Detail> details;
    std::function<void()> detailClose;
    std::vector<CloudService::QuestionReport> reports;
    // Kept, not called: the report stays unanswered until the test calls this with true or false.
    std::function<void(bool)> reportDone;
};
using BoardRef = std::shared_ptr<Board>;

struct ChallengeHub : HubService {
    BoardRef b;
    explicit ChallengeHub(BoardRef board) : b(std::move(board)) {}
    // A running balance, so nested holds add up: two holds and one release leave 1, still blocked.
    void block(bool on) override { b->holds += on ? 1 : -1; }
    bool blocked() const override { return b->holds > 0; }
    bool openSureToQuit(int type) override {
        // Only the type is noted and no dialog appears; true tells the caller that it opened.
        b->quits.push_back(type);
        return true;
    }
    bool openSureToAction(int type) override {
        b->actions.push_back(type);
        return true;
    }
    void closeTopRight() override { ++b->closeRights; }
};
struct ChallengeWords : WordsService {
    BoardRef b;
    explicit ChallengeWords(BoardRef board) : b(std::move(board)) {}
    WordRefs* challengeWords() override { return &b->list; }
    void setChallengeNumber(int n) override { b->number = n; }
    WordRef wordBookRecord(int32_t id) const override {
        // By id, as the book keeps its records; rebuilt when the list changed.
        if (index.size() != b->list.size()) {
            index.clear();
            for (const auto& w : b->list) index[w->id] = w;
        }
        auto it = index.find(id);
        return it == index.end() ? nullptr : it->second;
    }
    // Mutable because the const lookup above fills it on demand.
    mutable std::map<int32_t, WordRef> index;
    void challengeClosed() override { ++b->closed; }
    void openWordDetail(std::shared_ptr<const WordRefs> words, int32_t startId, int fromType,
                        std::function<void()> onClose) override {
        // Copies the list as it stands at the call, so refilling it later leaves this entry as it
        // was.
        b->details.push_back({*words, startId, fromType});
        b->detailClose = std::move(onClose);
    }
};
struct ChallengeCloud : CloudService {
    BoardRef b;
    explicit ChallengeCloud(BoardRef board) : b(std::move(board)) {}
    void sendQuestionReport(const QuestionReport& r, std::function<void(bool)> done) override {
        b->reports.push_back(r);
        b->reportDone = std::move(done);
    }
};

// Sentence of word id: 5 words for even ids, 7 for odd ones, one marked word.
inline std::string sentenceOf(int id) {
    const std::string w = "w" + std::to_string(id);
    return id % 2 == 0 ? "I like <" + w + "> a lot" : "We all said <" + w + "> to them today";
}

class ChallengeTest : public learning_test::LearningTest {
protected:
    BoardRef board = std::make_shared<Board>();
    WindowChallengeScript* panel = nullptr;
    engine::Node* root = nullptr;

    void SetUp() override {
        LearningTest::SetUp();
        std::string sql = "INSERT INTO SentenceBlank VALUES ";
        // Row 0 reads (0, 1, 'x0', 2, 'y0', 3, 'z0', 4, 'v0'); the comma goes before each row but
        // the first.
        for (int id = 0; id < 200; ++id) {
            const std::string i = std::to_string(id);
            sql += std::string(id ? "," : "") + "(" + i + ", " + std::to_string(id + 1) + ", 'x" + i + "', " +
                   std::to_string(id + 2) + ", 'y" + i + "', " + std::to_string(id + 3) + ", 'z" + i + "', " +
                   std::to_string(id + 4) + ", 'v" + i + "')";
        }
        sql += ";";
        for (int id = 0; id < 200; ++id)
            sql += "UPDATE EnglishContentNew SET sentence = '" + sentenceOf(id) + "' WHERE id = " + std::to_string(id) + ";";
        writeContent(sql);
        for (int id = 0; id < 200; ++id) {
            const std::string m = "m" + std::to_string(id);
            // The same text in all four languages, so the meaning of word 7 is m7 whichever is
            // current.
            engine::Localization::addTerm(1, "englishcontent_translate_select/" + std::to_string(id),
                                          {{"zh-TW", m}, {"zh", m}, {"ja", m}, {"ko", m}});
        }
        engine::Localization::setCurrentLanguage("zh-TW");
        engine->provide<HubService>(std::make_unique<ChallengeHub>(board));
        engine->provide<WordsService>(std::make_unique<ChallengeWords>(board));
        engine->provide<CloudService>(std::make_unique<ChallengeCloud>(board));
        // Static switches outlive a test, so both are set again for each one.
        GameManager::openMusic = true;
        GameManager::challengeMusic = true;
    }
    void TearDown() override {
        // The panel goes while the engine and its services still stand; root is null when a test
        // opened nothing.
        if (root) engine::Node::destroyImmediate(root);
        engine::Localization::clear();
        LearningTest::TearDown();
    }

    // The word book's list: records of `ids` with learning rows.
    void hand(const std::vector<int>& ids) {
        board->list.clear();
        for (int id : ids) {
            auto w = std::make_shared<Data_EnglishContent>(id, "w" + std::to_string(id), "", "", "", "n.",
                                                           sentenceOf(id), "");
            w->is_toggled = 1;
            board->list.push_back(w);
        }
    }
    // The end is left out: ids(0, 3) gives 0, 1, 2, and equal bounds give an empty list.
    static std::vector<int> ids(int from, int to) {
        std::vector<int> v;
        for (int i = from; i < to; ++i) v.push_back(i);
        return v;
    }
    void open(const std::vector<int>& words) {
        // The list is filled before the panel is built, so it is there for whatever the panel
        // reads on opening.
        hand(words);
        auto* canvas = engine::ui::UiFactory::canvas("Test");
        root = WindowChallengeScript::build(canvas->node());
        root->setActive(true);
        panel = WindowChallengeScript::me;
        run(0.5);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.2 seconds is 72 frames even if the product
        // falls just below 72.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->stepManual(1.0 / 60);
    }
    // The node named `name` anywhere under the panel: the first one shown,
    // else the first one.
    engine::Node* find(const std::string& name) const {
        engine::Node* any = nullptr;
        engine::Node* active = search(root, name, any);
        return active ? active : any;
    }
    // Depth first, in child order. Returns the first match that is active in the hierarchy and
    // leaves the first hidden match in `any`; `n` itself is not compared.
    static engine::Node* search(engine::Node* n, const std::string& name, engine::Node*& any) {
        for (size_t i = 0; i < n->childCount(); ++i) {
            engine::Node* c = n->child(i);
            if (c->name() == name) {
                if (c->activeInHierarchy()) return c;
                if (!any) any = c;
            }
            if (engine::Node* hit = search(c, name, any)) return hit;
        }
        return nullptr;
    }
    void click(const std::string& name) {
        engine::Node* n = find(name);
        ASSERT_NE(n, nullptr) << name;
        // find falls back to a hidden node, so this keeps a test from pressing a button the
        // learner could not see. A failed assertion leaves click only; the calling test goes on.
        ASSERT_TRUE(n->activeInHierarchy()) << name;
        n->getComponent<engine::ui::Button>()->click();
    }
    // Reads hidden labels too; a missing node gives "?", so a comparison fails instead of
    // crashing.
    std::string text(const std::string& name) const {
        engine::Node* n = find(name);
        return n ? n->getComponent<engine::ui::Label>()->text : "?";
    }
    bool shown(const std::string& name) const {
        engine::Node* n = find(name);
        return n && n->activeInHierarchy();
    }
    Challenge_TypeA* quiz() const { return panel->typeA(); }
    // Chooses the type page and the mode, then starts; returns once the first
    // question is on screen.
    void start(int type, bool challenge) {
        // The type is the pager's page index: start(2, true) chooses the sentence-blank challenge.
        auto* pager = find("Horizontal Scroll Snap")->getComponent<engine::ui::SnapPager>();
        pager->goToPage(type, false);
        auto* toggle = find("Toggle_Challenge")->getComponent<engine::ui::Toggle>();
        // Left alone when it already shows the wanted mode.
        if (toggle->isOn() != challenge) toggle->setIsOn(challenge);
        // More than one node bears this name; find prefers the one on show.
        click("NextButton");
        // 225 frames, enough to pass the 3, 2, 1 countdown.
        run(3.75);
    }
    // The option that is right or wrong, by name.
    void answer(const char* button, double then = 1.2) {
        click(button);
        run(then);
    }
};

}  // namespace challenge_test
