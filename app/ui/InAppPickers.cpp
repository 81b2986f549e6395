/*
 * Builds the date, list and rate-us cards from nodes under one layer and reports the choice
 * through callbacks. Each show call lays out its card and returns; the state a card needs
 * afterwards lives in shared pointers and handles captured by its buttons, not in the class. Every
 * button that ends a card goes through once(), which removes the card and then runs the callback.
 * With the layer gone, the three cards fall back to the NativePickers base.
 */
#include "app/ui/InAppPickers.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>

#include "app/ui/ToastShare.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Handle;
using engine::Localization;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

const Color kInk{0.15f, 0.15f, 0.15f};
const Color kGrey{0.72f, 0.72f, 0.70f};

// The modal root and its card; texts on it are plain, so a caller's text adds no markup.
ui::Image* card(Node* layer, const char* name, Vec2 size) {
    // The full-screen root is the parent of the returned card. Callers take it from there for
    // once(), since destroying the card alone would leave the dimming behind.
    Node* root = Node::create(name, layer);
    ui::RectTransform::ensure(root)->stretch();
    ui::Image* dim = ui::UiFactory::image(root, "Dim", Color(0, 0, 0, 0.45f));
    dim->rectTransform()->stretch();
    ui::Image* c = ui::UiFactory::image(root, "Card", Color(0.99f, 0.99f, 0.98f), size);
    c->cornerRadius = 40;
    return c;
}

ui::Label* text(Node* parent, const char* name, const std::string& t, float size, Vec2 at, Vec2 box, bool bold = false) {
    ui::Label* l = ui::UiFactory::label(parent, name, t, size, kInk);
    l->richText = false;
    l->bold = bold;
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->rectTransform()->sizeDelta = box;
    l->rectTransform()->anchoredPosition = at;
    return l;
}

ui::Button* button(Node* parent, const char* name, const std::string& t, Vec2 at, Vec2 size, Color c = {0.30f, 0.62f, 0.36f}) {
    ui::Button* b = ui::UiFactory::button(parent, name, t, size, c);
    // Half the height as radius gives fully rounded ends: 60 for a button 120 high.
    b->getComponent<ui::Image>()->cornerRadius = size.y / 2;
    if (Node* l = b->node()->find("Text")) l->getComponent<ui::Label>()->richText = false;
    ui::RectTransform::of(b->node())->anchoredPosition = at;
    return b;
}

// Runs `fn` once, removing the modal first; later taps do nothing.
std::function<void()> once(Handle<Node> root, std::function<void()> fn) {
    // All buttons of a card share the same root, so the first tap also disarms the others. The
    // root goes first, so that `fn` may open a new card.
    return [root, fn = std::move(fn)] {
        if (!root || root->destroyPending()) return;
        Node::destroy(root.get());
        if (fn) fn();
    };
}

// Zero-padded to fixed positions, as in "2024/03/07": redraw() cuts year, month and day out at
// offsets 0, 5 and 8, so a change of format must change those too.
std::string dateText(const engine::DateTime& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day);
    return buf;
}

}  // namespace

InAppPickers::InAppPickers(Node* layer) : layer_(layer) {}

