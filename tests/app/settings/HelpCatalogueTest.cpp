// The help page's rules and rows: the catalogue in each interface language,
// the search (case, parts of words, CJK, tags, nothing found), the keyword's
// colour, and the list rows as the learner opens, searches and filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/settings/FAQDisplayList.h"
#include "app/settings/FAQItemData.h"
#include "app/settings/FAQItemScript.h"
#include "app/settings/FAQSearchTabScript.h"
#include "app/settings/FAQTextUtil.h"
#include "app/settings/RightFAQ.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/UnfocusableSelectable.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeUrlOpener.h"
#include "engine/storage/AppPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/AppTestFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using L = engine::Localization;
using Type = FAQDisplayList::DisplayType;

// Takes the place of the app's hub and opens nothing. Each request goes into one list, with a
// prefix for the kind of page asked for, so a single comparison checks the kind, the key and the
// order, as in "half:evaluation".
struct Recorder : HubService {
    std::vector<std::string> opened;
    void openHalf(const std::string& key) override { opened.push_back("half:" + key); }
    void openRight(const std::string& key) override { opened.push_back("right:" + key); }
};
// Adds up the "click_2" sounds and lets other effects pass uncounted. The count lives in the
// fixture, reached through the pointer, so a test can read it after the engine has taken ownership
// of this service. The int must outlive the service's use.
struct Clicks : SoundService {
    int* count;
    explicit Clicks(int* c) : count(c) {}
    void playEffect(const std::string& key, float, float) override {
        if (key == "click_2") ++*count;
    }
};

class HelpTest : public testing_support::EngineTest {
protected:
    testing_support::AppTestFolder folder;
    // Borrowed, not owned: the engine holds the Recorder once SetUp has provided it, so this must
    // not be deleted here.
    Recorder* hub = nullptr;
    int clicks = 0;
    void SetUp() override {
        // The folder comes first because the paths given to AppPaths on the next line are taken
        // from it.
        folder.create("quillamo-help");
        engine::AppPaths::configure(folder.data.string(), folder.assets.string());
        L::loadPackaged();
        L::setCurrentLanguage("zh-TW");
        auto h = std::make_unique<Recorder>();
        // The raw pointer has to be taken before the move below, which leaves h empty.
        hub = h.get();
        engine->provide<HubService>(std::move(h));
        engine->provide<SoundService>(std::make_unique<Clicks>(&clicks));
    }
    // The language is set through static calls and so outlasts a test. Some tests end in Korean,
    // and this puts back Chinese for whatever runs next in the process.
    void TearDown() override { L::setCurrentLanguage("zh-TW"); }

    // Reduces built rows to their question texts in list order. The type is checked before faqData
    // is read, because header, search and footer rows are not entries.
    static std::vector<std::string> questions(const FAQDisplayList::Rows& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows.items)
            if (r.type == Type::FAQ) out.push_back(r.faqData->question);
        return out;
    }
    // Each tuple is category, question, answer. The entries are shared pointers, so a test that
    // keeps the list sees changes that building rows makes to them.
    static FAQEntries entries(std::initializer_list<std::tuple<int, std::string, std::string>> list) {
        FAQEntries out;
        for (const auto& [c, q, a] : list) {
            auto e = std::make_shared<FAQData>();
            e->category = c;
            e->question = q;
            e->answer = a;
            out.push_back(e);
        }
        return out;
    }
};

