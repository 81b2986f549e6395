/*
 * Draws alerts as cards built from nodes under one layer and hands the answer back through
 * callbacks. Both public calls go through show(), which builds the card and returns at once; the
 * callback runs later, from a button's click. With the layer gone, no card is built and the
 * dismissing callback runs before show() returns. No list of open alerts is kept: openCount()
 * finds them by node name.
 */
#include "app/ui/InAppAlerts.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Handle;
using engine::Node;
namespace ui = engine::ui;

InAppAlerts::InAppAlerts(Node* layer) : layer_(layer) {}

// The name compared here must stay the one show() gives its root. An answered alert can still be a
// child while its destruction is pending, so it is left out of the count.
int InAppAlerts::openCount() const {
    if (!layer_) return 0;
    int n = 0;
    for (size_t i = 0; i < layer_->childCount(); ++i)
        if (layer_->child(i)->name() == "NativeAlert" && !layer_->child(i)->destroyPending()) ++n;
    return n;
}

void InAppAlerts::showAlert(const std::string& title, const std::string& message, const std::string& button,
                            std::function<void()> onPress) {
    show(title, message, button, nullptr, std::move(onPress), {});
}

void InAppAlerts::showConfirm(const std::string& title, const std::string& message, const std::string& positiveButton,
                              const std::string& negativeButton, std::function<void()> onPositive,
                              std::function<void()> onNegative) {
    show(title, message, positiveButton, &negativeButton, std::move(onPositive), std::move(onNegative));
}

// A null `negative` means one button. It is a pointer so that an empty label still makes a
// two-button confirmation.
void InAppAlerts::show(const std::string& title, const std::string& message, const std::string& positive,
                       const std::string* negative, std::function<void()> onPositive,
                       std::function<void()> onNegative) {
    if (!layer_) {
        // No window to draw in (the hub is gone): the alert is dismissed, as
        // the desktop would, so no caller waits for ever.
        engine::Log::tagged(engine::LogLevel::Warning, "Alerts", "No window for the alert \"" + title + "\"; dismissed");
        // A dismissed confirmation counts as the negative answer. A one-button alert has only its
        // press to report, so that runs although nothing was shown.
        auto& dismiss = negative ? onNegative : onPositive;
        if (dismiss) dismiss();
        return;
    }
    Node* root = Node::create("NativeAlert", layer_.get());
    ui::RectTransform::ensure(root)->stretch();
    ui::Image* dim = ui::UiFactory::image(root, "Dim", Color(0, 0, 0, 0.45f));
    dim->rectTransform()->stretch();
    ui::Image* card = ui::UiFactory::image(root, "Card", Color(0.99f, 0.99f, 0.98f), {900, 620});
    card->cornerRadius = 40;
    auto text = [&](const char* name, const std::string& t, float size, float y, bool bold) {
        ui::Label* l = ui::UiFactory::label(card->node(), name, t, size, Color(0.15f, 0.15f, 0.15f));
        l->richText = false;  // a server's or learner's text adds no markup
        l->bold = bold;
        l->hAlign = ui::HAlign::Center;
        l->rectTransform()->sizeDelta = {800, bold ? 90.0f : 240.0f};
        l->rectTransform()->anchoredPosition = {0, y};
    };
    text("Title", title, 54, 210, true);
    text("Message", message, 42, 40, false);
    // The clicks hold a handle, not a pointer, because the root may be gone by the time one
    // arrives.
    Handle<Node> self(root);
    auto answer = [self](const std::function<void()>& fn) {
        return [self, fn] {
            if (!self || self->destroyPending()) return;  // answered once
            // The alert is marked for destruction before the callback runs, so a callback that
            // opens another alert or asks openCount() no longer counts this one.
            Node::destroy(self.get());
            if (fn) fn();
        };
    };
    const float y = -210;
    ui::Button* yes = ui::UiFactory::button(card->node(), "Positive_Button", positive, {360, 120});
    if (auto* l = yes->node()->find("Text")->getComponent<ui::Label>()) l->richText = false;
    yes->onClick.add(answer(onPositive));
    if (negative) {
        // Two buttons 360 wide with centres 400 apart leave a gap of 40; a single button sits in
        // the middle.
        ui::RectTransform::of(yes->node())->anchoredPosition = {200, y};
        ui::Button* no = ui::UiFactory::button(card->node(), "Negative_Button", *negative, {360, 120},
                                               Color(0.72f, 0.72f, 0.70f));
        if (auto* l = no->node()->find("Text")->getComponent<ui::Label>()) l->richText = false;
        ui::RectTransform::of(no->node())->anchoredPosition = {-200, y};
        no->onClick.add(answer(onNegative));
    } else {
        ui::RectTransform::of(yes->node())->anchoredPosition = {0, y};
    }
}
