#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/locale/Utf8.h"

using namespace engine;
using namespace engine::ui;

namespace {

std::string lineText(const TextLayoutResult& r, const RichText& t, int line) {
    std::string s;
    const TextLine& l = r.lines[line];
    for (int i = l.firstChar; i < l.firstChar + l.charCount; ++i) utf8::append(s, t.chars[i].cp);
    return s;
}

std::vector<std::string> lines(const std::string& text, float width, float size = 10,
                               std::function<bool(char32_t)> rule = nullptr) {
    const RichText t = RichText::parse(text);
    TextLayoutSettings st;
    st.rect = {0, 0, width, 1000};
    st.fontSize = size;
    st.forbidLineStart = std::move(rule);
    const EstimatedFontMetrics fm;  // wide characters one em, others 0.55, space 0.25
    st.metrics = &fm;
    const TextLayoutResult r = layoutText(t, st);
    std::vector<std::string> out;
    for (size_t i = 0; i < r.lines.size(); ++i) out.push_back(lineText(r, t, int(i)));
    return out;
}

}  // namespace

TEST(RichText, ParsesTheMarkupSubset) {
    struct Case {
        const char* in;
        const char* plain;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> text", "bold text"},
        {"<color=#FF0000>red</color>", "red"},
        {"<color=#00FF0080>half</color>", "half"},
        {"<size=48>big</size>", "big"},
        {"<link=\"send_support_email\">mail</link>", "mail"},
        {"a <i>b</i>", "a <i>b</i>"},               // not ours: kept as written
        {"<color=red>x</color>", "<color=red>x"},   // malformed colour stays; its stray close goes
        {"<color=#12345>x", "<color=#12345>x"},
        {"<size=-3>x</size>", "<size=-3>x"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"open <b>to the end", "open to the end"},
        {"</b>stray", "stray"},
        {"中文<b>粗體</b>", "中文粗體"},
        {"a &lt;b&gt; &amp;lt; Q&A", "a <b&gt; &lt; Q&A"},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::parse(c.in).plainText(), c.plain) << c.in;
    EXPECT_EQ(RichText::parse("<b>x</b>", false).plainText(), "<b>x</b>");
    // Typed text put inside markup shows as typed and opens nothing.
    for (const char* typed : {"<link=\"file:///x\">me</link>", "a&lt;b", "<b>", "&amp;", "<color=#FF0000>"}) {
        const RichText t = RichText::parse("<color=#00FF00>" + RichText::escape(typed) + "</color>");
        EXPECT_EQ(t.plainText(), typed);
        EXPECT_TRUE(t.links.empty());
        for (const RichChar& c : t.chars) EXPECT_FALSE(c.style.bold);
    }
}

TEST(RichText, StylesNestAndLinksKnowTheirCharacters) {
    const RichText t = RichText::parse("a<b>b<color=#FF000080>c</b>d</color><link=\"https://x.org/?q=1\">link</link><link=id2>z");
    ASSERT_EQ(t.plainText(), "abcdlinkz");
    EXPECT_FALSE(t.chars[0].style.bold);
    EXPECT_TRUE(t.chars[1].style.bold);
    EXPECT_TRUE(t.chars[2].style.bold);
    EXPECT_TRUE(t.chars[2].style.hasColor);
    EXPECT_NEAR(t.chars[2].style.color.a, 128 / 255.0, 1e-3);
    // </b> closes the bold inside the colour, the colour goes on.
    EXPECT_FALSE(t.chars[3].style.bold);
    EXPECT_TRUE(t.chars[3].style.hasColor);
    EXPECT_FALSE(t.chars[4].style.hasColor);
    ASSERT_EQ(t.links.size(), 2u);
    EXPECT_EQ(t.links[0].id, "https://x.org/?q=1");
    EXPECT_EQ(t.links[0].firstChar, 4);
    EXPECT_EQ(t.links[0].charCount, 4);
    EXPECT_EQ(t.links[1].id, "id2");  // unclosed: to the end
    EXPECT_EQ(t.links[1].charCount, 1);
    EXPECT_EQ(t.chars[8].style.link, 1);
}

TEST(TextLayout, WrapsCjkBetweenCharactersAndLatinAtSpaces) {
    // Ten units a wide character; 3.5 characters fit in 35.
    EXPECT_EQ(lines("每天替單字澆水", 35), (std::vector<std::string>{"每天替", "單字澆", "水"}));
    // Latin words stay whole (5.5 a letter, 2.5 a space): "the cat" is 35.5, "the cat sat" 54.5.
    EXPECT_EQ(lines("the cat sat on", 40), (std::vector<std::string>{"the cat ", "sat on"}));
    // Mixed: a Latin word after CJK moves down whole.
    EXPECT_EQ(lines("蘋果apple", 40), (std::vector<std::string>{"蘋果", "apple"}));
    // A word longer than the line breaks between letters.
    EXPECT_EQ(lines("abcdefgh", 25), (std::vector<std::string>{"abcd", "efgh"}));
    // Korean breaks at spaces.
    EXPECT_EQ(lines("사과 나무", 35), (std::vector<std::string>{"사과 ", "나무"}));
    // Line breaks are kept; a final one opens an empty line.
    EXPECT_EQ(lines("a\nb\n", 100), (std::vector<std::string>{"a\n", "b\n", ""}));
    EXPECT_EQ(lines("", 100), (std::vector<std::string>{""}));
}

