/*
 * Computes palette colours and applies them to elements. PaletteControl picks a state from its
 * flags, asks the palette for that state's set, and passes it to ChangeColor, which writes only
 * colours that differ. Repeating a paint is therefore cheap, and several paths here rely on that.
 */
#include "app/studio/Scripts/Components/Palette/SelectablePalette.h"

#include "app/studio/Scripts/Components/Palette/PaletteControl.h"

namespace {
engine::Color add(const engine::Color& a, const engine::Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace

// Incrementing before returning makes the first id 1, which leaves 0 free to mean no palette in
// PaletteControl::update().
int SelectablePalette::nextId() {
    static std::atomic<int> n{0};
    return ++n;
}

// The values follow PaletteSet's field order: shadow, color1, color2. With the default highlight
// tint, a channel of 0.6 becomes 0.65 and alpha is unchanged.
SelectablePalette::PaletteSet SelectablePalette::tinted(const engine::Color& t) const {
    return {add(shadowNormalColor, t), add(normalColorV1, t), add(normalColorV2, t)};
}

// Comparing the squared distance avoids a root. A single channel off by 0.000005 gives 2.5e-11 and
// counts as equal; one off by 0.001 gives 1e-6 and does not.
bool SelectablePalette::same(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

void SelectablePalette::ChangeColor(const PaletteSet& set, engine::ui::Graphic* shadowImage, ShadowEffect* shadowComponent,
                                    GradientColors* gradient) {
    if (shadowImage && !same(shadowImage->color, set.shadowColor)) shadowImage->color = set.shadowColor;
    if (shadowComponent && !same(shadowComponent->effectColor(), set.shadowColor))
        shadowComponent->setEffectColor(set.shadowColor);
    if (gradient) {
        if (!same(gradient->color1(), set.color1)) gradient->setColor1(set.color1);
        if (!same(gradient->color2(), set.color2)) gradient->setColor2(set.color2);
    }
}

void PaletteControl::awake() {
    if (!selectable) selectable = getComponent<engine::ui::Selectable>();
}

void PaletteControl::onEnable() {
    isPointerDown_ = false;  // a press held while disabled does not survive
    OnSelectionStateChagne(currentSelectionState());
}

void PaletteControl::onDisable() { isPointerDown_ = isPointerInside_ = hasSelection_ = false; }

void PaletteControl::SetPalette(std::shared_ptr<const SelectablePalette> p) {
    palette_ = std::move(p);
    OnSelectionStateChagne(currentSelectionState());
}

// The order of the tests is the priority: disabled beats pressed, pressed beats selected, and
// selected beats highlighted. A selected element under the pointer thus reports Selected.
PaletteControl::SelectionState PaletteControl::currentSelectionState() const {
    if (auto* s = selectable.get(); s && !s->isInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void PaletteControl::InstantClearState() { hasSelection_ = isPointerInside_ = isPointerDown_ = false; }

void PaletteControl::update() {
    const SelectionState now = currentSelectionState();
    if (now != lastSelectionState_) {
        lastSelectionState_ = now;
        OnSelectionStateChagne(now);
    }
    // Checked apart from the state, so a new palette repaints an element whose state has not
    // moved. After SetPalette has already painted, this second pass finds equal colours and writes
    // nothing.
    const int id = palette_ ? palette_->instanceId() : 0;
    if (id != lastPaletteInstanceId_) {
        lastPaletteInstanceId_ = id;
        OnSelectionStateChagne(now);
    }
}

void PaletteControl::OnSelectionStateChagne(SelectionState state) {
    if (!palette_) return;  // nothing to colour with
    SelectablePalette::PaletteSet set;
    switch (state) {
        case SelectionState::Normal: set = palette_->GetNormalColor(); break;
        case SelectionState::Highlighted: set = palette_->GetHighlightedColor(); break;
        case SelectionState::Pressed: set = palette_->GetPressedColor(); break;
        case SelectionState::Selected: set = palette_->GetSelectedColor(); break;
        case SelectionState::Disabled: set = palette_->GetDisabledColor(); break;
    }
    SelectablePalette::ChangeColor(set, shadowImage.get(), shadowComponent.get(), gradient.get());
}