TEST_F(HelpTest, TheCatalogueInEachLanguageLeavesFourEntriesOutOfJapaneseAndKorean) {
    // These are term names, while an entry holds text already translated. They are therefore
    // looked up again in each language before being compared.
    const std::set<std::string> hidden{"FAQ/Q1_3", "FAQ/Q1_9", "FAQ/Q3_3", "FAQ/Q9_1"};
    for (const char* lang : {"zh-TW", "zh", "ja", "ko"}) {
        SCOPED_TRACE(lang);
        L::setCurrentLanguage(lang);
        // Has to follow the language change, because the entries take their texts from the current
        // language when they are built.
        const FAQEntries all = FAQItemData::BuildData();
        ASSERT_EQ(all.size(), 35u);
        const FAQEntries shown = FAQDisplayList::ForLanguage(all, lang);
        const bool jaKo = std::string(lang) == "ja" || std::string(lang) == "ko";
        // 35 entries less the four hidden ones leaves 31 in Japanese and Korean; both Chinese
        // settings keep all 35.
        EXPECT_EQ(shown.size(), jaKo ? 31u : 35u);
        std::vector<std::string> hiddenQuestions;
        for (const std::string& t : hidden) hiddenQuestions.push_back(L::get(t));
        for (const auto& e : shown) {
            EXPECT_FALSE(e->question.empty());
            EXPECT_FALSE(e->answer.empty()) << e->question;
            EXPECT_NE(e->category, 7);
            if (jaKo) {
                EXPECT_EQ(std::count(hiddenQuestions.begin(), hiddenQuestions.end(), e->question), 0) << e->question;
            }
        }
        // Categories in order 1-6, 8, 9, each entry after its own.
        std::vector<int> cats;
        // Writes down a category only when it differs from the one before, so 1, 1, 2, 2 becomes
        // 1, 2. A category that came back later would appear twice and fail the comparison.
        for (const auto& e : all)
            if (cats.empty() || cats.back() != e->category) cats.push_back(e->category);
        EXPECT_EQ(cats, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9}));
    }
    L::setCurrentLanguage("zh-TW");
    // Built afresh, since the loop ended in Korean and its entries carry Korean text.
    const FAQEntries all = FAQItemData::BuildData();
    // The two buttons and the parts-of-speech entry.
    EXPECT_EQ(all[1]->actionButtonText, L::get("FAQ/Btn_2"));
    ASSERT_TRUE(all[1]->action);
    all[1]->action();
    EXPECT_EQ(hub->opened, std::vector<std::string>{"half:evaluation"});
    EXPECT_TRUE(all[4]->usePosPanel);
    EXPECT_EQ(all.back()->actionButtonText, L::get("FAQ/Btn_Tarnwell"));
    // Shared, so the test can still read the recorded calls after handing the opener to Platform.
    auto browser = std::make_shared<engine::FakeUrlOpener>();
    engine::Platform::setUrlOpener(browser);
    all.back()->action();
    ASSERT_EQ(browser->calls.count("open"), 1u);
    // rfind limited to position 0 is a "starts with" test: it gives 0 when the address begins with
    // the scheme and npos otherwise.
    EXPECT_EQ(browser->calls.last("open")->args[0].rfind("https://", 0), 0u);
    EXPECT_FALSE(FAQItemData::OpenURL("http://quillamo.example/courses")) << "https only";
    // Still one call, so the refused http address never reached the opener.
    EXPECT_EQ(browser->calls.count("open"), 1u);
    engine::Platform::reset();
    // An empty action converts to false. The two that count are the entries run above, the second
    // and the last.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& e) { return bool(e->action); }), 2);
    EXPECT_EQ(all[24]->question, L::get("QA/Q24"));
    // A term the table lacks reads empty rather than failing.
    EXPECT_EQ(FAQItemData::Make(1, "FAQ/NoSuchQuestion", "")->question, "");
}

