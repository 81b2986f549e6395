// The word library's screens on their own (no hub): the search's input kinds
// and cap, the word book's recycled rows, the shared records of the detail's
// hand-off, the pager's turns and the report's limit.
#include <gtest/gtest.h>

#include <functional>

#include "WordsFixture.h"
#include "app/cloud/CloudService.h"
#include "app/core/DataBaseScript.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/learning/WordLilstItemScript.h"
#include "app/words/AutoPlayScript.h"
#include "app/words/ScrollCardScript.h"
#include "app/words/WindowMyWordScript.h"
#include "app/words/WindowSearch.h"
#include "app/words/WindowWordListScript.h"
#include "app/words/WordCardScript.h"
#include "app/words/WordDetailHandOff.h"
#include "app/words/WordDetailNewScript.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using words_test::WordsTest;
namespace ui = engine::ui;

namespace {

// Counts the LearningRecord rows that match `where`, which is pasted into the SQL as it stands;
// the default of 1 matches every row. The result stays -1 if no row is read back, so a query that
// gave nothing cannot pass for a count of 0.
int learningRows(const std::string& where = "1") {
    int n = -1;
    DataBaseScript::sqlLiteActionTrans("SELECT COUNT(*) FROM LearningRecord WHERE " + where, [&](SqlReader& r) {
        if (r.Read()) n = int(r.GetInt64(0));
    });
    return n;
}

// Builds the search alone on the test canvas with a toggle of its own, since build() takes the
// toggle that opens it. The words are written before the window is built.
class SearchTest : public WordsTest {
protected:
    WindowSearch* s = nullptr;
    void SetUp() override {
        WordsTest::SetUp();
        writeWords(700);
        ui::Toggle* t = ui::UiFactory::toggle(canvas->node(), "toggle_Search", "");
        s = WindowSearch::build(canvas->node(), t, {});
        run(0.1);
    }
    bool noResultShown() const { return s->node()->find("infoNoResult")->activeSelf(); }
    bool clearShown() const { return s->node()->find("inputField/btn_clear")->activeSelf(); }
};

// Runs one table of inputs through a single window, so each row also checks that nothing of the
// previous search stays on screen.
TEST_F(SearchTest, EachKindOfInputSearchesItsTextAndAtMost500Rows) {
    // These strings are named here because the cases keep only their c_str() pointers, which must
    // stay valid until the loop ends. The upper-case and spaced forms replace the first two
    // letters, so they count on wordOf() beginning with "ab".
    const std::string w1005 = wordOf(1005), upper = "AB" + w1005.substr(2), verb = w1005 + "ed",
                      spaced = "  ab  " + w1005.substr(2) + " ", mixed = w1005 + "の";
    struct Case {
        const char* lang;
        const char* text;
        size_t rows;
        bool noResult, clear;
        int32_t first;  // -1: any
    };
    // No rows can mean two things. Text that was searched and matched nothing shows both the
    // no-result note and the clear button; text that is not searched at all, such as "co2" or
    // blanks, shows neither.
    const Case cases[] = {
        {"zh-TW", "ab", 500, false, true, -1},         // 1,400 words begin with it
        {"zh-TW", upper.c_str(), 1, false, true, 1005},   // case does not matter
        {"zh-TW", verb.c_str(), 1, false, true, 1005},    // a verb form
        {"zh-TW", spaced.c_str(), 0, true, true, -1},     // spaces inside a word are a word break
        {"zh-TW", "蘋果", 500, false, true, -1},       // CJK: the meanings
        {"zh-TW", "蘋果1005", 1, false, true, 1005},
        {"zh", "苹果1005", 1, false, true, 1005},
        {"ja", "りんご1005", 1, false, true, 1005},    // kana
        {"ko", "사과1005", 1, false, true, 1005},      // Hangul
        {"ja", mixed.c_str(), 0, true, true, -1},         // mixed: the meanings, whole text
        {"zh-TW", "蘋果 ", 0, true, true, -1},         // kept as typed, space and all
        {"zh-TW", "don't", 0, false, false, -1},       // not English by the test
        {"zh-TW", "e-mail", 0, false, false, -1},
        {"zh-TW", "co2", 0, false, false, -1},
        {"zh-TW", "ab1005", 0, false, false, -1},       // digits
        {"zh-TW", "café", 0, false, false, -1},
        {"zh-TW", "   ", 0, false, false, -1},
        {"zh-TW", "", 0, false, false, -1},
    };
    for (const auto& c : cases) {
        // The language is held in two places, and both are set before the search so that they
        // agree for each case.
        engine::Localization::setCurrentLanguage(c.lang);
        GameManager::languageCode = c.lang;
        s->SearchString(c.text);
        EXPECT_EQ(s->filterList()->size(), c.rows) << c.lang << " \"" << c.text << "\"";
        EXPECT_EQ(noResultShown(), c.noResult) << c.text;
        EXPECT_EQ(clearShown(), c.clear) << c.text;
        // The size check above does not stop the test, so front() is reached only when the list
        // has a word.
        if (c.first >= 0 && !s->filterList()->empty()) {
            EXPECT_EQ(s->filterList()->front()->id, c.first) << c.text;
        }
        // The rows on screen must follow the data: the list widget's count is compared as well as
        // the result behind it.
        EXPECT_EQ(s->list()->count(), int(c.rows));
    }
}

// All three words have a learning row, but 1012 has 0 as its last value where 12 and 120 have 5
// and 9. That alone keeps it out of the learned words, so having a row is not enough.
TEST_F(SearchTest, LearnedOnlyKeepsLearnedWordsAndANewSearchMakesANewList) {
    exec("INSERT INTO LearningRecord VALUES (12, 0, 1, 0, 0, 5), (1012, 0, 1, 0, 0, 0), (120, 0, 1, 0, 0, 9)");
    s->input()->setText("ab");  // typed: every change searches
    // Held across the next search. If the search refilled its list in place, this one would shrink
    // from 500 to 2 when the switch is turned on.
    const auto first = s->filterList();
    EXPECT_EQ(first->size(), 500u);
    s->node()->find("toggle_filterLearened")->getComponent<ui::Toggle>()->setIsOn(true);
    std::vector<int32_t> ids;
    for (const auto& w : *s->filterList()) ids.push_back(w->id);
    // An English search gives its words in word order, so the expected order is worked out from
    // wordOf() instead of being fixed by id.
    const std::vector<int32_t> byWord = wordOf(12) < wordOf(120) ? std::vector<int32_t>{12, 120} : std::vector<int32_t>{120, 12};
    EXPECT_EQ(ids, byWord) << "the switch searches again, learned words only";
    EXPECT_EQ(first->size(), 500u) << "a detail opened from the first search keeps its list";
    // The switch is still on, so of the words whose meaning starts with this text only the learned
    // 12 and 120 remain, this time with 12 first.
    s->input()->setText("蘋果12");
    ids.clear();
    for (const auto& w : *s->filterList()) ids.push_back(w->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{12, 120}));
}