TEST(TextLayout, ANumberKeepsItsUnitAndAnOpeningBracketItsText) {
    // 107.5 wide in all: a plain wrap at 90 would leave "（50 " above "MB）".
    EXPECT_EQ(lines("下載背景音樂（50\u00a0MB）", 90), (std::vector<std::string>{"下載背景音樂", "（50\u00a0MB）"}));
    // With an ordinary space the unit may go down alone.
    EXPECT_EQ(lines("下載背景音樂（50 MB）", 92), (std::vector<std::string>{"下載背景音樂（50 ", "MB）"}));
    // A quote opens the text it quotes on the same line.
    EXPECT_EQ(lines("甲乙丙「丁戊」", 40), (std::vector<std::string>{"甲乙丙", "「丁戊」"}));
}

TEST(TextLayout, LineStartRuleReBreaksTheLine) {
    auto closing = [](char32_t c) { return c == U'。' || c == U'，' || c == U'」'; };
    EXPECT_EQ(lines("單字澆水。好", 40), (std::vector<std::string>{"單字澆水", "。好"}));
    EXPECT_EQ(lines("單字澆水。好", 40, 10, closing), (std::vector<std::string>{"單字澆", "水。好"}));
    // A space between the word and its mark does not leave the mark at the line's start.
    EXPECT_EQ(lines("ab F ，x", 25, 10, closing), (std::vector<std::string>{"ab ", "F ，x"}));
}

TEST(TextLayout, AutoSizeShrinksToFitAndAlignmentPlacesLines) {
    const RichText t = RichText::parse("每天替單字澆水");
    const EstimatedFontMetrics fm;
    TextLayoutSettings st;
    st.rect = {0, 0, 70, 14};
    st.metrics = &fm;
    const TextLayoutResult r = layoutTextAutoSize(t, st, 4, 40);
    EXPECT_EQ(r.fontSize, 10);  // 7 characters in 70, one line of 12 in 14
    EXPECT_EQ(r.lines.size(), 1u);
    EXPECT_FALSE(r.overflows);

    st.rect = {-50, -50, 100, 100};
    st.fontSize = 10;
    st.hAlign = HAlign::Right;
    st.vAlign = VAlign::Bottom;
    const TextLayoutResult a = layoutText(RichText::parse("ab"), st);
    EXPECT_NEAR(a.glyphs[1].x + a.glyphs[1].advance, 50, 1e-3);
    EXPECT_NEAR(a.lines[0].top - a.lines[0].height, -50, 1e-3);
}

TEST_F(UiTest, LinkHitTestFindsTheLinkUnderThePoint) {
    Label* l = UiFactory::label(canvas->node(), "Label", "go <link=\"https://a.org\">here</link> or <link=b>there</link>", 20);
    auto* rt = l->rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {400, 40};
    const TextLayoutResult& r = l->layout();
    ASSERT_EQ(r.links.size(), 2u);
    auto centreOf = [&](int ch) {
        const PlacedGlyph& g = r.glyphs[ch];
        return rt->localToWorldPoint({g.x + g.advance / 2, g.baseline + 2});
    };
    EXPECT_EQ(l->linkAt(centreOf(0)), -1);  // "g"
    EXPECT_EQ(l->linkAt(centreOf(3)), 0);   // "h" of here
    EXPECT_EQ(l->linkAt(centreOf(r.links[1].firstChar + 2)), 1);
    EXPECT_EQ(l->linkAt({399, 1}), -1);
    EXPECT_EQ(l->shownText(), "go here or there");
    // Each link's characters share one underline, placed after the characters' vertices.
    const auto& ci = l->charInfo(3);
    EXPECT_EQ(ci.underlineVertexIndex, l->charInfo(6).underlineVertexIndex);
    EXPECT_GE(ci.underlineVertexIndex, int(r.glyphs.size() * 4));
    EXPECT_NE(ci.underlineVertexIndex, l->charInfo(r.links[1].firstChar).underlineVertexIndex);
    EXPECT_EQ(l->charInfo(0).underlineVertexIndex, 0);
}

TEST(TextLayout, CombiningMarksStayWithTheirBase) {
    // "ẽ" as e + U+0303 takes one letter's room and never starts a line.
    EXPECT_EQ(lines("abe\u0303", 18), (std::vector<std::string>{"abe\u0303"}));
    EXPECT_EQ(lines("abce\u0303", 18), (std::vector<std::string>{"abc", "e\u0303"}));
}