TEST_F(HelpTest, SearchMatchesIgnoringCaseAndTagsQuestionsFirst) {
    const FAQEntries list = entries({
        {1, "How do plots grow?", "They need <color=#00BFDB>water</color>."},
        {1, "Water and fruit", "Fruit comes after a session."},
        {2, "KK 音標", "美式音標"},
        {2, "Where are my stars?", "In the word book."},
    });
    struct Case {
        std::string keyword;
        std::vector<std::string> questions;
        bool none;
    };
    const Case cases[] = {
        // The second entry's question holds it: listed before the first's answer.
        {"water", {"Water and fruit", "How do plots grow?"}, false},
        {"WATER", {"Water and fruit", "How do plots grow?"}, false},
        {"rui", {"Water and fruit"}, false},  // part of a word, in the answer too
        {"kk", {"KK 音標"}, false},
        {"音標", {"KK 音標"}, false},
        {"00bfdb", {}, true},  // only inside a tag
        {"color", {}, true},
        {"nothing like it", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Category 0 stands for all categories.
        const auto rows = FAQDisplayList::Build(list, c.keyword, 0);
        // The order is compared too, which is what checks that question matches come before answer
        // matches. An entry matching in both places, as with "rui", is expected once.
        EXPECT_EQ(questions(rows), c.questions);
        EXPECT_EQ(rows.hasNoSearchResult, c.none);
        EXPECT_EQ(rows.items.front().type, Type::SearchTab);
        EXPECT_EQ(rows.items.back().type, Type::ContactFooter);
        // Search results are a flat list: with a keyword typed there are no category headers, even
        // when the matches come from several categories.
        EXPECT_EQ(std::count_if(rows.items.begin(), rows.items.end(),
                                [](const auto& r) { return r.type == Type::SectionHeader; }),
                  0);
        // A row's listIndex must equal its position, with the search row as 0 and the footer last.
        for (size_t i = 0; i < rows.items.size(); ++i) EXPECT_EQ(rows.items[i].listIndex, int(i));
    }
    // Nothing typed: every entry under its category's header; a category: its entries only.
    const auto full = FAQDisplayList::Build(list, FAQDisplayList::Trim(" \t　"), 0);
    // The keyword above is a space, a tab and a full-width space. Trim must remove all three, or
    // the build would be a search instead of the full list.
    std::vector<Type> types;
    for (const auto& r : full.items) types.push_back(r.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::SearchTab, Type::SectionHeader, Type::FAQ, Type::FAQ, Type::SectionHeader,
                                        Type::FAQ, Type::FAQ, Type::ContactFooter}));
    EXPECT_EQ(questions(FAQDisplayList::Build(list, "", 2)), (std::vector<std::string>{"KK 音標", "Where are my stars?"}));
    EXPECT_EQ(FAQDisplayList::Trim("  water \n"), "water");
    // Every rebuild closes every entry.
    list[0]->isExpanded = true;
    // The returned rows are dropped on purpose. Build works on the same shared entries, so its
    // reset of isExpanded shows in list[0].
    FAQDisplayList::Build(list, "", 0);
    EXPECT_FALSE(list[0]->isExpanded);
}

TEST_F(HelpTest, SearchingTheRealCatalogueInChineseAndKorean) {
    FAQEntries all = FAQDisplayList::ForLanguage(FAQItemData::BuildData(), "zh-TW");
    auto rows = FAQDisplayList::Build(all, "果實", 0);
    ASSERT_FALSE(rows.hasNoSearchResult);
    EXPECT_NE(questions(rows).front().find("果實"), std::string::npos) << "a question match comes first";
    EXPECT_GT(questions(rows).size(), 2u);
    L::setCurrentLanguage("ko");
    // The entries are built again after the switch, because the earlier ones hold Chinese text and
    // the Korean keyword would not be found in them.
    all = FAQDisplayList::ForLanguage(FAQItemData::BuildData(), "ko");
    rows = FAQDisplayList::Build(all, "열매", 0);
    EXPECT_FALSE(rows.hasNoSearchResult);
    EXPECT_TRUE(FAQDisplayList::Build(all, "zzzz", 0).hasNoSearchResult);
}

TEST_F(HelpTest, HighlightColoursTheKeywordOutsideTagsInTheTextsOwnLetters) {
    struct Case {
        std::string text, keyword, out;
    };
    // Matching resumes after the end of the last match, so "aa" in "aaa" colours the first two
    // letters and leaves the third. A "<" with no ">" after it is ordinary text, which is why both
    // 2s in "1 < 2 and 2" are coloured.
    const Case cases[] = {
        {"how do plots grow", "Plots", "how do <color=#FE7E65>plots</color> grow"},
        {"Water water", "WATER", "<color=#FE7E65>Water</color> <color=#FE7E65>water</color>"},
        {"<b>water</b>", "b", "<b>water</b>"},
        {"a<b>b</b>", "b", "a<b><color=#FE7E65>b</color></b>"},
        {"1 < 2 and 2", "2", "1 < <color=#FE7E65>2</color> and <color=#FE7E65>2</color>"},
        {"果實要怎麼得到？", "果實", "<color=#FE7E65>果實</color>要怎麼得到？"},
        {"aaa", "aa", "<color=#FE7E65>aa</color>a"},
        {"text", "", "text"},
        {"", "x", ""},
    };
    // The colour is passed without its "#", which Highlight adds in the tag.
    for (const Case& c : cases) EXPECT_EQ(FAQTextUtil::Highlight(c.text, c.keyword, "FE7E65"), c.out) << c.text;
    const std::pair<std::string, std::string> strip[] = {
        {"<color=#00BFDB>water</color> now", "water now"}, {"a < b", "a < b"}, {"<i>x", "x"}, {"", ""}};
    for (const auto& [in, out] : strip) EXPECT_EQ(FAQTextUtil::StripTags(in), out) << in;
}

