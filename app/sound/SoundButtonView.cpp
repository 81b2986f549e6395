#include "app/sound/SoundButtonView.h"

#include <algorithm>

#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButton.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using engine::ui::UiFactory;

namespace {
// Seconds the look takes to follow a change of state.
constexpr float kEase = 0.15f;

float toward(float v, float target, float dt) { return v + (target - v) * std::min(1.0f, dt / kEase); }

engine::Color toward(engine::Color c, engine::Color t, float dt) {
    return {toward(c.r, t.r, dt), toward(c.g, t.g, dt), toward(c.b, t.b, dt), toward(c.a, t.a, dt)};
}
}  // namespace

SSSParentScript* SoundButtonView::build(Node* parent, const std::string& name) {
    Node* holder = UiFactory::node(parent, name);
    engine::ui::RectTransform::of(holder)->sizeDelta = {120, 120};
    auto* speaker = UiFactory::image(holder, "SoundButton", engine::Color(1, 1, 1, 0.01f), {120, 120});
    auto* btn = speaker->node()->addComponent<engine::ui::Button>();
    auto* sb = speaker->node()->addComponent<SoundButton>();
    auto* view = speaker->node()->addComponent<SoundButtonView>();
    view->iconTrans = UiFactory::node(speaker->node(), "Icon");
    engine::ui::RectTransform::of(view->iconTrans)->sizeDelta = {300, 300};
    view->iconImage = UiFactory::image(view->iconTrans, "IconImage", view->color_normal, {300, 300});
    view->iconImage->cornerRadius = 150;
    view->iconImage->raycastTarget = false;
    view->turtleSlowSign = UiFactory::image(speaker->node(), "TurtleSlowSign", engine::Color(0.30f, 0.62f, 0.36f), {44, 44})->node();
    engine::ui::RectTransform::of(view->turtleSlowSign)->anchoredPosition = {48, -48};
    view->turtleSlowSign->setActive(false);
    btn->onClick.add([h = engine::Handle<SoundButton>(sb)] {
        if (SoundButton* b = h.get()) b->OnTap();
    });

    auto* download = UiFactory::button(holder, "DownloadButton", "↓", {120, 120}, engine::Color(0.30f, 0.62f, 0.36f));
    auto* gate = holder->addComponent<SSSParentScript>();
    gate->soundButton = sb;
    gate->DownloadButtonGO = download->node();
    download->onClick.add([h = engine::Handle<SSSParentScript>(gate)] {
        if (SSSParentScript* g = h.get()) g->OnDownloadButton();
    });
    download->node()->setActive(false);
    return gate;
}

SoundButton* SoundButtonView::button() const { return node()->getComponent<SoundButton>(); }

void SoundButtonView::start() {
    iconImage->color = color_normal;
    iconTrans->localScale = {iconScale, iconScale, 1};
}

void SoundButtonView::lateUpdate() {
    const SoundButton* b = button();
    if (!b) return;
    const float dt = float(engine::Engine::current().time().deltaTime);
    const float holder = b->isPlaying ? playingScale() : iconScale;
    const float s = toward(iconTrans->localScale.x, holder, dt);
    iconTrans->localScale = {s, s, 1};
    const float icon = toward(iconImage->node()->localScale.x, b->isPlaying ? 1.07f : 1.0f, dt);
    iconImage->node()->localScale = {icon, icon, 1};
    // A play turns the icon yellow at once; it fades back at rest.
    iconImage->color = b->isPlaying ? color_yellow : toward(iconImage->color, color_normal, dt);
    turtleSlowSign->setActive(b->isSentence && b->turtleSignShown());
}
