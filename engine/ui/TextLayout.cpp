#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/locale/Utf8.h"

namespace engine::ui {
namespace {

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }
bool isBreak(char32_t cp) { return cp == '\n'; }
// Holds the next character on its line: a no-break space (a number and its
// unit, "50\u00a0MB"), a word joiner, or an opening bracket or quote, which
// never ends a line.
bool holdsNext(char32_t cp) {
    switch (cp) {
        case 0xA0: case 0x202F: case 0x2060: case '(': case '[': case 0xFF08: case 0x300C: case 0x300E:
        case 0x3010: case 0x3008: case 0x300A: case 0x3014: case 0x201C: case 0x2018: case 0xFF3B: return true;
        default: return false;
    }
}

}  // namespace

TextLayoutResult layoutText(const RichText& text, const TextLayoutSettings& st) {
    const FontMetrics& fm = st.metrics ? *st.metrics : FontMetrics::current();
    TextLayoutResult out;
    out.fontSize = st.fontSize;
    out.links = text.links;
    const int n = int(text.chars.size());
    out.glyphs.resize(n);
    for (int i = 0; i < n; ++i) {
        const RichChar& c = text.chars[i];
        PlacedGlyph& g = out.glyphs[i];
        g.cp = c.cp;
        g.size = c.style.size > 0 ? c.style.size : st.fontSize;
        g.bold = st.bold || c.style.bold;
        g.link = c.style.link;
        // A combining mark is drawn with its base, so it takes no room of its own.
        g.visible = !isSpace(c.cp) && !isBreak(c.cp) && c.cp != '\r' && !isCombiningMark(c.cp);
        g.advance = isBreak(c.cp) || isCombiningMark(c.cp) ? 0 : fm.advance(c.cp == '\t' ? U' ' : c.cp, g.size, g.bold, st.language);
    }

    // Break into lines: [start, end) each, trailing spaces kept in the line.
    std::vector<std::pair<int, int>> ranges;
    const float maxWidth = st.wrap ? std::max(st.rect.width, 0.0f) : INFINITY;
    int start = 0;
    while (start <= n) {
        float x = 0;
        int lastBreak = -1;  // a break is allowed before this index
        int i = start;
        int end = -1;
        for (; i < n; ++i) {
            const char32_t cp = text.chars[i].cp;
            if (isBreak(cp)) {
                end = i + 1;
                break;
            }
            if (i > start && (isSpace(text.chars[i - 1].cp) || breaksAnywhere(cp) || breaksAnywhere(text.chars[i - 1].cp)) &&
                !isSpace(cp) && !isCombiningMark(cp) && !holdsNext(text.chars[i - 1].cp))
                lastBreak = i;
            const float w = out.glyphs[i].advance;
            if (!isSpace(cp) && !isCombiningMark(cp) && x + w > maxWidth + 0.01f && i > start) {
                int b = lastBreak > start ? lastBreak : i;
                if (st.forbidLineStart) {
                    // A mark carries the word before it along, spaces between them included,
                    // so the next line never opens with " ，".
                    bool passedMark = false;
                    while (b > start + 1 && (st.forbidLineStart(text.chars[b].cp) ||
                                             (passedMark && isSpace(text.chars[b].cp)))) {
                        passedMark = passedMark || st.forbidLineStart(text.chars[b].cp);
                        --b;
                    }
                }
                end = b;
                break;
            }
            x += w;
        }
        if (end < 0) end = n;
        ranges.push_back({start, end});
        if (end >= n) {
            // A final "\n" opens one more, empty line.
            if (n > 0 && end == n && isBreak(text.chars[n - 1].cp)) ranges.push_back({n, n});
            break;
        }
        start = end;
    }

    // Place the lines from the top of the rectangle down.
    float y = 0;
    for (size_t li = 0; li < ranges.size(); ++li) {
        auto [a, b] = ranges[li];
        TextLine line;
        line.firstChar = a;
        line.charCount = b - a;
        float size = 0, width = 0, x = 0;
        for (int i = a; i < b; ++i) {
            size = std::max(size, out.glyphs[i].size);
            x += out.glyphs[i].advance;
            if (out.glyphs[i].visible) width = x;
        }
        if (size == 0) size = st.fontSize;
        line.width = width;
        line.height = fm.lineHeight(size) * (li == 0 ? 1.0f : st.lineSpacing);
        line.top = -y;
        y += line.height;
        line.baseline = line.top - (line.height - fm.lineHeight(size)) - fm.ascent(size) -
                        (fm.lineHeight(size) - fm.ascent(size) - fm.descent(size)) / 2;
        out.width = std::max(out.width, width);
        out.lines.push_back(line);
    }
    out.height = y;

    const Rect& r = st.rect;
    float top = r.yMax();
    if (st.vAlign == VAlign::Middle) top = r.y + r.height / 2 + out.height / 2;
    if (st.vAlign == VAlign::Bottom) top = r.y + out.height;
    for (size_t li = 0; li < out.lines.size(); ++li) {
        TextLine& line = out.lines[li];
        float x = r.x;
        if (st.hAlign == HAlign::Center) x = r.x + (r.width - line.width) / 2;
        if (st.hAlign == HAlign::Right) x = r.xMax() - line.width;
        line.top += top;
        line.baseline += top;
        for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
            PlacedGlyph& g = out.glyphs[i];
            g.x = x;
            g.baseline = line.baseline;
            g.line = int(li);
            x += g.advance;
        }
    }
    out.overflows = out.height > r.height + 0.01f || (!st.wrap && out.width > r.width + 0.01f);
    return out;
}

TextLayoutResult layoutTextAutoSize(const RichText& text, TextLayoutSettings st, float minSize, float maxSize) {
    int lo = std::max(1, int(std::ceil(std::min(minSize, maxSize))));
    int hi = std::max(lo, int(std::floor(maxSize)));
    st.fontSize = float(hi);
    TextLayoutResult best = layoutText(text, st);
    if (!best.overflows) return best;
    // Fewer lines never come from a larger size, so the fit is monotonic.
    int good = -1;
    TextLayoutResult goodResult;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        st.fontSize = float(mid);
        TextLayoutResult r = layoutText(text, st);
        if (!r.overflows) {
            good = mid;
            goodResult = std::move(r);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (good > 0) return goodResult;
    st.fontSize = std::max(1.0f, std::ceil(std::min(minSize, maxSize)));
    return layoutText(text, st);
}

}  // namespace engine::ui
