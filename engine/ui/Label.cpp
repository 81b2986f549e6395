/*
 * Turns a label's text and settings into placed glyphs, per-character colours and link underlines,
 * and measures text for layout. The work is lazy: readers of the result call layout(), which
 * compares a key of the inputs with the last one and calls rebuild() only when they differ.
 * rebuild() fills layout_, chars_, colors_ and underlines_ together, so their indices agree until
 * the next rebuild. The preferred sizes and shownText() parse the text afresh and leave this cache
 * alone.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"

namespace engine::ui {

std::string Label::effectiveLanguage() const {
    if (!font.empty()) {
        static const std::pair<const char*, const char*> faces[] = {
            {"NotoSansCJK-TC", "zh-TW"}, {"NotoSansCJK-SC", "zh"}, {"NotoSansCJK-JP", "ja"}, {"NotoSansCJK-KR", "ko"}};
        for (auto [name, code] : faces)
            if (font == name) return code;
    }
    return language.empty() ? Localization::currentLanguage() : language;
}

Label::Key Label::key() const {
    auto* rt = rectTransform();
    // font counts through the effective language, and the metrics' address makes a swap of the
    // current metrics lay the text out again.
    return Key{text, effectiveLanguage(), rt ? rt->rect() : Rect{}, fontSize, lineSpacing, minSize, maxSize, bold, wordWrap,
               richText, autoSize, underlineLinks, bool(lineStartRule), hAlign, vAlign, color, &FontMetrics::current()};
}

const TextLayoutResult& Label::layout() const {
    Key k = key();
    if (!built_ || !(k == key_)) {
        // Stored first, because rebuild() reads the rectangle and language from key_.
        key_ = std::move(k);
        rebuild();
        built_ = true;
    }
    return layout_;
}

void Label::rebuild() const {
    const RichText rich = RichText::parse(text, richText);
    TextLayoutSettings st;
    st.rect = key_.rect;
    st.fontSize = fontSize;
    st.wrap = wordWrap;
    st.hAlign = hAlign;
    st.vAlign = vAlign;
    st.lineSpacing = lineSpacing;
    st.bold = bold;
    st.language = key_.language;
    st.forbidLineStart = lineStartRule;
    layout_ = autoSize ? layoutTextAutoSize(rich, st, minSize, maxSize) : layoutText(rich, st);

    const FontMetrics& fm = FontMetrics::current();
    const int n = int(layout_.glyphs.size());
    chars_.assign(n, CharInfo{});
    colors_.assign(size_t(n) * 4, color);
    for (int i = 0; i < n; ++i) {
        chars_[i].visible = layout_.glyphs[i].visible;
        chars_[i].vertexIndex = i * 4;
        const TextStyle& s = rich.chars[i].style;
        // Markup replaces the colour, but its alpha is multiplied by the label's: 0.5 under 0.5
        // gives 0.25, so fading the label fades coloured text too.
        const Color c = s.hasColor ? Color{s.color.r, s.color.g, s.color.b, s.color.a * color.a} : color;
        for (int k = 0; k < 4; ++k) colors_[size_t(i) * 4 + k] = c;
    }
    // One underline segment per link per line, shared by its characters.
    underlines_.clear();
    if (underlineLinks) {
        for (int i = 0; i < n; ++i) {
            const PlacedGlyph& g = layout_.glyphs[i];
            if (g.link < 0) continue;
            Underline* u = underlines_.empty() ? nullptr : &underlines_.back();
            if (!u || u->link != g.link || u->line != g.line) {
                Underline nu;
                nu.link = g.link;
                nu.line = g.line;
                nu.x0 = g.x;
                nu.x1 = g.x;
                nu.y = g.baseline - fm.descent(g.size) * 0.5f;
                nu.thickness = std::max(1.0f, g.size / 16.0f);
                // Underline colours follow those of the glyphs: with 10 characters the first
                // segment starts at 40 and the next at 52. A segment's index is thus never 0,
                // which is left to mean no underline.
                nu.vertexIndex = int(colors_.size());
                const Color c = colors_[size_t(i) * 4];
                colors_.insert(colors_.end(), 12, c);
                underlines_.push_back(nu);
                u = &underlines_.back();
            }
            // Invisible glyphs do not stretch the line, so a segment ends at its last visible one.
            if (g.visible) u->x1 = g.x + g.advance;
            chars_[i].underlineVertexIndex = u->vertexIndex;
        }
    }
}

std::string Label::shownText() const { return RichText::parse(text, richText).plainText(); }

int Label::linkAt(Vec2 world) const {
    const TextLayoutResult& l = layout();
    if (l.links.empty()) return -1;
    auto* rt = rectTransform();
    if (!rt) return -1;
    const Vec2 p = rt->worldToLocalPoint(world);
    for (const PlacedGlyph& g : l.glyphs) {
        if (g.link < 0 || g.advance <= 0) continue;
        // The whole height of the line counts, not only the glyph's own, with the edges included.
        const TextLine& line = l.lines[g.line];
        if (p.x >= g.x && p.x <= g.x + g.advance && p.y <= line.top && p.y >= line.top - line.height) return g.link;
    }
    return -1;
}

Vec2 Label::preferredSize() const {
    TextLayoutSettings st;
    st.fontSize = fontSize;
    st.wrap = false;
    st.lineSpacing = lineSpacing;
    st.bold = bold;
    st.language = effectiveLanguage();
    const TextLayoutResult r = layoutText(RichText::parse(text, richText), st);
    // Rounded up, so a rectangle of this size is not narrower than the measured text.
    return {std::ceil(r.width), std::ceil(r.height)};
}

float Label::preferredHeightForWidth(float width) const {
    TextLayoutSettings st;
    st.rect = {0, 0, width, 0};
    st.fontSize = fontSize;
    st.wrap = wordWrap;
    st.lineSpacing = lineSpacing;
    st.bold = bold;
    st.language = effectiveLanguage();
    st.forbidLineStart = lineStartRule;
    return std::ceil(layoutText(RichText::parse(text, richText), st).height);
}

const Label::CharInfo& Label::charInfo(int i) const {
    // Brings chars_ up to date before the range check; an index out of range gets a shared blank
    // entry.
    layout();
    static const CharInfo none{};
    return i >= 0 && i < int(chars_.size()) ? chars_[i] : none;
}

std::vector<Color>& Label::meshColors(int) {
    layout();
    // The caller edits the live array. A change to an input in the key, such as color, refills it
    // at the next layout and drops the edits.
    return colors_;
}

const std::vector<Label::Underline>& Label::underlines() const {
    layout();
    return underlines_;
}

}  // namespace engine::ui
