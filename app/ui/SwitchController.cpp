/*
 * Runs a tab strip. A click goes to select, which swaps the page through closeAllAndOpen and
 * slides the indicator in two moves while UIController's block is raised. OpenPage holds the open
 * tab and is what select compares a click with. Tweens are grouped by their target node, so a new
 * animation first kills the ones still running on the cover, the labels and the indicator.
 */
#include "app/ui/SwitchController.h"

#include <memory>

#include "app/ui/UIController.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using engine::Ease;
using engine::Handle;
using engine::TweenManager;
namespace ui = engine::ui;

void SwitchController::awake() {
    // Every page ends this loop inactive; closeAllAndOpen below turns the open one on 0.01 s
    // later.
    for (auto* p : ContentGOs)
        if (p) {
            p->setActive(true);
            p->setActive(false);
        }
    if (SwitchCoverCG) {
        SwitchCoverCG->node()->setActive(false);
        SwitchCoverCG->alpha = 0;
    }
    // Button listeners hold a handle, so a click that comes after this component is gone does
    // nothing. Each listener copies its own j.
    Handle<SwitchController> self(this);
    for (size_t j = 0; j < buttons.size(); ++j)
        if (buttons[j])
            buttons[j]->onClick.add([self, j] {
                if (self) self->select(int(j));
            });
    closeAllAndOpen(OpenPage);
    if (OpenPage >= 0 && size_t(OpenPage) < buttonTexts.size() && buttonTexts[size_t(OpenPage)]) {
        // closeAllAndOpen has just started a colour tween on this label. It is killed so that the
        // open tab has its colour at once instead of fading in.
        TweenManager::get().killAll(buttonTexts[size_t(OpenPage)]->node());
        buttonTexts[size_t(OpenPage)]->color = theColor;
    }
}

void SwitchController::onEnable() {
    // RefreshUI reads the strip's size and the buttons' positions, so it runs a moment after
    // enabling and picks up any layout done in between.
    after(0.1, [this] { RefreshUI(); });
}

void SwitchController::RefreshUI() {
    if (!indicator_RectTrans || !theRect || buttons.empty()) return;
    // The strip less 50 is shared equally: 1050 wide with 4 tabs gives (1050 - 50) / 4 = 250 for
    // each.
    indicator_RectTrans->sizeDelta = {(theRect->size().x - 50) / float(buttons.size()), 100};
    // Local x is copied as it is, so the indicator and the buttons must measure x from the same
    // origin. The slide in select uses world x instead.
    if (OpenPage >= 0 && size_t(OpenPage) < buttons.size() && buttons[size_t(OpenPage)])
        indicator_RectTrans->node()->localPosition.x = buttons[size_t(OpenPage)]->node()->localPosition.x;
}

void SwitchController::select(int j) {
    // A click on the open tab ends here, before the sound, the cover and the block.
    if (j == OpenPage || j < 0 || size_t(j) >= buttons.size()) return;
    closeAllAndOpen(j);
    SoundService::get().playClick();
    if (UIController::me) UIController::me->OpenOrCloseBlockGO(true);
    if (indicator_RectTrans && buttons[size_t(j)]) {
        engine::Node* ind = indicator_RectTrans->node();
        const float target = buttons[size_t(j)]->node()->worldPosition().x;
        const float from = ind->worldPosition().x;
        // The first move runs 7 units past the target in the direction of travel and the second
        // comes back. From 100 to 300 the difference is -200, so the indicator goes to 307 and
        // then settles on 300.
        const float overshoot = (from - target > 0 ? -7.0f : 7.0f);
        TweenManager::get().killAll(ind);
        Handle<engine::Node> h(ind);
        auto worldX = [](engine::Node* n) { return n->worldPosition().x; };
        auto setWorldX = [](engine::Node* n, float x) {
            auto p = n->worldPosition();
            p.x = x;
            n->setWorldPosition(p);
        };
        // The block is given back exactly once: at the end of the second move,
        // or whenever the slide is cut short.
        auto released = std::make_shared<bool>(false);
        auto release = [released] {
            if (*released) return;
            *released = true;
            if (UIController::me) UIController::me->OpenOrCloseBlockGO(false);
        };
        // Tells the first move's onKill whether the second move has taken over the release. If the
        // first is cut short, or the indicator is gone when it completes, this is still false and
        // the block is given back there and then.
        auto second = std::make_shared<bool>(false);
        TweenManager::get()
            .to([h, worldX] { return h ? worldX(h.get()) : 0.0f; },
                [h, setWorldX](float x) { if (h) setWorldX(h.get(), x); }, target + overshoot, 0.25f)
            .setTarget(ind)
            .setEase(Ease::OutSine)
            .onComplete([h, target, worldX, setWorldX, release, second] {
                if (!h) return;
                *second = true;
                TweenManager::get()
                    .to([h, worldX] { return h ? worldX(h.get()) : 0.0f; },
                        [h, setWorldX](float x) { if (h) setWorldX(h.get(), x); }, target, 0.15f)
                    .setTarget(h.get())
                    .setEase(Ease::InOutSine)
                    .onKill(release);
            })
            .onKill([release, second] {
                if (!*second) release();
            });
    } else if (UIController::me) {
        // With no indicator or button there is no slide whose end could give back the block raised
        // above.
        UIController::me->OpenOrCloseBlockGO(false);
    }
    // All buttons are enabled before the new one is disabled, so the tab that was open can be
    // clicked again.
    for (auto* b : buttons)
        if (b) b->interactable = true;
    buttons[size_t(j)]->interactable = false;
    OpenPage = j;
}

void SwitchController::closeAllAndOpen(int which) {
    if (SwitchCoverCG) {
        Handle<ui::CanvasGroup> cover(SwitchCoverCG);
        // A fade left from an earlier switch would go on lowering the alpha, and its completion
        // would hide the cover during this swap.
        TweenManager::get().killAll(SwitchCoverCG->node());
        SwitchCoverCG->node()->setActive(true);
        SwitchCoverCG->alpha = 1;
        // The cover stays opaque for 0.02 s and the pages change after 0.01 s, so the swap falls
        // behind it.
        ui::tweenAlpha(SwitchCoverCG, 0, 0.2f).setDelay(0.02f).onComplete([cover] {
            if (cover) cover->node()->setActive(false);
        });
    }
    for (size_t i = 0; i < ContentGOs.size(); ++i) {
        const engine::Color c = int(i) == which ? theColor : originalColor;
        const float d = int(i) == which ? 0.2f : 0.1f;
        // The label and icon lists may be shorter than the page list or hold nulls; such tabs
        // simply get no colour change.
        if (i < buttonTexts.size() && buttonTexts[i]) {
            TweenManager::get().killAll(buttonTexts[i]->node());
            ui::tweenColor(buttonTexts[i], c, d);
        }
        if (i < buttonIcons.size() && buttonIcons[i]) ui::tweenColor(buttonIcons[i], c, d);
    }
    // An index that matches no page leaves all pages inactive.
    after(0.01, [this, which] {
        for (size_t i = 0; i < ContentGOs.size(); ++i)
            if (ContentGOs[i]) ContentGOs[i]->setActive(int(i) == which);
    });
}

void SwitchController::onDestroy() {
    auto& tm = TweenManager::get();
    // Killing the indicator's tweens also runs their onKill, which gives back a block that an
    // unfinished slide still holds.
    if (indicator_RectTrans) tm.killAll(indicator_RectTrans->node());
    if (SwitchCoverCG) tm.killAll(SwitchCoverCG->node());
    for (auto* t : buttonTexts)
        if (t) tm.killAll(t->node());
    OpenPage = 0;
}
