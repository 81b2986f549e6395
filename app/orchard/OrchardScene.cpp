#include "app/orchard/OrchardScene.h"

#include "app/orchard/OrchardCamera.h"
#include "app/orchard/PlotBottomModalScript.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/ValueShowScript.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

OrchardScene::Parts OrchardScene::build() {
    Parts parts;
    ui::Canvas* field = ui::UiFactory::canvas("Orchard", -10);
    parts.root = field->node();
    engine::Node* viewport = ui::UiFactory::stretched(field->node(), "Viewport");
    // The view takes presses between plots, so the whole view pans; it is
    // clear, so the scenery behind (sky, land and houses) shows around the field.
    auto* catcher = viewport->addComponent<ui::Image>();
    catcher->color = engine::Color(1, 1, 1, 0);
    auto* cam = viewport->addComponent<OrchardCamera>();
    engine::Node* plots = viewport->createChild("Field");
    ui::RectTransform::ensure(plots)->sizeDelta = {PlotManager::kCell, PlotManager::kCell};
    parts.manager = plots->addComponent<PlotManager>();
    cam->field = plots;
    cam->fieldSize = {20 * PlotManager::kCell, 5 * PlotManager::kCell};
    // The first column starts at the left edge.
    ui::RectTransform::of(plots)->anchoredPosition = {1e6f, 0};
    cam->clamp();

    ui::Canvas* over = ui::UiFactory::canvas("OrchardOverlay", 5);
    parts.overlay = over->node();
    parts.values = ValueShowScript::create(over->node());
    PlotBottomModalScript::create(over->node());
    return parts;
}