// Adds the real page on a canvas to the services of HelpTest, so clicks and typing go through the
// page's own rows and the tests read the result from the panel.
class HelpPanelTest : public HelpTest {
protected:
    RightFAQ* panel = nullptr;
    void SetUp() override {
        HelpTest::SetUp();
        auto* canvas = engine::ui::UiFactory::canvas("Canvas");
        engine::Node* root = RightFAQ::build(canvas->node());
        root->setActive(true);
        panel = root->getComponent<RightFAQ>();
        // Lets the page run two frames, so that the list has its rows before a test asks for them.
        frames(2);
    }
    // Null when the list has no node for that index, as for a row scrolled out of sight. Ask again
    // after scrolling or a rebuild instead of keeping the pointer.
    FAQItemScript* rowOf(int index) {
        engine::Node* n = panel->list()->rowFor(index);
        return n ? n->getComponent<FAQItemScript>() : nullptr;
    }
    FAQSearchTabScript* tab() {
        engine::Node* n = panel->list()->rowFor(0);
        return n ? n->getComponent<FAQSearchTabScript>() : nullptr;
    }
    // Gives the row's position in the list as now displayed, or -1 when the question is not in it.
    // Rows without an entry have a null faqData and are passed over.
    int indexOfQuestion(const std::string& term) {
        const auto& rows = panel->displayList();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].faqData && rows[i].faqData->question == L::get(term)) return int(i);
        return -1;
    }
};

TEST_F(HelpPanelTest, AQuestionOpensWithItsAnimationAndStaysOpenUntilTheListIsRebuilt) {
    ASSERT_EQ(panel->allFaqList().size(), 35u);
    EXPECT_EQ(panel->displayList()[1].type, Type::SectionHeader);
    EXPECT_FALSE(panel->toTopBtn()->activeSelf()) << "at the top already";
    // Row 0 is the search row and row 1 the first category's header, so the first question is row
    // 2.
    const int first = 2;
    FAQItemScript* row = rowOf(first);
    ASSERT_NE(row, nullptr);
    // A row's height is measured as the distance from its top to the next row's top, which grows
    // as the answer unfolds.
    const float closed = panel->list()->rowTop(first + 1) - panel->list()->rowTop(first);
    EXPECT_FALSE(row->answerGO->activeSelf());
    row->toggleButton->click();
    EXPECT_EQ(clicks, 1);
    runFor(0.1);
    // Taken 0.1 seconds in, this must lie strictly between the closed and open heights. A row that
    // jumped straight to full size would fail.
    const float midway = panel->list()->rowTop(first + 1) - panel->list()->rowTop(first);
    runFor(0.3);
    const float open = panel->list()->rowTop(first + 1) - panel->list()->rowTop(first);
    EXPECT_GT(midway, closed);
    EXPECT_GT(open, midway);
    EXPECT_TRUE(panel->GetData(first)->isExpanded);
    EXPECT_TRUE(row->answerGO->activeSelf());
    EXPECT_FALSE(row->actionButtonGO->activeSelf()) << "this entry has no action";
    EXPECT_NEAR(row->arrowIcon->localRotationZ, 180, 0.01);
    // Out of sight and back (by the back-to-top button): still open, because the entry keeps it.
    panel->list()->jumpTo(int(panel->displayList().size()) - 1);
    frames(2);
    ASSERT_TRUE(panel->toTopBtn()->activeSelf());
    // The row has lost its node by now, so the open state seen later must come from the entry's
    // isExpanded.
    EXPECT_EQ(rowOf(first), nullptr);
    panel->toTopBtn()->getComponent<engine::ui::Button>()->click();
    runFor(0.15);
    EXPECT_TRUE(panel->toTopBtn()->activeSelf()) << "still on its way";
    runFor(0.3);
    EXPECT_FALSE(panel->toTopBtn()->activeSelf());
    ASSERT_NE(rowOf(first), nullptr);
    EXPECT_TRUE(rowOf(first)->answerGO->activeSelf());
    // A search rebuilds the list: everything closed.
    panel->Search("");
    frames(2);
    // The same first question is still at this index, since an empty search lists all entries
    // again.
    EXPECT_FALSE(panel->GetData(first)->isExpanded);
    EXPECT_EQ(panel->GetData(0), nullptr) << "the search row is not an entry";
    EXPECT_EQ(panel->GetData(9999), nullptr);
}

