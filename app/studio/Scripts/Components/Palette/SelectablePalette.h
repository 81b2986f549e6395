#pragma once
#include <atomic>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

// The colours a palette hands to its targets: the two of a vertex gradient and a shadow's.
class GradientColors;
class ShadowEffect;

// A shared palette of a button-like element: colours for normal and
// disabled, additive tints for highlighted (and selected) and pressed. Sums
// are not clamped.
class SelectablePalette {
public:
    struct PaletteSet {
        engine::Color shadowColor;
        engine::Color color1;
        engine::Color color2;
    };
    static constexpr const char* Main_Gradient_Color = "Main Gradient Color";
    static constexpr const char* Shadow_Image_Color = "Shadow Image Color";

    engine::Color addHighlightedColor{0.05f, 0.05f, 0.05f, 0};
    engine::Color addPressedColor{0.1f, 0.1f, 0.1f, 0};
    engine::Color normalColorV1, normalColorV2;
    engine::Color disabledColorV1, disabledColorV2;
    engine::Color shadowNormalColor, shadowDisabledColor;

    // A palette's identity, as elements notice a swap of palette (never 0).
    int instanceId() const { return id_.v; }

    PaletteSet GetNormalColor() const { return {shadowNormalColor, normalColorV1, normalColorV2}; }
    PaletteSet GetHighlightedColor() const { return tinted(addHighlightedColor); }
    PaletteSet GetPressedColor() const { return tinted(addPressedColor); }
    PaletteSet GetSelectedColor() const { return GetHighlightedColor(); }
    PaletteSet GetDisabledColor() const { return {shadowDisabledColor, disabledColorV1, disabledColorV2}; }

    engine::Color highlightedColorV1() const { return GetHighlightedColor().color1; }
    engine::Color highlightedColorV2() const { return GetHighlightedColor().color2; }
    engine::Color pressedColorV1() const { return GetPressedColor().color1; }
    engine::Color pressedColorV2() const { return GetPressedColor().color2; }
    engine::Color selectedColorV1() const { return GetSelectedColor().color1; }
    engine::Color selectedColorV2() const { return GetSelectedColor().color2; }
    engine::Color shadowHighlightedColor() const { return GetHighlightedColor().shadowColor; }
    engine::Color shadowPressedColor() const { return GetPressedColor().shadowColor; }
    engine::Color shadowSelectedColor() const { return GetSelectedColor().shadowColor; }

    // Writes a set into the targets given, each only where its colour differs.
    static void ChangeColor(const PaletteSet& set, engine::ui::Graphic* shadowImage, ShadowEffect* shadowComponent,
                            GradientColors* gradient);
    // Equal within a squared four-channel distance of 1e-10.
    static bool same(const engine::Color& a, const engine::Color& b);

private:
    PaletteSet tinted(const engine::Color& t) const;
    static int nextId();
    // A copy is another palette, with an identity of its own.
    struct Id {
        int v = nextId();
        Id() = default;
        Id(const Id&) : v(nextId()) {}
        Id& operator=(const Id&) { return *this; }
    } id_;
};

// The two colours of an element's vertex gradient, and the colour of its drop
// shadow: what a palette writes. Each counts its writes, so a caller sees
// that an unchanged state redraws nothing.
class GradientColors : public engine::Component {
public:
    engine::Color color1() const { return c1_; }
    engine::Color color2() const { return c2_; }
    void setColor1(engine::Color c) { c1_ = c, ++writes; }
    void setColor2(engine::Color c) { c2_ = c, ++writes; }
    int writes = 0;

private:
    engine::Color c1_, c2_;
};

class ShadowEffect : public engine::Component {
public:
    engine::Color effectColor() const { return c_; }
    void setEffectColor(engine::Color c) { c_ = c, ++writes; }
    int writes = 0;

private:
    engine::Color c_{0, 0, 0, 0.5f};
};