void InAppPickers::showDatePicker(const std::string& okText, const std::string& cancelText,
                                  std::function<void(const std::string&)> onResult) {
    if (!layer_) {
        NativePickers::showDatePicker(okText, cancelText, std::move(onResult));
        return;
    }
    ui::Image* c = card(layer_.get(), "NativeDatePicker", {900, 700});
    Handle<Node> root(c->node()->parent());
    text(c->node(), "Title", Localization::get("UI/PickDate"), 52, {0, 250}, {800, 90}, true);
    // Shared by the step buttons and the OK button, which outlive this call; OK therefore reports
    // the date as last stepped.
    auto date = std::make_shared<engine::DateTime>(engine::localNow(engine::Engine::current().clock()));
    date->hour = date->minute = date->second = 0;
    // Year, month and day each step by one; the day is kept inside its month.
    struct Field {
        const char* name;
        float x;
    };
    // The order matters: the index into this table is the field number step() receives and the
    // index of the label in `values`.
    constexpr Field kFields[] = {{"Year", -270}, {"Month", 0}, {"Day", 270}};
    std::vector<Handle<ui::Label>> values;
    for (const Field& f : kFields) {
        Node* col = ui::UiFactory::node(c->node(), f.name);
        ui::RectTransform::of(col)->anchoredPosition = {f.x, 20};
        values.emplace_back(text(col, "Value", "", 56, {0, 0}, {240, 100}, true));
    }
    auto redraw = [date, values] {
        const std::string t = dateText(*date);
        if (values[0]) values[0]->setText(t.substr(0, 4));
        if (values[1]) values[1]->setText(t.substr(5, 2));
        if (values[2]) values[2]->setText(t.substr(8, 2));
    };
    auto step = [date, redraw](int field, int by) {
        engine::DateTime& d = *date;
        if (field == 2) {
            // Stepping the day moves through the calendar, so it can carry into the next or
            // previous month, unlike the month step below.
            d = d.addDays(by);
        } else {
            if (field == 0) d.year = std::clamp(d.year + by, 1900, 2999);
            // The month wraps within the same year. December plus one gives (12 - 1 + 1 + 12) % 12
            // + 1 = 1, and January minus one gives 11 % 12 + 1 = 12; the added 12 keeps the
            // remainder from going negative.
            if (field == 1) d.month = (d.month - 1 + by + 12) % 12 + 1;
            // Runs after a year or month step, so 31 March stepped back becomes the last day of
            // February, and 29 February 2024 stepped a year on becomes 28 February 2025.
            d.day = std::min(d.day, engine::DateTime::daysInMonth(d.year, d.month));
        }
        redraw();
    };
    for (int i = 0; i < 3; ++i) {
        Node* col = c->node()->find(kFields[i].name);
        for (auto [name, sign, y, by] : {std::tuple{"Plus", "+", 120.0f, 1}, std::tuple{"Minus", "−", -120.0f, -1}}) {
            ui::Button* b = button(col, name, sign, {0, y}, {120, 100});
            if (Node* l = b->node()->find("Text")) {
                auto* label = l->getComponent<ui::Label>();
                label->fontSize = label->maxSize = 60;
                label->bold = true;
            }
            // `by` is a structured binding, so it is copied into a capture of its own; `i` is
            // copied too, as the loop is over when a tap comes.
            b->onClick.add([step, i, by = by] { step(i, by); });
        }
    }
    redraw();
    // One callback serves both buttons: OK passes the date text, cancel an empty string, which is
    // how the caller tells them apart.
    auto answer = std::make_shared<std::function<void(const std::string&)>>(std::move(onResult));
    button(c->node(), "Positive_Button", okText.empty() ? Localization::get("UI/OK") : okText, {200, -260}, {360, 120})
        ->onClick.add(once(root, [answer, date] {
            if (*answer) (*answer)(dateText(*date));
        }));
    button(c->node(), "Negative_Button", cancelText.empty() ? Localization::get("UI/Cancel") : cancelText,
           {-200, -260}, {360, 120}, kGrey)
        ->onClick.add(once(root, [answer] {
            if (*answer) (*answer)("");
        }));
}

