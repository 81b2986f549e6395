/*
 * Shows one message page with a picture and a single button. SetPage stores the page in the run's
 * state, build lays out the card, and start copies the stored page into the labels and wires the
 * button. SetPage therefore has to come before the dialog starts.
 */
#include "app/ui/Half_Image.h"

#include "app/ui/HalfWindowScript.h"
#include "app/ui/TextFit.h"
#include "app/sound/SoundService.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

// There is one stored page: a second call before the dialog opens replaces the first.
void Half_Image::SetPage(const std::string& title, const std::string& content, const std::string& buttonText,
                         const std::string& sprite, std::function<void()> onConfirm) {
    page().title = title;
    page().content = content;
    page().buttonText = buttonText;
    page().sprite = sprite;
    page().onConfirm = std::move(onConfirm);
}

engine::Node* Half_Image::build(engine::Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "Half_Image", false);
    d.subtitle->node()->setActive(false);
    auto* img = engine::ui::UiFactory::image(d.window->WindowTrans, "Picture", engine::Color::white(), {300, 300});
    img->raycastTarget = false;
    auto* rt = img->rectTransform();
    // Hung by its top edge from the panel's top centre, the 300-high picture covers 220 to 520
    // below that edge. The body's offset and height are then changed to leave it room.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -220};
    d.body->rectTransform()->anchoredPosition.y = -540;
    d.body->rectTransform()->sizeDelta.y = 220;
    auto* s = d.root->addComponent<Half_Image>();
    s->layout = d;
    s->image = img;
    return d.root;
}

void Half_Image::start() {
    layout.window->SetBG_close(false, layout.yes->node());
    layout.title->setText(page().title);
    layout.body->setText(page().content);
    layout.yesText->setText(page().buttonText);
    for (auto* l : {layout.title, layout.body}) LocaleFontApplier::ApplyFont(l);
    image->setSprite(page().sprite);
    // A page without a sprite name hides the picture; the body keeps its lowered place.
    image->node()->setActive(!page().sprite.empty());
    // Remembers whether this page came with an action, so a page opened without one does not run
    // an action stored later.
    const bool hadAction = static_cast<bool>(page().onConfirm);
    layout.yes->onClick.removeAll();
    engine::Handle<Half_Image> self(this);
    layout.yes->onClick.add([self, hadAction] {
        if (!self || self->layout.window->closing()) return;
        SoundService::get().playClick();
        // Closing starts before the action runs, so closing() already turns away a second tap
        // while the action does its work.
        self->layout.window->CloseWindow(false);
        // The action stored at the moment of the tap, as a later SetPage may
        // have replaced the one this page started with.
        if (hadAction && page().onConfirm) page().onConfirm();
    });
}
