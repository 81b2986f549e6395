/*
 * Edits a string by code point and keeps the labels, caret and keyboard in step with it. Every
 * text change, typed or from code, ends in set, which filters, limits, refreshes the labels and
 * notifies. Focus goes through the EventSystem: activate and deactivate only ask for a selection
 * change, and focused_ changes in onSelect and onDeselect. While focused, update applies the
 * frame's text and keys, and lateUpdate places the caret from the label's layout. caret_ counts
 * code points, so byteAt turns it into a byte offset before the string is cut.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/locale/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Byte offset of code point `cp` in `s`.
size_t byteAt(const std::string& s, int cp) {
    size_t pos = 0;
    // Stops at the end of the string, so a cp past the end gives s.size(). In "éa", code point 1
    // starts at byte 2.
    for (int i = 0; i < cp && pos < s.size(); ++i) utf8::next(s, pos);
    return pos;
}

}  // namespace

void InputField::setText(const std::string& t) { set(t, true); }
void InputField::setTextWithoutNotify(const std::string& t) { set(t, false); }

void InputField::set(std::string t, bool notify) {
    if (!multiLine) std::erase_if(t, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit > 0 && int(utf8::length(t)) > characterLimit) t = t.substr(0, byteAt(t, characterLimit));
    // Setting the same text again neither refreshes nor notifies, so a listener that writes the
    // same value back does not loop.
    if (t == text_) return;
    text_ = std::move(t);
    caret_ = std::min(caret_, int(utf8::length(text_)));
    refreshLabels();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::setCaretPosition(int cp) { caret_ = std::clamp(cp, 0, int(utf8::length(text_))); }

std::string InputField::display() const {
    if (!password) {
        // What an input method is composing shows at the caret until it is typed.
        const std::string& comp = focused_ ? Engine::current().service<Input>().composition() : std::string();
        if (comp.empty()) return text_;
        std::string t = text_;
        t.insert(byteAt(t, caret_), comp);
        return t;
    }
    // One dot per code point, so the password's length shows but not its text; the composition is
    // left out here.
    std::string dots;
    for (size_t i = 0, n = utf8::length(text_); i < n; ++i) dots += "\u2022";
    return dots;
}

void InputField::refreshLabels() {
    if (textLabel) {
        textLabel->richText = false;  // what is typed is shown as typed
        textLabel->setText(display());
    }
    if (placeholder) placeholder->node()->setActive(text_.empty());
}

void InputField::activate() {
    if (!isInteractable() || !isActiveAndEnabled()) return;
    EventSystem::get().setSelected(node());
}

void InputField::deactivate() {
    if (EventSystem::get().selected() == node()) EventSystem::get().setSelected(nullptr);
}

void InputField::onPointerClick(PointerEvent&) { activate(); }

void InputField::onSelect() {
    if (focused_) return;
    focused_ = true;
    caret_ = int(utf8::length(text_));
    blink_ = 0;
    Keyboard::get().show();
    onSelected.invoke();
}

void InputField::onDeselect() {
    if (!focused_) return;
    // Cleared before onEndEdit, so its listeners see the field unfocused.
    focused_ = false;
    Keyboard::get().hide();
    if (caretNode_) caretNode_->setActive(false);
    onEndEdit.invoke(text_);
}

void InputField::onDisable() {
    Selectable::onDisable();
    if (focused_) deactivate();
}

void InputField::insert(const std::string& utf8in) {
    std::string add;
    utf8::forEach(utf8in, [&](char32_t cp) {
        // Control characters are dropped, tab included; a newline survives only in a multi-line
        // field.
        if (cp == '\r' || (cp == '\n' && !multiLine) || (cp < 0x20 && cp != '\n')) return;
        utf8::append(add, cp);
    });
    if (add.empty()) return;
    if (characterLimit > 0) {
        // New text is cut to what still fits: with a limit of 5 and 3 present, 4 new code points
        // shrink to 2.
        const int room = characterLimit - int(utf8::length(text_));
        if (room <= 0) return;
        if (int(utf8::length(add)) > room) add = add.substr(0, byteAt(add, room));
    }
    const size_t at = byteAt(text_, caret_);
    std::string t = text_;
    t.insert(at, add);
    // set only clamps the caret, so its place after the new text is worked out first and stored
    // afterwards.
    const int newCaret = caret_ + int(utf8::length(add));
    set(std::move(t), true);
    caret_ = newCaret;
}

void InputField::update() {
    if (!focused_) return;
    Input& in = Engine::current().service<Input>();
    if (!in.text().empty()) insert(in.text());
    for (Key k : in.keys()) {
        const int n = int(utf8::length(text_));
        switch (k) {
            case Key::Backspace:
                if (caret_ > 0) {
                    std::string t = text_;
                    // Removes a whole code point: in "aé" with the caret at 2, the bytes from 1 up
                    // to 3 go.
                    const size_t a = byteAt(t, caret_ - 1), b = byteAt(t, caret_);
                    t.erase(a, b - a);
                    const int c = caret_ - 1;
                    set(std::move(t), true);
                    // In "abc" with the caret at 2, set leaves it at 2 because "ac" is that long,
                    // so it must be moved back to 1 here.
                    caret_ = c;
                }
                break;
            case Key::Delete:
                if (caret_ < n) {
                    std::string t = text_;
                    const size_t a = byteAt(t, caret_), b = byteAt(t, caret_ + 1);
                    t.erase(a, b - a);
                    set(std::move(t), true);
                }
                break;
            case Key::Left: caret_ = std::max(0, caret_ - 1); break;
            case Key::Right: caret_ = std::min(n, caret_ + 1); break;
            case Key::Home: caret_ = 0; break;
            case Key::End: caret_ = n; break;
            case Key::Enter:
                if (multiLine) {
                    insert("\n");
                } else {
                    onSubmit.invoke(text_);
                    deactivate();
                }
                break;
            case Key::Back: deactivate(); break;
        }
        // Enter or Back may have given up the focus; the frame's remaining keys are then ignored.
        if (!focused_) break;
    }
    blink_ += Engine::current().time().unscaledDeltaTime;
}

Rect InputField::caretRect() const {
    if (!textLabel) return {};
    const TextLayoutResult& l = textLabel->layout();
    const float h = FontMetrics::current().lineHeight(textLabel->fontSize);
    float x = textLabel->rectTransform()->rect().x, top = textLabel->rectTransform()->rect().yMax();
    if (!l.lines.empty()) top = l.lines[0].top;
    // After what is being composed, which shows at the caret.
    int at = caret_;
    if (focused_ && !password) at += int(utf8::length(Engine::current().service<Input>().composition()));
    // The caret stands at the right edge of the glyph before it, so at a wrap it stays at the end
    // of the earlier line. This counts on one glyph per code point.
    if (at > 0 && at <= int(l.glyphs.size())) {
        const PlacedGlyph& g = l.glyphs[at - 1];
        x = g.x + g.advance;
        top = l.lines[g.line].top;
    } else if (!l.glyphs.empty()) {
        x = l.glyphs[0].x;
    }
    return {x, top - h, 2, h};
}

void InputField::lateUpdate() {
    Selectable::lateUpdate();
    if (!textLabel) return;
    // Composition changes do not pass through set, so the label is compared every frame and
    // brought up to date before the caret is measured.
    if (textLabel->text != display()) refreshLabels();
    if (!focused_) return;
    if (!caretNode_ || !caretNode_->alive()) {
        caretNode_ = textLabel->node()->createChild("Caret");
        auto* img = caretNode_->addComponent<Image>();
        img->color = textLabel->color;
        img->raycastTarget = false;
    }
    const Rect r = caretRect();
    const Affine2 toScreen = textLabel->rectTransform()->localToWorld();
    const Vec2 a = toScreen.apply(r.min()), b = toScreen.apply(r.max());
    Keyboard::get().setCaretOnScreen(Rect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}));
    auto* rt = RectTransform::of(caretNode_);
    // The caret node sits at the label's pivot, so label space is its parent space.
    rt->anchorMin = rt->anchorMax = textLabel->rectTransform()->pivot;
    rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.width, r.height};
    // Shown for the first half of each second: 1.3 leaves 0.3, on; 1.7 leaves 0.7, off.
    caretNode_->setActive(std::fmod(blink_, 1.0) < 0.5);
}

}  // namespace engine::ui