class WordBookTest : public WordsTest {
protected:
    WindowMyWordScript* book = nullptr;
    // Call it after the test's words and learning rows are written. The second of running lets the
    // window open and lay out its rows before `book` is used.
    void open() {
        engine::Node* root = WindowMyWordScript::build(canvas->node());
        root->setActive(true);
        run(1);
        book = root->getComponent<WindowMyWordScript>();
    }
};

TEST_F(WordBookTest, AThousandRowsScrollOnAFewRecycledRowObjects) {
    writeWords(1000);
    // Stars ids 0 to 999 in one statement, so the starred tab has exactly 1,000 rows to scroll.
    exec("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 999) "
         "INSERT INTO LearningRecord SELECT x, 1, 1, 0, 0, 100 FROM c");
    open();
    ui::RecyclingList* list = book->list(0);
    ASSERT_EQ(list->count(), 1000);
    auto* sv = list->node()->getComponent<ui::ScrollView>();
    // The number of rows in view is the yardstick for the limit below. The check for more than
    // three makes sure the list was really laid out, as a limit based on an empty view would prove
    // little.
    const int inView = int(list->visibleRows().size());
    ASSERT_GT(inView, 3);
    int most = 0;
    // Moves the content 700 units a frame and keeps the highest number of row objects seen. The
    // last step lands within 700 units of the rows' total height, which brings row 999 into view.
    for (float y = 0; y < 1000 * WordLilstItemScript::kHeight; y += 700) {
        sv->content->anchoredPosition.y = y;
        run(1.0 / 60);
        most = std::max(most, list->createdRowCount());
    }
    EXPECT_LE(most, inView + 3) << "rows are reused, not made per word";
    EXPECT_EQ(list->visibleRows().back(), 999);
}

