#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextSource.h"

namespace engine::ui {

// A text in a rectangle, in the current interface language's font (or the
// label's own language), with the rich-text subset of RichText.
//
// Each character has four vertex colours, and each underline segment of a
// link twelve after them, that a component may recolour (link hover and
// press); they start from the text's colours whenever the text is laid out
// again.
class Label : public Graphic, public TextSource {
public:
    std::string text;
    float fontSize = 36;
    bool bold = false;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    float lineSpacing = 1;
    bool wordWrap = true;
    bool richText = true;
    bool autoSize = false;
    float minSize = 12;
    float maxSize = 72;
    bool underlineLinks = true;
    std::string language;  // empty: the current interface language
    // A font asset name ("NotoSansCJK-TC", "-SC", "-JP" or "-KR") draws in that
    // face whatever the language; empty or unknown: the language's face.
    std::string font;
    // The hook of TextLayoutSettings::forbidLineStart.
    std::function<bool(char32_t)> lineStartRule;

    void setText(std::string t) { text = std::move(t); }
    const TextLayoutResult& layout() const;
    // The text as shown, markup taken out.
    std::string shownText() const override;
    std::string effectiveLanguage() const;

    // The link under a world point, or -1.
    int linkAt(Vec2 world) const;
    // Width of the widest line unwrapped, and the height at the current width.
    Vec2 preferredSize() const;
    float preferredHeightForWidth(float width) const;

    struct CharInfo {
        bool visible = false;
        int mesh = 0;
        int vertexIndex = 0;           // first of four
        int underlineVertexIndex = 0;  // first of twelve; 0 when none
    };
    const CharInfo& charInfo(int i) const;
    int meshCount() const { return 1; }
    std::vector<Color>& meshColors(int mesh);
    // Makes recoloured vertices count; the renderer reads them every frame.
    void updateVertexData() { ++vertexRevision_; }
    int vertexRevision() const { return vertexRevision_; }

    struct Underline {
        int link = -1;
        int line = 0;
        float x0 = 0, x1 = 0, y = 0, thickness = 1;
        int vertexIndex = 0;
    };
    const std::vector<Underline>& underlines() const;

    std::string typeName() const override { return "Label"; }

private:
    struct Key {
        std::string text, language;
        Rect rect;
        float fontSize, lineSpacing, minSize, maxSize;
        bool bold, wrap, rich, autoSize, underline, hasRule;
        HAlign h;
        VAlign v;
        Color color;
        const void* metrics;
        bool operator==(const Key&) const = default;
    };
    Key key() const;
    void rebuild() const;

    mutable bool built_ = false;
    mutable Key key_{};
    mutable TextLayoutResult layout_;
    mutable std::vector<CharInfo> chars_;
    mutable std::vector<Color> colors_;
    mutable std::vector<Underline> underlines_;
    int vertexRevision_ = 0;
};

}  // namespace engine::ui
