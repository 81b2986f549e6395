/*
 * Builds the evergreen introduction from the shared half dialog and runs its single step. The
 * build fills in texts and picture and ties the button to Next; start then switches off touch
 * control of the orchard camera. The first call of Next gives the camera back, records the
 * introduction as seen and closes the window.
 */
#include "app/onboarding/EvergreenScript.h"

#include "app/core/GameManager.h"
#include "app/core/StoreService.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace ui = engine::ui;

engine::Node* EvergreenScript::build(engine::Node* parent, const std::string& key) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, key, false);
    auto* e = d.root->addComponent<EvergreenScript>();
    e->window = d.window;
    e->NextButton = d.yes;
    engine::Node* panel = d.window->WindowTrans;
    ui::RectTransform::of(panel)->sizeDelta = {-60, 1300};
    // Only the button closes it: a tap beside it would leave it unread.
    d.window->SetBG_close(false, panel);
    d.title->setText(engine::Localization::get("Evergreen/Title"));
    // This dialog has no subtitle, so the shared layout's one is hidden.
    d.subtitle->node()->setActive(false);
    ui::Image* pic = ui::UiFactory::image(panel, "Picture", engine::Color::white(), {400, 400});
    pic->setSprite("orchard/plot_evergreen");
    pic->preserveAspect = true;
    // The picture is decoration and takes no taps.
    pic->raycastTarget = false;
    auto* prt = pic->rectTransform();
    // Anchored and pivoted at the top centre, so the offset measures down from the panel's top
    // edge: 400 high at -220, it fills 220 to 620.
    prt->anchorMin = prt->anchorMax = {0.5f, 1};
    prt->pivot = {0.5f, 1};
    prt->anchoredPosition = {0, -220};
    d.body->setText(engine::Localization::get("Evergreen/Body"));
    d.body->wordWrap = true;
    auto* brt = d.body->rectTransform();
    brt->anchoredPosition = {0, -650};
    brt->sizeDelta = {-140, 380};
    d.yesText->setText(engine::Localization::get("Evergreen/Next"));
    for (ui::Label* l : {d.title, d.body, d.yesText}) LocaleFontApplier::ApplyFont(l);
    d.yes->onClick.add([e] { e->Next(); });
    return d.root;
}

void EvergreenScript::start() { OrchardService::get().setTouchCamera(false); }

// The order matters at the end: camera, flag and stored value are settled before the window
// closes.
void EvergreenScript::Next() {
    // A second tap would otherwise play the click, store and close again.
    if (done_) return;
    done_ = true;
    if (NextButton) NextButton->interactable = false;
    OrchardService::get().setTouchCamera(true);
    SoundService::get().playClick();
    GameManager::hasShowEverGreenIntro = true;
    // The flag above serves the running app; this hands the same fact to the store under the
    // user's values.
    StoreService::get().saveUserValue("hasShowEverGreenIntro", "1");
    engine::Log::tagged(engine::LogLevel::Info, "Evergreen", "the evergreen introduction was read");
    // Gone at once, without the closing slide; the queue goes on after it.
    if (window) window->CloseWindow(true);
}