TEST_F(WordBookTest, TheDetailGetsTheTabsOwnRecordsAndAStarInTheSearchJoinsTheStarredTab) {
    writeWords(50);
    // Words 3 and 1002 are starred and 1011 is not, so the starred tab starts with two words.
    exec("INSERT INTO LearningRecord VALUES (3, 1, 3, 2, 0, 100), (1002, 1, 9, 1, 0, 100), (1011, 0, 1, 1, 0, 100)");
    open();
    ASSERT_EQ(book->rules().shown(0)->size(), 2u);
    engine::Node* row = book->list(0)->rowFor(0);
    ASSERT_NE(row, nullptr);
    // The tap is made on the row's own callback with the tab's record, which fills the hand-off
    // without building a detail page.
    row->getComponent<WordLilstItemScript>()->onTap(*book->rules().shown(0)->at(0));
    auto& h = WordDetailHandOff::get();
    EXPECT_EQ(opened->halves.back(), "worddetail");
    EXPECT_EQ(h.FromWindowType, 1);
    // Compares addresses, not contents: with a copy, a star changed in the detail would never
    // reach the word book.
    EXPECT_EQ(h.tmp_data_list.get(), book->rules().shown(0).get()) << "the tab's list itself";
    EXPECT_EQ(h.startId, book->rules().shown(0)->at(0)->id);
    // A star set through the handed record is the word book's star.
    h.tmp_data_list->at(0)->is_toggled = 0;
    // Stands in for the detail closing. The close only marks the starred tab as out of date;
    // OpenCheckedOrWrong(0) then filters it again, and the two words become one.
    h.onClose();
    EXPECT_TRUE(book->rules().dirty(0));
    book->OpenCheckedOrWrong(0);
    EXPECT_EQ(book->rules().shown(0)->size(), 1u);

    // The search stars a word without a learning row.
    WindowSearch* search = book->search();
    // The panel is opened and given a second to finish its fade, so that its list has row objects
    // for rowFor() to return.
    search->ShowDo();
    run(1);
    search->SearchString(wordOf(40));
    ASSERT_EQ(search->filterList()->size(), 1u);
    engine::Node* found = search->list()->rowFor(0);
    ASSERT_NE(found, nullptr);
    auto* star = found->getComponent<WordLilstItemScript>()->star();
    EXPECT_TRUE(star->toggle().isMyWord());
    ui::PointerEvent e;
    // The click must create the learning row, since word 40 had none: the count for id 40 goes
    // from 0 to 1.
    star->onPointerClick(e);
    EXPECT_EQ(learningRows("id = 40 AND is_toggled = 1"), 1);
    // A word already in the book is the book's record in the search too.
    search->SearchString(wordOf(3));
    // Looks the word up by id, as the search may return more words than this one, and then
    // compares addresses. With one shared record, a star set in either place shows in the other.
    bool shared = false;
    for (const auto& w : *search->filterList())
        if (w->id == 3) shared = w.get() == book->rules().find(3)->get();
    EXPECT_TRUE(shared);
    search->CloseDo();
    run(1);
    std::vector<int32_t> ids;
    // Read after the panel has closed, without a call to OpenCheckedOrWrong() from the test, so
    // the word book must have refreshed the tab by itself.
    for (const auto& w : *book->rules().shown(0)) ids.push_back(w->id);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 40), ids.end()) << "the starred tab shows it at once";
    // Start hands over the shown words and opens the challenge page.
    click(book->node()->find("StartButton"));
    EXPECT_EQ(opened->rights.back(), "challenge");
    // The challenge gets as many questions as the tab shows words, the newly starred one included.
    EXPECT_EQ(book->challenge_questionList.size(), ids.size());
}

