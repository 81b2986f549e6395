#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
    Rect rect;  // the label's local rectangle
    float fontSize = 36;
    bool wrap = true;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    float lineSpacing = 1;  // times the font's line height
    bool bold = false;
    std::string language;
    // True for a character that must not begin a line; the line before then
    // gives up its last character so the two stay together.
    std::function<bool(char32_t)> forbidLineStart;
    const FontMetrics* metrics = nullptr;  // nullptr: FontMetrics::current()
};

struct PlacedGlyph {
    char32_t cp = 0;
    float x = 0;         // left edge, label space
    float baseline = 0;  // label space, y up
    float advance = 0;
    float size = 0;
    bool bold = false;
    bool visible = false;  // false for spaces and line breaks
    int line = 0;
    int link = -1;
};

struct TextLine {
    int firstChar = 0;
    int charCount = 0;
    float width = 0;
    float top = 0;
    float baseline = 0;
    float height = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // one per character of the text
    std::vector<TextLine> lines;
    std::vector<RichLink> links;
    float fontSize = 0;  // the size used (auto-size may shrink it)
    float width = 0;     // widest line
    float height = 0;    // all lines
    bool overflows = false;
};

// Lays a rich text out in lines inside a rectangle. Lines break at spaces,
// between CJK characters and at "\n"; a word longer than the line breaks
// between letters.
TextLayoutResult layoutText(const RichText& text, const TextLayoutSettings& settings);
// The largest whole size in [minSize, maxSize] at which the text fits.
TextLayoutResult layoutTextAutoSize(const RichText& text, TextLayoutSettings settings, float minSize, float maxSize);

}  // namespace engine::ui
