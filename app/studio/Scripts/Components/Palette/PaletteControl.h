/*
 * Repaints an element when its interaction state or its palette changes. Pointer and selection
 * events only set flags; update() derives the state from them and compares it and the palette's id
 * with the last ones seen. Colours are written only on a difference, or at once from onEnable and
 * SetPalette.
 */
#pragma once
#include <memory>

#include "app/studio/Scripts/Components/Palette/SelectablePalette.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

// Colours an element by its interaction state from a shared palette.
class PaletteControl : public engine::Component,
                       public engine::ui::PointerDownHandler,
                       public engine::ui::PointerUpHandler,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler,
                       public engine::ui::SelectHandler {
public:
    enum class SelectionState : int32_t { Normal = 0, Highlighted, Pressed, Selected, Disabled };

    // Each target is optional; an empty handle is skipped when painting.
    engine::Handle<GradientColors> gradient;
    engine::Handle<engine::ui::Graphic> shadowImage;
    engine::Handle<ShadowEffect> shadowComponent;
    engine::Handle<engine::ui::Selectable> selectable;

    void SetPalette(std::shared_ptr<const SelectablePalette> palette);
    const std::shared_ptr<const SelectablePalette>& palette() const { return palette_; }
    // Computed afresh from the flags and the selectable on each call, so it can be newer than the
    // last painted state.
    SelectionState currentSelectionState() const;
    // Clears the flags without painting; the next update() shows the result.
    void InstantClearState();

    void onPointerDown(engine::ui::PointerEvent&) override { isPointerDown_ = true; }
    void onPointerUp(engine::ui::PointerEvent&) override { isPointerDown_ = false; }
    void onPointerEnter(engine::ui::PointerEvent&) override { isPointerInside_ = true; }
    void onPointerExit(engine::ui::PointerEvent&) override { isPointerInside_ = false; }
    void onSelect() override { hasSelection_ = true; }
    void onDeselect() override { hasSelection_ = false; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void OnSelectionStateChagne(SelectionState state);
    std::shared_ptr<const SelectablePalette> palette_;
    // 0 stands for no palette, as real ids start at 1.
    int lastPaletteInstanceId_ = 0;
    SelectionState lastSelectionState_ = SelectionState::Normal;
    bool isPointerInside_ = false, isPointerDown_ = false, hasSelection_ = false;
};
