/*
 * Rebuild lays out everything, then each listed rectangle that still exists, then everything
 * again. The second component switches its fitter off and turns it back on 0.05 s later.
 */
#include "app/ui/RebuildLayout.h"

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

void RebuildLayout::Rebuild() {
    engine::ui::LayoutRebuilder::rebuildAll();
    for (auto& h : rectTransformArray)
        if (auto* rt = h.get()) engine::ui::LayoutRebuilder::forceRebuildLayoutImmediate(rt);
    engine::ui::LayoutRebuilder::rebuildAll();
}

void RebuildLayout::start() {
    if (rebuildAtStart) Rebuild();
}

void RebuildLayout::onEnable() {
    if (rebuildOnEnable) Rebuild();
}

void ContentSizeFitter_CloseAndOpen::onEnable() {
    engine::Component* fitter = CSF.get();
    if (!fitter) return;
    fitter->setEnabled(true);
    fitter->setEnabled(false);
    // The delayed call holds a handle, not the raw pointer, so a fitter destroyed in the meantime
    // is skipped.
    engine::Handle<engine::Component> h = CSF;
    engine::TweenManager::get()
        .delayedCall(0.05f, [h] {
            if (auto* f = h.get()) f->setEnabled(true);
        })
        .setLink(*this);
}
