/*
 * Builds a word's sound-button holder and redraws its speaker each frame. build() makes the node
 * tree, puts the tap button, the SoundButton and this view on one node and wires the clicks. From
 * then on lateUpdate() reads the SoundButton and eases scale and colour towards its state, without
 * writing anything back to it.
 */
#include "app/sound/SoundButtonView.h"

#include <algorithm>

#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButton.h"
#include "app/ui/effects/AnimatedWaveGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using engine::ui::UiFactory;

namespace {
// Moves v to target by at most `step`, so each change ends exactly on its target.
float toward(float v, float target, float step) {
    // From 0.9 towards 1 with a step of 0.2 the result is 1, not 1.1. A value already on its
    // target stays there, through the second branch.
    if (v < target) return std::min(target, v + step);
    return std::max(target, v - step);
}

// The channels share one step, so the one nearest its target arrives first.
engine::Color toward(engine::Color c, engine::Color t, float step) {
    return {toward(c.r, t.r, step), toward(c.g, t.g, step), toward(c.b, t.b, step), toward(c.a, t.a, step)};
}
}  // namespace

SSSParentScript* SoundButtonView::build(Node* parent, const std::string& name) {
    Node* holder = UiFactory::node(parent, name);
    engine::ui::RectTransform::of(holder)->sizeDelta = {120, 120};
    // The nearly clear image gives the tap area of 120; the visible icon is its child. At the
    // default scale the icon measures 300 * 0.35 = 105, and while playing 300 * 0.42 * 1.07, about
    // 135.
    auto* speaker = UiFactory::image(holder, "SoundButton", engine::Color(1, 1, 1, 0.01f), {120, 120});
    auto* btn = speaker->node()->addComponent<engine::ui::Button>();
    auto* sb = speaker->node()->addComponent<SoundButton>();
    auto* view = speaker->node()->addComponent<SoundButtonView>();
    view->iconTrans = UiFactory::node(speaker->node(), "Icon");
    engine::ui::RectTransform::of(view->iconTrans)->sizeDelta = {300, 300};
    // A round badge in the button's colour, the speaker drawn on it.
    view->iconImage = UiFactory::image(view->iconTrans, "IconImage", view->color_normal, {300, 300});
    // Half of the 300 side, which makes the square a circle.
    view->iconImage->cornerRadius = 150;
    // The drawn parts take no touches, so a tap on them is left to the button's own image.
    view->iconImage->raycastTarget = false;
    auto* glyph = UiFactory::image(view->iconImage->node(), "Speaker", engine::Color::white(), {210, 210});
    glyph->setSprite("sound/Speaker");
    glyph->raycastTarget = false;
    view->speakerGlyph = glyph->node();
    // The wave in the badge's blue on its yellow while the sound plays.
    engine::Node* waveNode = UiFactory::node(view->iconImage->node(), "Wave");
    engine::ui::RectTransform::of(waveNode)->sizeDelta = {200, 200};
    view->wave = waveNode->addComponent<AnimatedWaveGraphic>();
    view->wave->drawBackground = false;
    view->wave->barColor = view->color_normal;
    view->wave->waveformSize = {176, 110};
    waveNode->setActive(false);
    auto* slow = UiFactory::image(speaker->node(), "TurtleSlowSign", engine::Color::white(), {56, 56});
    slow->setSprite("sound/TurtleSlow");
    slow->raycastTarget = false;
    view->turtleSlowSign = slow->node();
    engine::ui::RectTransform::of(view->turtleSlowSign)->anchoredPosition = {46, -46};
    view->turtleSlowSign->setActive(false);
    // The handler holds a handle and checks it, so a click after the SoundButton is gone does
    // nothing.
    btn->onClick.add([h = engine::Handle<SoundButton>(sb)] {
        if (SoundButton* b = h.get()) b->OnTap();
    });

    auto* download = UiFactory::button(holder, "DownloadButton", "", {120, 120}, engine::Color(1, 1, 1, 0.01f));
    download->getComponent<engine::ui::Image>()->setSprite("sound/Download");
    download->getComponent<engine::ui::Image>()->color = engine::Color::white();
    auto* gate = holder->addComponent<SSSParentScript>();
    gate->soundButton = sb;
    gate->DownloadButtonGO = download->node();
    download->onClick.add([h = engine::Handle<SSSParentScript>(gate)] {
        if (SSSParentScript* g = h.get()) g->OnDownloadButton();
    });
    // The holder starts with the speaker showing, until the gate's first switch decides.
    download->node()->setActive(false);
    return gate;
}

// Relies on build() having put both components on the same node.
SoundButton* SoundButtonView::button() const { return node()->getComponent<SoundButton>(); }

void SoundButtonView::start() {
    // The scale is read here and not in build(), so an iconScale set between the two takes effect
    // without easing.
    iconImage->color = color_normal;
    iconTrans->localScale = {iconScale, iconScale, 1};
}

void SoundButtonView::lateUpdate() {
    const SoundButton* b = button();
    if (!b) return;
    const float dt = float(engine::Engine::current().time().deltaTime);
    // The holder grows in 0.2 s and shrinks in 0.4 s; the icon likewise in
    // 0.15 s and 0.4 s; the colour turns at once and fades back in 0.1 s.
    const float span = std::max(1e-3f, playingScale() - iconScale);
    const float s = b->isPlaying ? toward(iconTrans->localScale.x, playingScale(), span * dt / 0.2f)
                                 : toward(iconTrans->localScale.x, iconScale, span * dt / 0.4f);
    iconTrans->localScale = {s, s, 1};
    const float icon = b->isPlaying ? toward(iconImage->node()->localScale.x, 1.07f, 0.07f * dt / 0.15f)
                                    : toward(iconImage->node()->localScale.x, 1.0f, 0.07f * dt / 0.4f);
    iconImage->node()->localScale = {icon, icon, 1};
    iconImage->color = b->isPlaying ? color_yellow : toward(iconImage->color, color_normal, dt / 0.1f);
    // SetSound() does not clear the sign's flag, so the sentence check keeps the turtle off a
    // word.
    turtleSlowSign->setActive(b->isSentence && b->turtleSignShown());
    // The wave node's active state serves as the memory of what was last drawn, so the switch runs
    // only on the frame where playing changes.
    if (wave && wave->node()->activeSelf() != b->isPlaying) {
        // Shown, it starts from its first bars; hidden, it stops where it is.
        if (!b->isPlaying) wave->Pause();
        wave->node()->setActive(b->isPlaying);
        if (speakerGlyph) speakerGlyph->setActive(!b->isPlaying);
    }
}
