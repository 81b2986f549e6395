/*
 * Builds the auto-play options dialog and runs its switches. The static build lays out one toggle
 * per option and stores the pointers that start needs, so start relies on build having filled
 * toggles and btn_Save. From then on each switch change goes through changed into CachedChanges,
 * and Save hands that copy to AutoPlayOptions and closes the window. Toggles, options and
 * CachedChanges share one index.
 */
#include "app/settings/Half_Setting_AutoPlay.h"

#include "app/sound/SoundService.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using namespace engine::ui;

namespace {
const engine::Color kOptionText{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 225 / 255.0f};
constexpr float kRow = 128;
}  // namespace

Node* Half_Setting_AutoPlay::build(Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "setting_autoplay", false);
    d.title->setText(engine::Localization::get("AutoPlay/Title"));
    d.subtitle->node()->setActive(false);
    d.body->node()->setActive(false);
    d.yesText->setText(engine::Localization::get("AutoPlay/Save"));
    auto* panel = RectTransform::of(d.window->WindowTrans);
    // The height grows with the option count; the list below takes kRow for each option out of it,
    // starting 220 under the top edge.
    panel->sizeDelta = {panel->sizeDelta.x, 240 + kRow * AutoPlayOptions::kCount + 260};

    auto* half = d.root->addComponent<Half_Setting_AutoPlay>();
    half->window = d.window;
    half->btn_Save = d.yes;
    Node* rows = UiFactory::node(d.window->WindowTrans, "Options");
    auto* rrt = RectTransform::of(rows);
    rrt->anchorMin = {0, 1};
    rrt->anchorMax = {1, 1};
    rrt->pivot = {0.5f, 1};
    rrt->anchoredPosition = {0, -220};
    // With the anchors stretched across the panel, a width of -140 leaves 70 free on each side.
    rrt->sizeDelta = {-140, kRow * AutoPlayOptions::kCount};
    auto* list = rows->addComponent<VerticalLayoutGroup>();
    list->controlChildWidth = list->controlChildHeight = true;
    list->childForceExpandWidth = true;
    for (int i = 0; i < AutoPlayOptions::kCount; ++i) {
        const AutoPlayOption& o = AutoPlayOptions::all()[size_t(i)];
        Toggle* t = UiFactory::toggle(rows, std::string("Toggle_") + o.key, engine::Localization::get(o.term), {900, 104});
        auto* e = t->node()->addComponent<LayoutElement>();
        // The same kRow that sizes the panel and the list, so the rows fill the list exactly;
        // change them together.
        e->preferredHeight = kRow;
        half->toggles[size_t(i)] = t;
        if (Node* l = t->node()->find("Label")) half->labels.push_back(l->getComponent<Label>());
    }
    return d.root;
}

void Half_Setting_AutoPlay::start() {
    CachedChanges = AutoPlayOptions::current();
    for (Label* l : labels)
        if (l) l->color = kOptionText;
    // Set before the actions are attached, so that nothing is recorded.
    for (int i = 0; i < AutoPlayOptions::kCount; ++i) toggles[size_t(i)]->setIsOnWithoutNotify(CachedChanges[size_t(i)]);
    // The callbacks hold a handle rather than a bare pointer, and do nothing once the component is
    // gone.
    engine::Handle<Half_Setting_AutoPlay> self(this);
    for (int i = 0; i < AutoPlayOptions::kCount; ++i)
        toggles[size_t(i)]->onValueChanged.add([self, i](bool on) {
            if (Half_Setting_AutoPlay* h = self.get()) h->changed(i, on);
        });
    btn_Save->onClick.add([self] {
        if (Half_Setting_AutoPlay* h = self.get()) h->Save();
    });
}

bool Half_Setting_AutoPlay::CheckLastToggleOn() const {
    // Looks only at the first kPlaySwitches options; those after them may all be off.
    for (int i = 0; i < AutoPlayOptions::kPlaySwitches; ++i)
        if (toggles[size_t(i)]->isOn()) return false;
    return true;
}

void Half_Setting_AutoPlay::changed(int option, bool on) {
    if (option < AutoPlayOptions::kPlaySwitches && !on && CheckLastToggleOn()) {
        // Something must still be spoken: the switch goes back on (which records on).
        toggles[size_t(option)]->setIsOn(true);
        // The refused "off" is never recorded and plays no click of its own; the nested call made
        // by switching back on does both for "on".
        return;
    }
    CachedChanges[size_t(option)] = on;
    SoundService::get().playClick();
}

void Half_Setting_AutoPlay::Save() {
    AutoPlayOptions::save(CachedChanges);
    SoundService::get().playClick();
    // The settings are already stored by now, so the short wait delays only the closing.
    after(0.25, [this] {
        if (window) window->CloseWindow();
    });
}
