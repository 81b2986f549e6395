#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class RectTransform;
}

// Lays out the listed rectangles at once, for windows that change their
// content and must measure it in the same frame.
class RebuildLayout : public engine::Component {
public:
    std::vector<engine::Handle<engine::ui::RectTransform>> rectTransformArray;
    bool rebuildAtStart = false;
    bool rebuildOnEnable = false;

    void Rebuild();
    void start() override;
    void onEnable() override;
    std::string typeName() const override { return "RebuildLayout"; }
};

// Re-fits a content size fitter a moment after its object shows, once the
// content under it has its size.
class ContentSizeFitter_CloseAndOpen : public engine::Component {
public:
    engine::Handle<engine::Component> CSF;  // a ContentSizeFitter

    void onEnable() override;
    std::string typeName() const override { return "ContentSizeFitter_CloseAndOpen"; }
};