// A tab change, the search panel's opening and closing and the master
// list's order toggle swap what shows only while their cover is fully up;
// the cover is put away afterwards.
TEST_F(WordBookTest, ContentSwapsHappenUnderTheFadeCover) {
    writeWords(20);
    exec("INSERT INTO LearningRecord VALUES (3, 1, 0, 4, 0, 100), (1002, 1, 9, 1, 0, 100)");
    open();
    WindowSearch* search = book->search();
    engine::Node* wordList = WindowWordListScript::build(canvas->node());
    wordList->setActive(true);
    run(1);
    auto* master = wordList->getComponent<WindowWordListScript>();
    ASSERT_TRUE(master->list(true)->node()->activeSelf());
    auto orderToggle = [&](const char* name) { return wordList->find(std::string("Order/") + name)->getComponent<ui::Toggle>(); };
    // `act` starts a change and `swapped` tells whether the new content shows. The cover is looked
    // up from `root` because both windows have a node named FadeCoverImg.
    struct Case {
        const char* what;
        engine::Node* root;
        const char* cover;
        std::function<void()> act;
        std::function<bool()> swapped;
    };
    // The order matters, as each case starts from the state the last one left: the search must
    // open before it can close, and A to Z must show before the list can go back to plots.
    const std::vector<Case> cases = {
        {"tab", book->node(), "FadeCoverImg",
         [&] { book->node()->find("Tabs/Button_MyWordType_1")->getComponent<ui::Toggle>()->setIsOn(true); },
         [&] { return book->myWordType == 1; }},
        {"search opens", book->node(), "SearchFadeCover", [&] { search->ShowDo(); },
         [&] { return search->list()->node()->activeInHierarchy(); }},
        {"search closes", book->node(), "SearchFadeCover", [&] { search->CloseDo(); },
         [&] { return !search->list()->node()->activeInHierarchy(); }},
        {"A to Z", wordList, "FadeCoverImg", [&] { orderToggle("orderToggleAZ")->setIsOn(true); },
         [&] { return master->list(false)->node()->activeSelf() && !master->list(true)->node()->activeSelf(); }},
        {"by plot", wordList, "FadeCoverImg", [&] { orderToggle("orderToggle")->setIsOn(true); },
         [&] { return master->list(true)->node()->activeSelf() && !master->list(false)->node()->activeSelf(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* coverNode = c.root->find(c.cover);
        ASSERT_NE(coverNode, nullptr);
        auto* cover = coverNode->getComponent<ui::Image>();
        // Without this, a case whose content was already in place would pass without any change
        // taking place.
        ASSERT_FALSE(c.swapped());
        c.act();
        float alphaAtSwap = -1;
        // The cover's alpha is read on both sides of each frame, because the swap may come just
        // after the cover reaches 1 or just before it starts to fade again. The larger value
        // counts: 0.9 before and 1 after gives 1. If nothing swaps within 60 frames, the value
        // stays -1 and the check fails.
        for (int frame = 0; frame < 60 && alphaAtSwap < 0; ++frame) {
            const float before = cover->color.a;
            run(1.0 / 60);
            if (c.swapped()) alphaAtSwap = std::max(before, cover->color.a);
        }
        EXPECT_FLOAT_EQ(alphaAtSwap, 1.0f) << "the swap is hidden";
        // Half a second lets the cover fade out, which also leaves the window at rest for the next
        // case.
        run(0.5);
        EXPECT_FALSE(coverNode->activeSelf()) << "the cover is put away";
    }
}

class DetailTest : public WordsTest {
protected:
    // Keeps the reports in memory instead of sending them, so a test can count and read them.
    struct Reports : CloudService {
        std::vector<WordErrorReport> sent;
        void sendWordErrorReport(const WordErrorReport& r) override { sent.push_back(r); }
    };
    Reports* reports = nullptr;
    WordDetailNewScript* page = nullptr;
    std::shared_ptr<WordRefs> list = std::make_shared<WordRefs>();

    void SetUp() override {
        WordsTest::SetUp();
        // The engine takes ownership of the service; the raw pointer kept here is valid only as
        // long as the engine holds it. It is put in place before any page is built.
        auto r = std::make_unique<Reports>();
        reports = r.get();
        engine->provide<CloudService>(std::move(r));
        writeWords(10);
    }
    // Loads the records by id and adds them in the order of `ids`, which is the order of paging.
    // Each id must be among the written words, because the result of find() is used unchecked. The
    // list is only added to, so a second call in one test needs it cleared first. The hand-off is
    // filled before the page is built.
    void open(std::vector<int32_t> ids, int32_t start, int fromType = 3) {
        DataBaseScript::WordMap m;
        DataBaseScript::SelectEnglishContentsByIds(std::vector<int>(ids.begin(), ids.end()), m);
        for (int32_t id : ids) list->push_back(std::make_shared<Data_EnglishContent>(*m.find(id)));
        WordsService::get().openWordDetail(list, start, fromType, {});
        engine::Node* root = WordDetailNewScript::build(canvas->node());
        root->setActive(true);
        run(0.5);
        page = root->getComponent<WordDetailNewScript>();
    }
    std::string label() const { return page->scrollCardScript->pageLabel(); }
    int32_t shownId() const { return page->scrollCardScript->GetMainCardData()->id; }
};

// Hands-free play is offered on the page in Chinese, over the page's own
// words, but not on a page the search opened.
TEST_F(DetailTest, HandsFreePlayIsOfferedExceptFromTheSearch) {
    for (int from : {3, WordDetailHandOff::kFromSearch}) {
        SCOPED_TRACE(from);
        // Empties the list left by the first pass; otherwise the second page would hold six words
        // and the wordIds() check would fail.
        list->clear();
        open({0, 1, 1002}, 1, from);
        AutoPlayScript* a = page->autoPlayScript;
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->toggle_Play->node()->activeSelf(), from != WordDetailHandOff::kFromSearch);
        EXPECT_EQ(a->btn_Setting->node()->activeSelf(), from != WordDetailHandOff::kFromSearch);
        // Checked for both origins: a page from the search hides the controls, but its player
        // still has the page's words.
        EXPECT_EQ(a->wordIds(), (std::vector<int32_t>{0, 1, 1002}));
        EXPECT_EQ(a->scrollCardScript(), page->scrollCardScript);
        // The page goes before the next pass clears the list that both share.
        engine::Node::destroyImmediate(page->node());
    }
}

// The play toggle and the settings button cover none of the page's other
// controls (the card's star and speakers, the pager's buttons, the top row).
TEST_F(DetailTest, HandsFreeControlsCoverNoOtherControl) {
    open({0, 1, 2}, 0);
    AutoPlayScript* a = page->autoPlayScript;
    const std::vector<engine::Node*> own = {a->toggle_Play->node(), a->btn_Setting->node()};
    // True for `top` itself as well as for anything below it, so the two controls and their parts
    // are not compared with themselves.
    auto under = [](engine::Node* n, engine::Node* top) {
        for (; n; n = n->parent())
            if (n == top) return true;
        return false;
    };
    // The spare card waits a page away, out of sight.
    engine::Node* mainCard = page->scrollCardScript->GetMainCard()->node();
    engine::Node* spareCard = nullptr;
    // Takes the last sibling that is not the main card, so it counts on the pager keeping just two
    // cards under this parent.
    for (size_t i = 0; i < mainCard->parent()->childCount(); ++i)
        if (mainCard->parent()->child(i) != mainCard) spareCard = mainCard->parent()->child(i);
    std::vector<engine::Node*> controls;
    // A std::function, because the walk calls itself. Returning early skips the whole branch:
    // hidden nodes, the spare card and CloseButton_BG, with all their children.
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (!n->activeInHierarchy() || n->name() == "CloseButton_BG" || n == spareCard) return;
        if (n->getComponent<ui::Selectable>() && !under(n, own[0]) && !under(n, own[1])) controls.push_back(n);
        for (size_t i = 0; i < n->childCount(); ++i) walk(n->child(i));
    };
    walk(page->node());
    // Guards against an empty pass: had the walk found no controls, the overlap loop would have
    // nothing to compare.
    ASSERT_GT(controls.size(), 6u);
    for (engine::Node* mine : own) {
        const ui::Rect m = ui::RectTransform::of(mine)->worldBounds();
        for (engine::Node* other : controls) {
            const ui::Rect o = ui::RectTransform::of(other)->worldBounds();
            // The comparisons are strict, so controls that only share an edge do not overlap: one
            // from 0 to 100 and another from 100 to 150 pass.
            const bool overlap = m.xMin() < o.xMax() && o.xMin() < m.xMax() && m.yMin() < o.yMax() && o.yMin() < m.yMax();
            EXPECT_FALSE(overlap) << mine->path() << " covers " << other->path();
        }
    }
}

TEST_F(DetailTest, ButtonsPageRoundTheListStartingAtTheTappedWord) {
    open({0, 1, 2}, 2);
    EXPECT_EQ(shownId(), 2);
    EXPECT_EQ(label(), "3 / 3");
    struct Step {
        bool next;
        int32_t id;
        const char* label;
    };
    // Starts from the last of three words: next wraps to the first, next goes to the second, and
    // three steps back go to the first, wrap to the last and reach the second.
    for (const auto& s : {Step{true, 0, "1 / 3"}, Step{true, 1, "2 / 3"}, Step{false, 0, "1 / 3"},
                          Step{false, 2, "3 / 3"}, Step{false, 1, "2 / 3"}}) {
        if (s.next) page->scrollCardScript->NextPage(true);
        else page->scrollCardScript->PreviousPage();
        // Long enough for the turn to end, so the id, the label and isScrolling() are read with
        // the card at rest.
        run(0.6);
        EXPECT_EQ(shownId(), s.id);
        EXPECT_EQ(label(), s.label);
        EXPECT_FALSE(page->scrollCardScript->isScrolling());
    }
}

TEST_F(DetailTest, ACardIsFilledInFullWhenMeaningsAndPartsOfSpeechDiffer) {
    exec("SELECT 1");
    open({4, 5}, 4);
    // Word 4 gets three meanings and one part of speech; word 5 one of each.
    list->at(0)->pos = "n.";
    // Replaces the meaning of word 4 with three lines, each of which becomes a row of its own on
    // the card.
    engine::Localization::loadText(
        R"({"source": 1, "languages": ["zh-TW"], "terms": {"englishcontent_translate/4": {"zh-TW": "甲\n乙\n丙"}}})",
        "more.json");
    WordCardScript* card = page->scrollCardScript->GetMainCard();
    // The card already shows word 4, so its remembered id is cleared to have SetData() fill it
    // again with the changed record.
    card->cache_id = -1;
    card->SetData(list->at(0).get());
    engine::Node* n = card->node();
    EXPECT_TRUE(n->find("ChineseAndPart_2")->activeSelf());
    EXPECT_EQ(n->find("ChineseAndPart_2/ChineseText")->getComponent<ui::Label>()->text, "丙");
    // Rows count from 0. The single part of speech belongs to row 0, so row 1 has a meaning but an
    // empty part text.
    EXPECT_EQ(n->find("ChineseAndPart_1/PartText")->getComponent<ui::Label>()->text, "");
    card->SetData(list->at(1).get());
    EXPECT_EQ(n->find("EnglishText")->getComponent<ui::Label>()->text, wordOf(5));
    EXPECT_FALSE(n->find("ChineseAndPart_1")->activeSelf()) << "no meaning of the last word is left";
}

// The back key speaks to the page only when it is the top half window: it
// cancels the report form first, then closes the page, hands-free play and all.
TEST_F(DetailTest, TheBackKeyCancelsTheReportFormThenClosesThePage) {
    open({0, 1, 2}, 0);
    bool calledBack = false;
    // Set after open(), which writes the hand-off first.
    WordDetailHandOff::get().onClose = [&] { calledBack = true; };
    auto back = [&] {
        engine->service<engine::Input>().pushKey(engine::Key::Back);
        run(1);
    };
    engine::Node* form = page->node()->find("Window/SureToReportGO");
    engine::Node* dialog = engine::Node::create("Dialog");
    // `top` decides who gets the key. With the dialog there, the page must ignore it.
    opened->top = dialog;
    back();
    EXPECT_TRUE(page->node()->activeSelf()) << "a dialog over the page takes the key";
    opened->top = page->node();
    click(page->node()->find("Window/topUIParent/reportButton1"));
    run(0.5);
    ASSERT_TRUE(form->activeSelf());
    back();
    EXPECT_FALSE(form->activeSelf());
    EXPECT_TRUE(page->node()->activeSelf());
    EXPECT_FALSE(calledBack);
    AutoPlayScript* a = page->autoPlayScript;
    // The toggle works in reverse: switching it off starts the play, as the next check shows.
    a->toggle_Play->setIsOn(false);
    ASSERT_TRUE(a->running());
    back();
    EXPECT_FALSE(a->running());
    EXPECT_FALSE(page->node()->activeSelf()) << "closed";
    EXPECT_TRUE(calledBack);
    // The dialog was created without a parent, so no other node's removal would take it along.
    engine::Node::destroyImmediate(dialog);
}

TEST_F(DetailTest, TwentyReportsARunThenTheLimitShows) {
    open({7}, 7);
    EXPECT_TRUE(page->scrollCardScript->isOnePage());
    auto& budget = WordReportBudget::get();
    // The budget is shared, so this also checks that no earlier test has left it partly spent.
    EXPECT_EQ(budget.num_of_report, 20);
    // One more than the budget: the first 20 are sent, and the 21st only puts up the limit text
    // checked at the end.
    for (int i = 0; i < 21; ++i) {
        page->ReportDo("其他");
        run(0.3);
    }
    ASSERT_EQ(reports->sent.size(), 20u);
    EXPECT_EQ(reports->sent[0].wordId, 7);
    // Plots are reported counting from 1: word 7 is in plot 7 / 10 = 0, sent as "1".
    EXPECT_EQ(reports->sent[0].plot, "1");
    EXPECT_EQ(reports->sent[0].word, wordOf(7));
    EXPECT_EQ(page->node()->find("Window/reportSign/reportSignText")->getComponent<ui::Label>()->text,
              engine::Localization::get("Word/ReportLimit"));
}

}  // namespace