TEST_F(HelpPanelTest, ThePartsOfSpeechEntryAndTheLevelTestButton) {
    const int pos = indexOfQuestion("FAQ/Q1_5");
    const int level = indexOfQuestion("FAQ/Q1_2");
    ASSERT_GT(pos, 0);
    for (int i : {pos, level}) rowOf(i)->toggleButton->click();
    runFor(0.4);
    // For this entry the parts-of-speech panel takes the place of the answer text, so exactly one
    // of the two is active.
    EXPECT_TRUE(rowOf(pos)->pos_GO->activeSelf());
    EXPECT_FALSE(rowOf(pos)->answerGO->activeSelf());
    ASSERT_TRUE(rowOf(level)->actionButtonGO->activeSelf());
    rowOf(level)->actionButton->click();
    EXPECT_EQ(hub->opened, std::vector<std::string>{"half:evaluation"});
}

TEST_F(HelpPanelTest, TypingClearsTheCategoryAndAChipClearsTheKeyword) {
    FAQSearchTabScript* t = tab();
    ASSERT_NE(t, nullptr);
    // Category 3 by its chip.
    t->categoryToggles[3]->setIsOn(true);
    frames(1);
    EXPECT_EQ(panel->curCategory(), 3);
    // Remembered as a baseline, because the chip tap above may already have added to the count.
    const int shownClicks = clicks;
    // The chip already on does nothing.
    t->categoryToggles[3]->setIsOn(true);
    EXPECT_EQ(clicks, shownClicks);
    // The search row and the footer, plus the four entries of category 3. A chosen category has no
    // header row.
    EXPECT_EQ(panel->displayList().size(), 2u + 4u);
    // Typing: back to all categories, the "all" chip on, and the keyword coloured in the rows.
    t->inputField->setText("  單字本 ");
    frames(2);
    EXPECT_EQ(panel->curKeyword(), "單字本");
    EXPECT_EQ(panel->curCategory(), 0);
    // The search row is fetched anew after the rebuild, so the check does not depend on the node
    // held in t.
    EXPECT_TRUE(tab()->categoryToggles[0]->isOn());
    EXPECT_FALSE(tab()->categoryToggles[3]->isOn());
    EXPECT_EQ(clicks, shownClicks) << "a chip set by code makes no sound and no change";
    // Row 1 is a question here, not a header, because search results have no headers.
    EXPECT_NE(rowOf(1)->questionText->text.find("<color=#FE7E65>單字本</color>"), std::string::npos);
    // Nothing found: the search row and the footer with its message.
    tab()->inputField->setText("qqqq");
    frames(2);
    EXPECT_TRUE(panel->hasNoSearchResult());
    EXPECT_EQ(panel->displayList().size(), 2u);
    engine::Node* footer = panel->list()->rowFor(1);
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->find("NoSearch")->activeSelf());
    EXPECT_FALSE(footer->find("NoAnswer")->activeSelf());
    footer->find("ContactButton")->getComponent<engine::ui::Button>()->click();
    EXPECT_EQ(hub->opened.back(), "right:contactus");
    // The clear button empties the field and shows everything again.
    ASSERT_TRUE(tab()->clearButton->activeSelf());
    // This button is an UnfocusableSelectable and not a ui Button, so its onClick is invoked
    // directly.
    tab()->clearButton->getComponent<UnfocusableSelectable>()->onClick.invoke();
    frames(2);
    EXPECT_EQ(tab()->inputField->text(), "");
    EXPECT_FALSE(tab()->clearButton->activeSelf());
    // The search row and footer, 35 entries, and a header for each of the 8 categories: 45 rows.
    EXPECT_EQ(panel->displayList().size(), 2u + 35u + 8u);
}

}  // namespace