void InAppPickers::showListPicker(const std::string& title, const std::vector<std::string>& options, int defaultIndex,
                                  const std::string& cancelText, std::function<void(int)> onSelected,
                                  std::function<void()> onCancelled) {
    if (!layer_) {
        NativePickers::showListPicker(title, options, defaultIndex, cancelText, std::move(onSelected),
                                      std::move(onCancelled));
        return;
    }
    constexpr float kRow = 130;
    // The visible height is held between one and six rows: no options give 130, three give 390,
    // ten give 780. The card and the positions of title and cancel button follow from it.
    const float listH = std::min(6.0f, std::max(1.0f, float(options.size()))) * kRow;
    ui::Image* c = card(layer_.get(), "NativeListPicker", {900, listH + 400});
    Handle<Node> root(c->node()->parent());
    text(c->node(), "Title", title, 52, {0, listH / 2 + 130}, {800, 90}, true);
    // More than six options scroll.
    ui::ScrollView* scroll = ui::UiFactory::scrollView(c->node(), "Options", {820, listH});
    ui::RectTransform::of(scroll->node())->anchoredPosition = {0, 30};
    ui::RectTransform* content = scroll->content.get();
    // The content hangs from the top edge at full width and grows downwards. Ten options make it
    // 1300 high behind a 780 opening.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, float(options.size()) * kRow};
    auto selected = std::make_shared<std::function<void(int)>>(std::move(onSelected));
    for (size_t i = 0; i < options.size(); ++i) {
        // The default is only highlighted, never chosen by itself; an index outside the list
        // highlights nothing.
        const bool current = int(i) == defaultIndex;
        ui::Button* b = button(content->node(), ("Option_" + std::to_string(i)).c_str(), options[i], {0, 0},
                               {780, kRow - 20}, current ? Color(0.30f, 0.62f, 0.36f) : Color(0.93f, 0.93f, 0.90f));
        auto* rt = ui::RectTransform::of(b->node());
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        // Rows are 130 apart and buttons 110 high, so each has 10 free above and below: row 0
        // starts at -10, row 2 at -270.
        rt->anchoredPosition = {0, -float(i) * kRow - 10};
        // The other rows have a pale background and need dark text; the current one keeps the
        // button's own text colour.
        if (!current)
            if (Node* l = b->node()->find("Text")) l->getComponent<ui::Label>()->color = kInk;
        const int index = int(i);
        b->onClick.add(once(root, [selected, index] {
            if (*selected) (*selected)(index);
        }));
    }
    button(c->node(), "Negative_Button", cancelText, {0, -listH / 2 - 120}, {360, 120}, kGrey)
        ->onClick.add(once(root, std::move(onCancelled)));
}

// The message is logged first, so it leaves a trace even when the layer is gone.
void InAppPickers::showToast(const std::string& message) {
    engine::Log::tagged(engine::LogLevel::Info, "Native", "Toast: " + message);
    ToastShare::toast(layer_.get(), message);
}

void InAppPickers::showRateUs() {
    if (!layer_) {
        NativePickers::showRateUs();
        return;
    }
    ui::Image* c = card(layer_.get(), "NativeRateUs", {900, 620});
    Handle<Node> root(c->node()->parent());
    text(c->node(), "Title", Localization::get("UI/RateUs_Title"), 52, {0, 210}, {800, 90}, true);
    text(c->node(), "Message", Localization::get("UI/RateUs_Message"), 40, {0, 90}, {800, 140});
    // Copied so that the star buttons do not depend on this object; the thanks go to the layer
    // because the card is already being removed.
    Handle<Node> layer = layer_;
    for (int stars = 1; stars <= 5; ++stars) {
        // Star 3 is the centre: the five sit at -300, -150, 0, 150 and 300, with 20 between
        // neighbours.
        ui::Button* b = button(c->node(), ("Star_" + std::to_string(stars)).c_str(), "★",
                               {float(stars - 3) * 150, -50}, {130, 130}, Color(0.98f, 0.76f, 0.20f));
        b->onClick.add(once(root, [stars, layer] {
            // A desktop has no store page to send the rating to; it is kept in the log.
            engine::Log::tagged(engine::LogLevel::Info, "Native", "Rated " + std::to_string(stars) + " of 5");
            ToastShare::toast(layer.get(), Localization::get("UI/RateUs_Thanks"));
        }));
    }
    // An empty callback: "later" just closes the card, with no rating logged and no thanks.
    button(c->node(), "Negative_Button", Localization::get("UI/RateUs_Later"), {0, -220}, {360, 120}, kGrey)
        ->onClick.add(once(root, {}));
}

void InAppPickers::requestPermission(const std::string& name) {
    engine::Log::tagged(engine::LogLevel::Info, "Native", "Permission " + name + " is granted on a desktop");
}
