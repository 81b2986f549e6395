// Where lines start under the CJK line-start rule, the font a pinned label
// takes, and the label that follows the Chinese script setting.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/core/GameManager.h"
#include "app/ui/LineStartRule.h"
#include "app/ui/TextFit.h"
#include "app/ui/languageController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace ui = engine::ui;
using engine::Node;

// Checks where lines break under the CJK line-start rule, which face a label with a pinned font
// ends up with, and which text a label shows for the script setting. For the line breaks, the
// fixture first searches for a width at which a plain wrap puts a closing mark at a line start,
// then lays out the same text at that width with TextFit and compares. The language and script
// settings are global, so the tests that change them put the old values back at the end.
class TextFitRulesTest : public testing_support::EngineTest {
protected:
    Node* root = nullptr;
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        root = ui::UiFactory::canvas("C")->node();
    }
    // First character of the second line at `width`, with or without the rule.
    int secondLineStart(const std::string& text, float width, bool rule) {
        ui::Label* l = ui::UiFactory::label(root, "L", text, 36);
        l->rectTransform()->sizeDelta = {width, 2000};
        if (rule) l->node()->addComponent<TextFit>();
        const auto& lay = l->layout();
        // Gives -1 when the text fits on one line. The index is copied out here because lay refers
        // to the label's own layout, and the label is destroyed next.
        const int start = lay.lines.size() > 1 ? lay.lines[1].firstChar : -1;
        Node::destroyImmediate(l->node());
        return start;
    }
    // The width at which a plain wrap puts character `at` first on the second line.
    float widthWrappingAt(const std::string& text, int at) {
        // Widens the label one unit at a time and takes the first width that breaks at the wanted
        // character, so the cases need no knowledge of glyph widths. The -1 after the loop means
        // that no width under 2000 breaks there.
        for (float w = 20; w < 2000; w += 1)
            if (secondLineStart(text, w, false) == at) return w;
        return -1;
    }
};

TEST_F(TextFitRulesTest, MarksAtALineStartTakeTheCharacterBeforeThemAlong) {
    struct Case {
        const char* text;
        int markAt;    // where a plain wrap starts the second line (parsed characters)
        int expected;  // where it starts under the rule
        const char* what;
    };
    // Positions count parsed characters, so tags take no index: in the last case F is 3 and the
    // comma 4. In the second and third cases the marks sit at 5, 6 and 7, and a break at 5 or at 6
    // moves back to 4, the character before the run.
    const Case cases[] = {
        {"甲乙丙丁F，戊己庚辛", 5, 4, "a fullwidth comma after F: the break moves before F"},
        {"甲乙丙丁戊」》。己庚辛", 5, 4, "a run of marks moves as one block with the character before"},
        {"甲乙丙丁戊」》。己庚辛", 6, 4, "also when the wrap falls inside the run"},
        {"F，甲乙丙丁戊", 1, 1, "only one character before the mark: left as it is"},
        {"甲乙丙<color=#ff0000>F</color>，戊己庚", 4, 3, "a colour tag round the character does not stop the search"},
    };
    for (const Case& c : cases) {
        const float w = widthWrappingAt(c.text, c.markAt);
        ASSERT_GT(w, 0) << c.what;
        const auto chars = ui::RichText::parse(c.text).chars;
        // Makes sure that the position named in the case really holds a forbidden mark; otherwise
        // the rule would have nothing to move.
        ASSERT_TRUE(LineStartRule::isProhibited(chars[size_t(c.markAt)].cp)) << c.what;
        EXPECT_EQ(secondLineStart(c.text, w, true), c.expected) << c.what;
    }
}

TEST(LineStartRuleTest, TheFourteenMarksAndNothingElse) {
    const std::u32string marks = U"，。！？),;）：、」》—；";
    for (char32_t m : marks) EXPECT_TRUE(LineStartRule::isProhibited(m)) << uint32_t(m);
    // ASCII full stop, colon, exclamation and question mark may start a line although their
    // fullwidth forms may not. Only the comma, semicolon and closing bracket are barred in both
    // forms.
    for (char32_t c : std::u32string(U"（「《.:!?a甲 \n")) EXPECT_FALSE(LineStartRule::isProhibited(c)) << uint32_t(c);
}

TEST_F(TextFitRulesTest, PinnedFaceFollowsTheCurrentLanguageThroughItsTerm) {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    ASSERT_TRUE(engine::Localization::loadFile(std::string(a ? a : "assets") + "/terms/ui-layout.json"));
    const std::string before = engine::Localization::currentLanguage();
    struct Case {
        const char* lang;
        const char* pinned;
        const char* expected;
    };
    // A pinned CJK face gives way to the one for the current language, so the TC face turns into
    // JP under "ja". A face such as SomeDisplayFace is left as it is.
    for (const Case& c : {Case{"ja", "NotoSansCJK-TC", "NotoSansCJK-JP"}, Case{"ko", "NotoSansCJK-SC", "NotoSansCJK-KR"},
                          Case{"zh-TW", "NotoSansCJK-TC", "NotoSansCJK-TC"},
                          Case{"zh", "SomeDisplayFace", "SomeDisplayFace"}}) {
        ASSERT_TRUE(engine::Localization::setCurrentLanguage(c.lang));
        ui::Label* l = ui::UiFactory::label(root, "L", "字", 36);
        l->font = c.pinned;
        // Set to a value on purpose, so that the check below can see ApplyFont clear it, even when
        // the font itself stays the same.
        l->language = "ko";
        LocaleFontApplier::ApplyFont(l);
        EXPECT_EQ(l->font, c.expected) << c.lang << " " << c.pinned;
        EXPECT_TRUE(l->language.empty());
        Node::destroyImmediate(l->node());
    }
    // A null label must be accepted without a crash.
    LocaleFontApplier::ApplyFont(nullptr);
    engine::Localization::setCurrentLanguage(before);
}

TEST_F(TextFitRulesTest, LanguageControllerShowsTheTextOfTheScript) {
    const int saved = GameManager::language;
    struct Case {
        int language;
        const char* text;
        const char* face;
    };
    // 0 selects the Mandarin text and 1 the Chinese one, each with its own face. 7 matches
    // neither, so the label keeps "before" and its empty font.
    for (const Case& c : {Case{0, "繁體\n中文", "NotoSansCJK-TC"}, Case{1, "简体\n中文", "NotoSansCJK-SC"},
                          Case{7, "before", ""}}) {
        GameManager::language = c.language;
        ui::Label* l = ui::UiFactory::label(root, "L", "before", 36);
        l->node()->setActive(false);
        auto* lc = l->node()->addComponent<languageController>();
        // The doubled backslash puts a backslash and an n into the string, not a line break. The
        // expected texts contain a real line break, so the controller has to convert the pair.
        lc->Mandarin = "繁體\\n中文";
        lc->Chinese = "简体\\n中文";
        // Showing the node triggers the change, and the checks follow without a frame, so text and
        // face must be set during enabling.
        l->node()->setActive(true);
        EXPECT_EQ(l->text, c.text) << c.language;
        EXPECT_EQ(l->font, c.face) << c.language;
        Node::destroyImmediate(l->node());
    }
    GameManager::language = saved;
}

}  // namespace
